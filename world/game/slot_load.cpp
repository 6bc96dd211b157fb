#include "world/game/slot_load.h"

#include "core/entities/process.h"
#include "core/files/file_facts.h"
#include "core/files/file_namers.h"
#include "core/files/origin.h"
#include "core/files/files.h"
#include "core/files/save_reads.h"
#include "core/resources/renderer_cache.h"
#include "core/resources/resource_caches.h"
#include "world/game/data_rooms.h"
#include "world/game/game.h"
#include "world/game/global_names.h"
#include "world/game/save_paths.h"
#include "world/level/level_names.h"

#include <cctype>
#include <set>
#include <string_view>

namespace {

constexpr std::string_view kGlobalsFile = "globals.gs";

// What stands at a name that did not open.
std::string NotOpened(const std::string& path, EOpenFailure failure) {
    return path + (failure == EOpenFailure::kNotRegular ? " is no regular file" : " does not open");
}

// Why a file of the game did not read whole: a table it filled, or a file
// that ends too soon or breaks its form.
// `stop` says where a damaged file's read stopped, when that is known.
std::string NotRead(const std::string& path, const CTableRefusal& refusal, const std::string& stop = {}) {
    return path + (refusal.IsMet() ? " holds " + refusal.Describe() : " is cut short or damaged" + stop);
}

// What a load copies of a file whose reader stopped at its closing brace:
// up to there, with the line end right after it (the one the game writes,
// so that a saved game's files are copied as they are); nothing further.
std::int64_t ReadBytes(std::FILE* file) {
    long end = std::ftell(file);
    const int next = std::fgetc(file);
    if (next == '\n')
        end += 1;
    else if (next == '\r' && std::fgetc(file) == '\n')
        end += 2;
    return end > 0 ? end : 0;
}

// A level state read as ReadAsLevelState reads it; `bytes` receives how far
// that is.
std::string ReadLevelState(std::FILE* file, const std::string& path, const std::string& level,
                           std::int64_t& bytes) {
    std::string reason = ReadAsLevelState(file, path, level);
    if (reason.empty())
        bytes = ReadBytes(file);
    return reason;
}

// The level states that the slot's globals list and that are there, each
// once, with their sizes and their levels' names; false with the reason at
// a refused level name or a state that is there but does not open.
bool FindLevelStates(std::string_view slot, CVariableTable& globals, std::vector<SSlotCopy>& states,
                     std::vector<std::string>& levels, std::string& reason) {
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
        levels.push_back(level);
    }
    return true;
}

// The level the slot plays: its state among the slot's, or else the game's
// own level file, which must be there (a missing one is not asked for on
// the disc: the slot is refused, as a damaged one is).
bool FindCurrentLevel(std::string_view slot, CVariableTable& globals, const std::vector<SSlotCopy>& states,
                      std::string& reason) {
    const CVariable* const current = globals.FindVariable("currentlevel");
    std::string level = current ? current->GetString() : "";
    for (char& c : level)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!IsValidLevelName(level))
        return true; // the load logs it and plays no level
    const std::string state = LevelStatePath(SlotDirectory(slot), level);
    for (const SSlotCopy& copy : states)
        if (copy.from == state)
            return true;
    const std::string path = LevelFilePath(level);
    if (!OpenDataFile(path, "r")) {
        reason = "the level it plays, " + path + ", is missing";
        return false;
    }
    return true;
}

// The places of the states in the order the check reads them: the state
// of the level a load enters first (the globals' "currentlevel"), then the
// others as listed.
std::vector<std::size_t> EnteredFirst(CVariableTable& globals, const std::vector<SSlotCopy>& states) {
    const CVariable* const current = globals.FindVariable("currentlevel");
    const std::string entered =
        current ? LevelStatePath(CGame::kCurrentDirectory, current->GetString()) : std::string();
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].to == entered)
            order.push_back(i);
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].to != entered)
            order.push_back(i);
    return order;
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

