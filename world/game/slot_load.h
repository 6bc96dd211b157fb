// What loading a slot copies into the running game's folder, decided from
// the slot before anything of the running game is touched. The globals and
// the level states they list are the game: each one that is there must
// read whole (a level state holding nothing but blanks after its entities),
// or the slot is refused. The description, the screenshot and its renderer
// only show the slot on the load page: one that does not open as a regular
// file of a saved game's size is left out, and the game loads without it.
// All the copies together stay within the load's budget: the game's own
// files are refused past it, and a file of the page is left out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SSlotCopy {
    std::string from;
    std::string to;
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

// False, with the reason, when the slot's globals or a level state they list
// does not read whole, or when they hold more than `mostBytes` in all.
bool PlanSlotLoad(std::string_view slot, std::int64_t mostBytes, SSlotLoad& load, std::string& reason);
