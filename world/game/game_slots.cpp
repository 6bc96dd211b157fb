// Save slots: folders save/<slot>/ holding the globals, a description, a
// screenshot with its one-image renderer and one state file per visited
// level. Saving copies save/current/ into a slot, loading copies a slot
// back. Slot names come from the screens and are refused unless they are a
// single plain name, so no slot operation reaches outside save/.
#include "world/game/game.h"

#include "core/files/durable_files.h"
#include "core/files/file_facts.h"
#include "core/files/files.h"
#include "core/files/link_free_names.h"
#include "core/resources/resource_caches.h"
#include "core/services.h"
#include "runtime/engine.h"
#include "runtime/graphics/graphics_system.h"
#include "world/game/game_screens.h"
#include "world/level/level.h"
#include "world/game/save_paths.h"
#include "world/game/slot_load.h"
#include "world/game/slot_swap.h"

#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

namespace {

constexpr std::size_t kDescriptionLength = 127;

std::string Temporary(const std::string& path) { return path + std::string(kTemporaryFileSuffix); }

// The number of a visited-level entry ("ls0" to "ls8191"), or -1.
int VisitedLevelIndex(std::string_view name) {
    if (!name.starts_with("ls") || name.size() < 3 || (name[2] == '0' && name.size() > 3))
        return -1;
    int index = 0;
    for (const char c : name.substr(2)) {
        if (c < '0' || c > '9')
            return -1;
        index = index * 10 + (c - '0');
        if (index >= CGame::kGlobalsCapacity)
            return -1;
    }
    return index;
}

// The level states a slot's own globals name, picked from the file as it
// is read, into no table: a file of any number of names (more than the
// globals table holds among them) gives its list, and nothing of the
// running game's globals changes.
std::vector<std::string> SlotLevels(std::string_view slot) {
    std::map<int, std::string> entries;
    if (UniqueFile file = OpenFile(SlotFilePath(slot, "globals.gs"), "r"))
        ReadVariableBlockEntries(file.get(), [&entries](std::string_view name, std::string_view value) {
            if (const int index = VisitedLevelIndex(name); index >= 0)
                entries[index] = value;
            return true;
        });
    std::vector<std::string> levels;
    for (auto entry = entries.begin();
         entry != entries.end() && entry->first == static_cast<int>(levels.size()) && !entry->second.empty();
         ++entry)
        levels.push_back(entry->second);
    return levels;
}

// Copies what the load takes from the slot next to its places in the
// running game's folder as temporaries, each written whole and synced;
// `placed` receives the final names. A file gone from the slot meanwhile is
// skipped. False on the first copy that fails or would pass the budget; the
// temporaries made so far are then removed.
bool StageSlotFiles(const SSlotLoad& load, CCopyBudget& budget, std::vector<std::string>& placed) {
    for (const SSlotCopy& copy : load.copies) {
        const std::string folder = std::filesystem::path(copy.to).parent_path().string();
        const CopyResult result = MakeDirectories(folder)
                                      ? CopyFileDurably(copy.from, Temporary(copy.to), &budget, copy.bytes)
                                      : CopyResult::kFailed;
        if (result == CopyResult::kNoSource)
            continue;
        if (result == CopyResult::kFailed) {
            RemoveName(Temporary(copy.to));
            for (const std::string& path : placed)
                RemoveName(Temporary(path));
            placed.clear();
            return false;
        }
        placed.push_back(copy.to);
    }
    return true;
}

// The slot's preview: one 256 x 192 sprite showing its screenshot, named
// where it lies once the save is in place. Its texture entry carries all
// seven numbers that a renderer file gives a texture (the last two, the
// load size, as the picture is), so the renderer reader takes it as it is.
bool WriteScreenshotRenderer(std::string_view slot, std::FILE* out) {
    std::fputs("1 1\n", out);
    std::fprintf(out, "  \"%s\" 256 192 256 192 0 256 192\n", SlotFilePath(slot, "screenshot.tga").c_str());
    std::fputs("0 0\n", out);
    std::fputs("3 1\n", out);
    std::fputs("  0\n", out);
    std::fputs("    0\n", out);
    std::fputs("      -328.0 96.0 0 0 256 192\n", out);
    std::fputs("1\n", out);
    std::fputs("  1 0\n", out);
    std::fputs("    1 0 -1\n", out);
    std::fputs("0.0 0.0 0.0 0.0\n", out);
    std::fputs("0\n", out);
    return !std::ferror(out);
}

} // namespace

