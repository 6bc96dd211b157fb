// Reading a level or a saved game whole before anything depends on it. A
// level change reads the next level's file before the current level is
// left, and a load reads the slot's globals and level states before the
// running game in save/current/ is touched: a file that is cut short or
// damaged is refused there, and the game goes on as it was.
#include "world/game/game.h"

#include "core/entities/process.h"
#include "core/files/file_namers.h"
#include "core/files/origin.h"
#include "core/files/files.h"
#include "core/files/save_reads.h"
#include "core/resources/resource_caches.h"
#include "core/services.h"
#include "world/game/data_rooms.h"
#include "world/game/save_paths.h"
#include "world/game/slot_load.h"

#include <cctype>

bool CGame::CheckLevelReads(std::string_view level, std::string& reason) {
    // As the load will read it: level names are lower-cased.
    std::string name(level);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const CNamedBy namer("level", name);
    bool listed = false;
    for (const std::string& visited : GetVisitedLevels())
        listed = listed || visited == name;
    if (listed) {
        const std::string state = LevelStatePath(kCurrentDirectory, name);
        if (UniqueFile file = OpenFile(state, "r")) {
            // A state is read as outside input's: a table it fills refuses
            // the level. A file it names that is missing is asked for as the
            // state's origin says: on the disc where this run wrote it in a
            // game of the game's own, left out where a saved game brought
            // it. What it names is read from save/ as the level entered will
            // read it, within an account of its own, not within what the
            // level left may still read: the records read stay for the
            // level, and one refused here would stay without its file.
            const CNamedBy from("level state", state);
            const COriginScope origin(GetStateOrigin(), EOriginScope::kInPlace);
            const CSaveReadCheck reads;
            reason = ReadAsLevelState(file.get(), state, name);
            if (reason.empty())
                return true;
            PurgeResourceCaches();
            return false;
        }
    }
    const std::string path = LevelFilePath(name);
    // A level that outside input names and that is missing refuses the
    // change, as an unreadable one does; the game's own data asks for it on
    // the disc.
    UniqueFile file = OpenDataFile(path, "r");
    if (!file) {
        reason = path + " is missing";
        return false;
    }
    // The game's own level file goes on to its load, where a table it
    // overfills ends the game with the full table's box.
    const SLevelFileFacts facts = ReadLevelFileFacts(file.get());
    if (facts.whole || facts.overfills)
        return true;
    reason = path + " is cut short or damaged" + facts.stop;
    return false;
}

bool CGame::CheckSaveSlot(std::string_view slot, std::string& reason, EOrigin origin) {
    SSlotLoad load;
    return PlanSlotLoad(slot, kMostCopiedBytes, load, reason, origin);
}
