// What loading a slot copies into the running game's folder, decided from
// the slot before anything of the running game is touched. The globals and
// the level states they list are the game: each one that is there must
// read to its closing brace, and fit the game's tables (globals, entities,
// variables, the renderers, pictures and sounds its entities name), or the
// slot is refused as damaged; a reader stops at the closing brace, so what
// follows it is neither read nor copied. The description, the screenshot
// and its renderer only show the slot on the load page: one that does not
// open as a regular file of a saved game's size is left out, and the game
// loads without it. All the copies together stay within the load's budget:
// the game's own files are refused past it by their sizes, before they are
// read, and a file of the page is left out.
#pragma once

#include "core/files/origin.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

struct SSlotCopy {
    std::string from;
    std::string to;
    // What is copied: the file's start up to where its reader stops (the
    // globals and the level states), or the whole file (the page's files).
    std::int64_t bytes = 0;
};

struct SSlotLoad {
    // In the order of the slot's file table, then the visited levels'.
    std::vector<SSlotCopy> copies;
    // Each file left out, with the reason ("save/save1/description.txt: it
    // is no regular file").
    std::vector<std::string> leftOut;
    // The copies' bytes in all.
    std::int64_t bytes = 0;
};

// Reads a process state file of the level to the closing brace of its
// entities into a process of its own, with the room a level keeps for the
// game's own names (world/level/level_names.h) and the rooms the level's
// own file gives outside names (world/game/data_rooms.h), its entities'
// renderers with what they name in the caches beside what those hold.
// Empty when it reads so, else why not: the path, then "holds more than a
// table of ... takes" or "is cut short or damaged". What follows the brace
// is never read.
std::string ReadAsLevelState(std::FILE* file, const std::string& path, std::string_view level);

// False, with the reason, when the slot's globals or a level state they list
// does not read whole or does not fit the game's tables, or when their
// sizes are more than `mostBytes` in all. What the slot names is of
// `origin`: outside input, but for the running game's folder that this run
// kept of a game of the game's own, whose renderers, pictures and sounds
// take the caches' room as the game's own data does.
bool PlanSlotLoad(std::string_view slot, std::int64_t mostBytes, SSlotLoad& load, std::string& reason,
                  EOrigin origin = EOrigin::kOutside);