bool CGame::SaveSlotExists(std::string_view slot) {
    return IsValidSlotName(slot) && OpenFile(SlotFilePath(slot, "globals.gs"), "r") != nullptr;
}

std::string CGame::ReadSaveDescription(std::string_view slot) {
    if (!IsValidSlotName(slot))
        return {};
    // One far larger than the game writes is no description of its own.
    UniqueFile file = OpenFile(SlotFilePath(slot, "description.txt"), "r");
    if (!file || !FileFits(file.get()))
        return {};
    char line[kDescriptionLength + 1] = {};
    if (!std::fgets(line, sizeof line, file.get()))
        return {};
    return line;
}

void CGame::DeleteSaveSlot(std::string_view slot) {
    if (!SaveSlotExists(slot))
        return;
    // The slot's own globals name its level states. They are picked from
    // the file without filling any table: the running game's globals are
    // never replaced, so nothing of them can be lost on the way, and a slot
    // of more names than a table holds goes like any other.
    const std::vector<std::string> levels = SlotLevels(slot);

    const std::string directory = SlotDirectory(slot);
    for (const std::string& level : levels)
        if (IsValidLevelName(level))
            RemoveName(LevelStatePath(directory, level));
    for (const char* const name : kSlotFiles)
        RemoveName(SlotFilePath(slot, name));

    // Level folders, deepest first, then the slot's own folder; only empty
    // folders go. The running game's folder stays: new game and load game
    // write into it right afterwards.
    for (const std::string& level : levels) {
        if (!IsValidLevelName(level))
            continue;
        for (std::size_t j = level.rfind('/'); j != std::string::npos && j > 0; j = level.rfind('/', j - 1))
            RemoveEmptyFolder(directory + "/" + level.substr(0, j));
    }
    if (slot != kCurrentSlot)
        RemoveEmptyFolder(directory);
}

std::string CGame::SaveDescriptionText(std::string_view slot, std::string_view description) {
    return std::string(description.empty() ? slot : description);
}

bool CGame::SaveGame(std::string_view slot, std::optional<std::string_view> description) {
    copiedBytes_ = 0;
    // Saving into the running game's own folder would delete it first.
    if (!IsValidSlotName(slot) || slot == kCurrentSlot)
        return false;
    const bool levelWritten = SaveLevelState();
    GetVariable("lastlevel")->SetString(GetVariable("currentlevel")->GetString());
    if (!WriteGlobals(kCurrentGlobals) || !levelWritten)
        return false;

    // The save is built beside the slot and swapped in whole: the slot
    // keeps its old save until the new one is complete on the disk.
    const std::string build = SlotBuildDirectory(slot);
    RemoveDirectoryTree(build);
    CCopyBudget budget(kMostCopiedBytes);
    const bool built = BuildSaveSlot(slot, build, description, budget);
    copiedBytes_ = budget.GetCopiedBytes();
    if (!built) {
        if (budget.WasPassed())
            LogPrintf("Error: saving into save/%.*s would copy more than %lld bytes\n",
                      static_cast<int>(slot.size()), slot.data(), static_cast<long long>(kMostCopiedBytes));
        RemoveDirectoryTree(build);
        return false;
    }
    return SwapInSlot(slot);
}