// The slot's globals and level states, read as the load will read them:
// false with the reason when one does not read whole or fills a table.
bool PlanGameFiles(std::string_view slot, std::int64_t mostBytes, SSlotLoad& load, std::string& reason,
                   SSlotCopy& globalsCopy, std::vector<SSlotCopy>& states) {
    const std::string globalsPath = SlotFilePath(slot, kGlobalsFile);
    EOpenFailure failure = EOpenFailure::kNone;
    const UniqueFile globalsFile = OpenFile(globalsPath, "r", &failure);
    if (!globalsFile) {
        reason =
            failure == EOpenFailure::kMissing ? globalsPath + " is missing" : NotOpened(globalsPath, failure);
        return false;
    }
    // A table that a file fills past its room refuses the slot here, where
    // nothing of the running game has changed.
    CVariableTable globals(CGame::kGlobalsCapacity, &GlobalsReserve());
    globals.SetOutsideRoom(StartingGlobalsRoom());
    CTableRefusal refusal;
    if (!globals.ReadVariableBlock(globalsFile.get(), &refusal)) {
        reason = NotRead(globalsPath, refusal);
        return false;
    }
    globalsCopy = {globalsPath, SlotFilePath(kCurrentSlot, kGlobalsFile), ReadBytes(globalsFile.get())};

    // The game's own files by their sizes first: a slot that holds more
    // than a load may copy is refused before any of it is read.
    std::vector<std::string> levels;
    if (!FindLevelStates(slot, globals, states, levels, reason))
        return false;
    if (!FindCurrentLevel(slot, globals, states, reason))
        return false;
    std::int64_t sizes = FileBytes(globalsFile.get());
    for (const SSlotCopy& state : states)
        sizes += state.bytes;
    if (sizes > mostBytes) {
        reason = "its files hold more than a load may copy (" + std::to_string(mostBytes) + " bytes)";
        return false;
    }
    // Play never holds two levels' records at once: a full cache lets go
    // of what no level holds before it takes more. So each state is read
    // beside what the running game holds, and what the states before it
    // named, which nothing holds any more, goes as it needs the room: a
    // file that several states name is read once. The states read from
    // save/ within one account of their own, the level the load enters
    // first, as a level reads: what lies past it is not read for the check
    // (the level itself reads it within its own). What the caches hold
    // already counts in it as if read (core/files/save_reads.h), so that
    // the load's check reads what the page's did.
    const CSaveReadCheck reads;
    load.bytes = globalsCopy.bytes;
    for (const std::size_t at : EnteredFirst(globals, states)) {
        SSlotCopy& state = states[at];
        EOpenFailure stateFailure = EOpenFailure::kNone;
        const UniqueFile file = OpenFile(state.from, "r", &stateFailure);
        reason = file ? ReadLevelState(file.get(), state.from, levels[at], state.bytes)
                      : NotOpened(state.from, stateFailure);
        if (!reason.empty())
            return false;
        load.bytes += state.bytes;
    }
    // What the states named stays for the load to find, but for the
    // renderers the check did not read: a level reads them within its own
    // account.
    if (g_rendererCache)
        g_rendererCache->PurgeUnread();
    return true;
}

} // namespace

std::string ReadAsLevelState(std::FILE* file, const std::string& path, std::string_view level) {
    // The room the level's own file gives first: its read is its own.
    const SOutsideRooms rooms = LevelFileRooms(level);
    const std::uint64_t refusals = CList::GetRefusals();
    CProcess scratch(LevelReserves());
    scratch.SetOutsideRooms(rooms);
    if (!scratch.LoadStateFile(file))
        return NotRead(path, scratch.GetReadRefusal(), scratch.DescribeReadStop());
    // Its entities' renderers, and what those name, beside the records the
    // caches hold: one the caches refused refuses the state.
    if (CList::GetRefusals() != refusals)
        return path + " holds more than a table of renderers, pictures or sounds takes beside the rest";
    return {};
}

bool PlanSlotLoad(std::string_view slot, std::int64_t mostBytes, SSlotLoad& load, std::string& reason,
                  EOrigin origin) {
    load = {};
    // Whatever a slot names is outside input, but what this run kept of a
    // game of the game's own: a file it names that is missing is left out,
    // never asked for on the disc. The game running meanwhile is no part
    // of it.
    const CNamedAlone namer("saved game", slot);
    const COriginScope named(origin, EOriginScope::kInPlace);
    if (!IsValidSlotName(slot)) {
        reason = "no such slot";
        return false;
    }
    SSlotCopy globalsCopy;
    std::vector<SSlotCopy> states;
    if (!PlanGameFiles(slot, mostBytes, load, reason, globalsCopy, states)) {
        load = {};
        // What the refused files' entities took into the renderer, picture
        // and sound caches goes again: a slot refused for filling them must
        // not leave them full for the running game.
        PurgeResourceCaches();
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
