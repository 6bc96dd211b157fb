// Reading a level or a saved game whole before anything depends on it. A
// level change reads the next level's file before the current level is
// left, and a load reads the slot's globals and level states before the
// running game in save/current/ is touched: a file that is cut short or
// damaged is refused there, and the game goes on as it was.
#include "world/game/game.h"

#include "core/entities/process.h"
#include "core/files/file_namers.h"
#include "core/files/files.h"
#include "core/resources/resource_caches.h"
#include "core/services.h"
#include "core/variables/full_table_watch.h"
#include "world/game/save_paths.h"
#include "world/game/slot_load.h"

namespace {

// A process state file read to its end into a process of its own; when
// it stops short, `stop` says where.
bool ReadsAsLevelState(std::FILE* file, std::string& stop) {
    CProcess scratch;
    if (scratch.LoadStateFile(file))
        return true;
    stop = scratch.DescribeReadStop();
    return false;
}

} // namespace

bool CGame::CheckLevelReads(std::string_view level, std::string& reason) {
    const std::string name(level);
    const CNamedBy namer("level", name);
    bool listed = false;
    for (const std::string& visited : GetVisitedLevels())
        listed = listed || visited == name;
    if (listed) {
        const std::string state = LevelStatePath(kCurrentDirectory, name);
        if (UniqueFile file = OpenFile(state, "r")) {
            // A state came with a saved game, which anyone may have made: a
            // table it fills (beside the current level's records in the
            // caches) refuses the level, where the game's own level files
            // keep the full table's box.
            const CFullTableWatch watch;
            std::string stop;
            if (ReadsAsLevelState(file.get(), stop))
                return true;
            if (watch.WasMet()) {
                reason = state + " holds " + watch.Describe();
                PurgeResourceCaches();
            } else {
                reason = state + " is cut short or damaged" + stop;
            }
            return false;
        }
    }
    const std::string path = LevelFilePath(name);
    UniqueFile file = OpenDataFile(path, "r");
    if (!file) {
        reason = path + " is missing";
        return false;
    }
    std::string stop;
    if (ReadsAsLevelState(file.get(), stop))
        return true;
    reason = path + " is cut short or damaged" + stop;
    return false;
}

bool CGame::CheckSaveSlot(std::string_view slot, std::string& reason) {
    SSlotLoad load;
    return PlanSlotLoad(slot, kMostCopiedBytes, load, reason);
}