// The running game's globals and level states, then the description and
// the preview when a description is given. The preview of a loaded slot,
// still lying in save/current/, is never carried over.
bool CGame::BuildSaveSlot(std::string_view slot, const std::string& build,
                          std::optional<std::string_view> description, CCopyBudget& budget) {
    if (!MakeDirectories(build))
        return false;
    MakeLevelStateDirs(build);
    if (CopyFileDurably(kCurrentGlobals, build + "/globals.gs", &budget) != CopyResult::kCopied)
        return false;
    std::set<std::string> folders = {build};
    for (const std::string& level : GetVisitedLevels()) {
        if (!IsValidLevelName(level))
            continue;
        // A visited level whose state was never written is read from its
        // level file again, as in the running game. One whose state is
        // there but does not copy would come back as its level file left
        // it: the save fails instead, and the slot keeps its old save.
        const std::string state = LevelStatePath(kCurrentDirectory, level);
        if (CopyFileDurably(state, LevelStatePath(build, level), &budget) == CopyResult::kFailed) {
            if (!budget.WasPassed())
                LogPrintf("Error: %s could not be copied into save/%.*s\n", state.c_str(),
                          static_cast<int>(slot.size()), slot.data());
            return false;
        }
        for (std::size_t j = level.find('/'); j != std::string::npos; j = level.find('/', j + 1))
            folders.insert(build + "/" + level.substr(0, j));
    }

    if (description) {
        const std::string text = SaveDescriptionText(slot, *description);
        if (!WriteFileDurably(build + "/description.txt", [&text](std::FILE* file) {
                return std::fwrite(text.data(), 1, text.size(), file) == text.size();
            }))
            return false;
        // The preview is a picture of the moment: without a display there
        // is none, and the save stands without it.
        const std::string screenshot = build + "/screenshot.tga";
        if (g_graphics && g_graphics->SaveScreenshot(screenshot) && !SyncFile(screenshot))
            return false;
        if (!WriteFileDurably(build + "/screenshot.rs",
                              [slot](std::FILE* file) { return WriteScreenshotRenderer(slot, file); }))
            return false;
    }
    for (const std::string& folder : folders)
        if (!SyncDirectory(folder))
            return false;
    return true;
}

bool CGame::LoadGame(std::string_view slot) {
    copiedBytes_ = 0;
    // Loading a slot that is not there would only wipe the running game.
    if (slot == kCurrentSlot || !SaveSlotExists(slot))
        return false;
    // Nor is one that does not read whole or holds more than a load may
    // copy: it is refused before the running game is touched.
    const int nameLength = static_cast<int>(slot.size());
    SSlotLoad load;
    std::string reason;
    if (!PlanSlotLoad(slot, kMostCopiedBytes, load, reason)) {
        LogPrintf("Error: saved game %.*s could not be read: %s\n", nameLength, slot.data(), reason.c_str());
        return false;
    }
    if (!FreeCurrentFolder())
        return false;
    for (const std::string& file : load.leftOut)
        LogPrintf("The saved game %.*s is loaded without %s\n", nameLength, slot.data(), file.c_str());
    SetAsideForeignCurrentFolder();
    // The slot's files are copied whole beside their places first; only
    // then is the running game's folder replaced, a rename per file. A copy
    // that fails leaves the running game as it was; a crash leaves whole
    // files under their names and temporaries that the next start removes.
    std::vector<std::string> placed;
    CCopyBudget budget(kMostCopiedBytes);
    const bool staged = StageSlotFiles(load, budget, placed);
    copiedBytes_ = budget.GetCopiedBytes();
    if (!staged) {
        LogPrintf("Error: saved game %.*s could not be copied into %s%s\n", nameLength, slot.data(),
                  kCurrentDirectory, budget.WasPassed() ? ": it grew past what a load may copy" : "");
        return false;
    }
    CEngine& engine = Engine();
    CoverScreen(engine);
    DeleteSaveSlot(kCurrentSlot);
    for (const std::string& path : placed) {
        if (!RenameDurably(Temporary(path), path)) {
            LogPrintf("Error: could not write %s\n", path.c_str());
            RemoveName(Temporary(path));
        }
    }

    // From here on the running game is the slot's, which anyone may have
    // made: a file it names that is missing is left out, never asked for.
    TakeOrigin(EOrigin::kOutside, slot);
    // Read from the slot itself: it was read whole above.
    if (UniqueFile file = OpenFile(SlotFilePath(slot, "globals.gs"), "r"))
        ReadVariableBlock(file.get());
    LoadJournal();
    MakeLevelStateDirs(kCurrentDirectory);

    // No spawn: the player stands where the saved state put him.
    if (CLevel* const level = LoadLevel())
        level->StartLevel();
    // At full volume the track playing goes on; otherwise the level update
    // chooses again.
    GetVariable("music")->SetString(engine.GetMusicFade() == 1.0f ? engine.GetMusicName() : "-");

    engine.AddProcess("ui", CreateGameUi());
    PurgeResourceCaches();
    ResetButtons(engine);
    SetLoadingScreenProgress(engine, g_loadProgress);
    return true;
}
