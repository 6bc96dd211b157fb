// Save slots: folders save/<slot>/ holding the globals, a description, a
// screenshot with its one-image renderer and one state file per visited
// level. Saving copies save/current/ into a slot, loading copies a slot
// back. Slot names come from the screens and are refused unless they are a
// single plain name, so no slot operation reaches outside save/.
#include "world/game/game.h"

#include "core/durable_files.h"
#include "core/files.h"
#include "core/link_free_names.h"
#include "core/resource_caches.h"
#include "core/services.h"
#include "runtime/engine.h"
#include "runtime/graphics/graphics_system.h"
#include "world/game/game_screens.h"
#include "world/level/level.h"
#include "world/game/save_paths.h"
#include "world/game/slot_swap.h"

#include <array>
#include <filesystem>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kDescriptionLength = 127;

std::string Temporary(const std::string& path) { return path + std::string(kTemporaryFileSuffix); }

// The level states a slot's own globals name, read into a table of their
// own so that nothing of the running game's globals changes.
std::vector<std::string> SlotLevels(std::string_view slot) {
    CVariableTable slotGlobals(CGame::kGlobalsCapacity);
    if (UniqueFile file = OpenFile(SlotFilePath(slot, "globals.gs"), "r"))
        slotGlobals.ReadVariableBlock(file.get());
    std::vector<std::string> levels;
    for (int i = 0; i < CGame::kGlobalsCapacity; ++i) {
        const CVariable* const entry = slotGlobals.FindVariable("ls", i);
        if (!entry || entry->IsEmpty())
            break;
        levels.emplace_back(entry->GetString());
    }
    return levels;
}

// Copies a slot's files next to their places in the running game's folder
// as temporaries, each written whole and synced; `placed` receives the
// final names. A file the slot lacks is skipped. False on the first copy
// that fails; the temporaries made so far are then removed.
bool StageSlotFiles(std::string_view slot, std::vector<std::string>& placed) {
    std::vector<std::pair<std::string, std::string>> copies;
    for (const char* const name : kSlotFiles)
        copies.emplace_back(SlotFilePath(slot, name), SlotFilePath(kCurrentSlot, name));
    const std::string directory = SlotDirectory(slot);
    for (const std::string& level : SlotLevels(slot))
        if (IsValidLevelName(level))
            copies.emplace_back(LevelStatePath(directory, level),
                                LevelStatePath(CGame::kCurrentDirectory, level));

    for (const auto& [from, to] : copies) {
        const std::string folder = std::filesystem::path(to).parent_path().string();
        const CopyResult result =
            MakeDirectories(folder) ? CopyFileDurably(from, Temporary(to)) : CopyResult::kFailed;
        if (result == CopyResult::kNoSource)
            continue;
        if (result == CopyResult::kFailed) {
            RemoveName(Temporary(to));
            for (const std::string& path : placed)
                RemoveName(Temporary(path));
            placed.clear();
            return false;
        }
        placed.push_back(to);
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
    UniqueFile file = OpenFile(SlotFilePath(slot, "description.txt"), "r");
    if (!file)
        return {};
    char line[kDescriptionLength + 1] = {};
    if (!std::fgets(line, sizeof line, file.get()))
        return {};
    return line;
}

void CGame::DeleteSaveSlot(std::string_view slot) {
    if (!SaveSlotExists(slot))
        return;
    // The slot's own globals name its level states. They are read into a
    // table of their own: the running game's globals are never replaced,
    // so nothing of them can be lost on the way.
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
    if (!BuildSaveSlot(slot, build, description)) {
        RemoveDirectoryTree(build);
        return false;
    }
    return SwapInSlot(slot);
}

// The running game's globals and level states, then the description and
// the preview when a description is given. The preview of a loaded slot,
// still lying in save/current/, is never carried over.
bool CGame::BuildSaveSlot(std::string_view slot, const std::string& build,
                          std::optional<std::string_view> description) {
    if (!MakeDirectories(build))
        return false;
    MakeLevelStateDirs(build);
    if (CopyFileDurably(kCurrentGlobals, build + "/globals.gs") != CopyResult::kCopied)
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
        if (CopyFileDurably(state, LevelStatePath(build, level)) == CopyResult::kFailed) {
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
    // Loading a slot that is not there would only wipe the running game.
    if (slot == kCurrentSlot || !SaveSlotExists(slot))
        return false;
    // Nor is one that does not read whole: it is refused before the running
    // game is touched.
    std::string reason;
    if (!CheckSaveSlot(slot, reason)) {
        LogPrintf("Error: saved game %.*s could not be read: %s\n", static_cast<int>(slot.size()),
                  slot.data(), reason.c_str());
        return false;
    }
    SetAsideForeignCurrentFolder();
    // The slot's files are copied whole beside their places first; only
    // then is the running game's folder replaced, a rename per file. A copy
    // that fails leaves the running game as it was; a crash leaves whole
    // files under their names and temporaries that the next start removes.
    std::vector<std::string> placed;
    if (!StageSlotFiles(slot, placed)) {
        LogPrintf("Error: saved game %.*s could not be copied into %s\n", static_cast<int>(slot.size()),
                  slot.data(), kCurrentDirectory);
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
