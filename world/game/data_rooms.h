// What the game's own data/ brings into its tables of fixed size, and so
// the room outside input has there beside the game's own names.
//
// The game's own data fills a table up to its capacity (its reads take
// CList::Insert). A table gives outside names (a saved game's, a script's
// run's, what the code makes of them) the room its reserve leaves short of
// the capacity (core/variables/name_reserve.h), or as much as the game's
// own data file gives that same table where that is more: for the globals,
// the names data/globals.gs holds besides the game's own; for a level, the
// variables and the entities its file in data/levels/ holds besides the
// game's own, and for each entity of a state the variables of the entity
// of the same key in that file. So a saved game of a level holds as much
// as the level's own file does and is read back whole, and no table gives
// outside input more than the game's own data takes of that table: where
// the data leaves the names the reserve lists their room, so does every
// saved game of it, whatever another table or another file holds.
//
// The rooms come from the files in data/, and from no other file but the
// one of a level that data/ does not hold and that the loader found under
// the disc folder (core/files/disc_folder.h), which save/config.ini may
// set to any folder of the machine but never one in save/: the level's own
// reading of that file gives its rooms, kept by the level's name for as
// long as the loader still finds that same file. Before the level has read
// it, and once the file is another, its states have the reserves' rooms.
//
// An entity keeps its room when its key changes in play (a character that
// casts a projection flies as an effect "sfxSkill<n>" for a while): it
// keeps the key it had in the level's file (CProcess::kFileKeyVariable),
// and a state gives it the room of that key of the file, or of its own
// key, whichever is more, and never more than some entity of the file
// holds. An entity under a key the file does not hold, and that keeps
// none, has the room its reserve leaves. In play each entity keeps the
// room it was read with (core/entities/process.h), so a script's run
// gives no entity more outside names than the data gave it.
//
// A level file is read for this once for as long as it stays the same file
// (device, inode, size and change time), and not at all where the level
// has read it itself: the level's own reading of its file gives what it
// holds.
#pragma once

#include "core/entities/process.h"

#include <cstdio>
#include <string>
#include <string_view>

// A level file as its check reads it: into tables as large as their
// capacities, its names as outside input.
struct SLevelFileFacts {
    // Read to the closing brace of its entities.
    bool whole = false;
    // A table had no room for one of its names at the table's capacity: the
    // load of the level ends the game with the full table's box.
    bool overfills = false;
    // Where a read stopped short (" at line 12, in entity npc_x"), or empty.
    std::string stop;
    // What it holds besides the game's own names.
    SOutsideRooms rooms;
};

// The facts of a level file, opened for reading at its start.
SLevelFileFacts ReadLevelFileFacts(std::FILE* file);

// The rooms of a level's tables that the level's own reading of its file
// found, the file (in data/ or under the disc folder) still open: kept as
// that file's facts and by the level's name, for the checks and the states
// of the level that come after.
SOutsideRooms NoteLevelFileRead(std::string_view name, std::FILE* file, const CProcess& level);

// The rooms of a level's tables, by its file in data/levels/ (no prompt),
// or where data/ does not hold it, by the level's own reading of the file
// that the loader still finds under the disc folder: the reserves' rooms
// when there is neither.
SOutsideRooms LevelFileRooms(std::string_view level);

// The room of the globals: the names data/globals.gs holds besides the
// game's own (0, the reserve's room, when it does not open; never read
// from the disc folder).
int StartingGlobalsRoom();
