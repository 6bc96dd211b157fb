#include "world/game/slot_load.h"

#include "core/entities/process.h"
#include "core/files/file_facts.h"
#include "core/files/files.h"
#include "world/game/game.h"
#include "world/game/save_paths.h"

#include <set>
#include <string_view>

namespace {

constexpr std::string_view kGlobalsFile = "globals.gs";

// What stands at a name that did not open.
std::string NotOpened(const std::string& path, EOpenFailure failure) {
    return path + (failure == EOpenFailure::kNotRegular ? " is no regular file" : " does not open");
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A process state file read to the end of its entities into a process of
// its own, then to its end: the game writes a newline after the entities,
// and a file from elsewhere may have more blanks there, but nothing else.
// Empty when it reads so, else why not.
std::string ReadLevelState(std::FILE* file, const std::string& path) {
    CProcess scratch;
    if (!scratch.LoadStateFile(file))
        return path + " is cut short or damaged";
    char block[4096];
    std::size_t count = 0;
    while ((count = std::fread(block, 1, sizeof block, file)) > 0)
        for (std::size_t i = 0; i < count; ++i)
            if (!IsBlank(block[i]))
                return path + " holds more than blanks after its entities";
    return std::ferror(file) ? path + " does not read" : std::string();
}

// The level states that the slot's globals list and that are there, each
// once, with their sizes; false with the reason at a refused level name or
// a state that is there but does not open.
bool FindLevelStates(std::string_view slot, CVariableTable& globals, std::vector<SSlotCopy>& states,
                     std::string& reason) {
    const std::string directory = SlotDirectory(slot);
    std::set<std::string> listed;
    for (int i = 0; i < CGame::kGlobalsCapacity; ++i) {
        const CVariable* const entry = globals.FindVariable("ls", i);
        if (!entry || entry->IsEmpty())
            break;
        const std::string level = entry->GetString();
        if (!IsValidLevelName(level)) {
            reason = "the level name \"" + level + "\" is refused";
            return false;
        }
        if (!listed.insert(level).second)
            continue;
        // A visited level whose state was never written is read from its
        // level file, as in the running game.
        const std::string state = LevelStatePath(directory, level);
        EOpenFailure failure = EOpenFailure::kNone;
        const UniqueFile file = OpenFile(state, "r", &failure);
        if (!file && failure == EOpenFailure::kMissing)
            continue;
        if (!file) {
            reason = NotOpened(state, failure);
            return false;
        }
        states.push_back({state, LevelStatePath(CGame::kCurrentDirectory, level), FileBytes(file.get())});
    }
    return true;
}

// A file of the load page, when it opens as a regular file of a saved
// game's size and fits in what is left of the budget; otherwise it goes
// into the list of files left out.
void AddPageFile(const std::string& from, const std::string& to, std::int64_t mostBytes, SSlotLoad& load) {
    EOpenFailure failure = EOpenFailure::kNone;
    const UniqueFile file = OpenFile(from, "r", &failure);
    if (!file && failure == EOpenFailure::kMissing)
        return;
    const std::int64_t bytes = file ? FileBytes(file.get()) : 0;
    const char* why = nullptr;
    if (!file)
        why = failure == EOpenFailure::kNotRegular ? "it is no regular file" : "it does not open";
    else if (!FileFits(file.get()))
        why = "it is larger than a saved game's file can be";
    else if (bytes > mostBytes - load.bytes)
        why = "it would pass what a load may copy";
    if (why) {
        load.leftOut.push_back(from + ": " + why);
        return;
    }
    load.copies.push_back({from, to, bytes});
    load.bytes += bytes;
}

} // namespace

bool PlanSlotLoad(std::string_view slot, std::int64_t mostBytes, SSlotLoad& load, std::string& reason) {
    load = {};
    if (!IsValidSlotName(slot)) {
        reason = "no such slot";
        return false;
    }
    const std::string globalsPath = SlotFilePath(slot, kGlobalsFile);
    EOpenFailure failure = EOpenFailure::kNone;
    const UniqueFile globalsFile = OpenFile(globalsPath, "r", &failure);
    if (!globalsFile) {
        reason =
            failure == EOpenFailure::kMissing ? globalsPath + " is missing" : NotOpened(globalsPath, failure);
        return false;
    }
    CVariableTable globals(CGame::kGlobalsCapacity);
    if (!globals.ReadVariableBlock(globalsFile.get())) {
        reason = globalsPath + " is cut short or damaged";
        return false;
    }
    const SSlotCopy globalsCopy{globalsPath, SlotFilePath(kCurrentSlot, kGlobalsFile),
                                FileBytes(globalsFile.get())};

    // The game's own files by their sizes first: a slot that holds more
    // than a load may copy is refused before any of it is read.
    std::vector<SSlotCopy> states;
    if (!FindLevelStates(slot, globals, states, reason))
        return false;
    load.bytes = globalsCopy.bytes;
    for (const SSlotCopy& state : states)
        load.bytes += state.bytes;
    if (load.bytes > mostBytes) {
        reason = "its files hold more than a load may copy (" + std::to_string(mostBytes) + " bytes)";
        return false;
    }
    for (const SSlotCopy& state : states) {
        EOpenFailure stateFailure = EOpenFailure::kNone;
        const UniqueFile file = OpenFile(state.from, "r", &stateFailure);
        reason = file ? ReadLevelState(file.get(), state.from) : NotOpened(state.from, stateFailure);
        if (!reason.empty())
            return false;
    }

    // Then the load page's files in the order of the slot's file table,
    // with the globals in their place among them.
    for (const char* const name : kSlotFiles) {
        if (name == kGlobalsFile)
            load.copies.push_back(globalsCopy);
        else
            AddPageFile(SlotFilePath(slot, name), SlotFilePath(kCurrentSlot, name), mostBytes, load);
    }
    load.copies.insert(load.copies.end(), states.begin(), states.end());
    return true;
}
