// Reading a level or a saved game whole before anything depends on it. A
// level change reads the next level's file before the current level is
// left, and a load reads the slot's globals and level states before the
// running game in save/current/ is touched: a file that is cut short or
// damaged is refused there, and the game goes on as it was.
#include "world/game/game.h"

#include "core/file_facts.h"
#include "core/files.h"
#include "core/process.h"
#include "core/services.h"
#include "world/game/save_paths.h"

namespace {

// A process state file read to its end into a process of its own.
bool ReadsAsLevelState(std::FILE* file) {
    CProcess scratch;
    return scratch.LoadStateFile(file);
}

} // namespace

bool CGame::CheckLevelReads(std::string_view level, std::string& reason) {
    const std::string name(level);
    bool listed = false;
    for (const std::string& visited : GetVisitedLevels())
        listed = listed || visited == name;
    if (listed) {
        const std::string state = LevelStatePath(kCurrentDirectory, name);
        if (UniqueFile file = OpenFile(state, "r")) {
            if (ReadsAsLevelState(file.get()))
                return true;
            reason = state + " is cut short or damaged";
            return false;
        }
    }
    const std::string path = LevelFilePath(name);
    UniqueFile file = OpenDataFile(path, "r");
    if (!file) {
        reason = path + " is missing";
        return false;
    }
    if (ReadsAsLevelState(file.get()))
        return true;
    reason = path + " is cut short or damaged";
    return false;
}

bool CGame::CheckSaveSlot(std::string_view slot, std::string& reason) {
    if (!IsValidSlotName(slot)) {
        reason = "no such slot";
        return false;
    }
    const std::string globalsPath = SlotFilePath(slot, "globals.gs");
    UniqueFile globalsFile = OpenFile(globalsPath, "r");
    CVariableTable globals(kGlobalsCapacity);
    if (!globalsFile || !globals.ReadVariableBlock(globalsFile.get())) {
        reason = globalsPath + (globalsFile ? " is cut short or damaged" : " is missing");
        return false;
    }
    // The slot's other files are copied with it: one that is there but
    // does not open as a regular file (a link, a folder, a pipe) would stop
    // the load half way, and one far larger than the game writes (a sparse
    // file costs nothing to share) would fill the disk with its copy.
    for (const char* const name : kSlotFiles) {
        const std::string path = SlotFilePath(slot, name);
        EOpenFailure failure = EOpenFailure::kNone;
        const UniqueFile file = OpenFile(path, "r", &failure);
        if (!file && failure != EOpenFailure::kMissing) {
            reason = path + (failure == EOpenFailure::kNotRegular ? " is no regular file" : " does not open");
            return false;
        }
        if (file && !FileFits(file.get())) {
            reason = path + " is larger than a saved game's file can be";
            return false;
        }
    }

    // A visited level whose state was never written is read from its level
    // file, as in the running game; one whose state is there must read (a
    // link, a folder or a pipe by its name is not read).
    const std::string directory = SlotDirectory(slot);
    for (int i = 0; i < kGlobalsCapacity; ++i) {
        const CVariable* const entry = globals.FindVariable("ls", i);
        if (!entry || entry->IsEmpty())
            break;
        const std::string level = entry->GetString();
        if (!IsValidLevelName(level)) {
            reason = "the level name \"" + level + "\" is refused";
            return false;
        }
        const std::string state = LevelStatePath(directory, level);
        EOpenFailure failure = EOpenFailure::kNone;
        UniqueFile file = OpenFile(state, "r", &failure);
        if (!file && failure != EOpenFailure::kMissing) {
            reason =
                state + (failure == EOpenFailure::kNotRegular ? " is no regular file" : " does not open");
            return false;
        }
        if (file && !ReadsAsLevelState(file.get())) {
            reason = state + " is cut short or damaged";
            return false;
        }
    }
    return true;
}
