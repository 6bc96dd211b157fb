// Saved games are outside input: a slot folder may hold anything. The input
// is the slot folder written as text (fuzz/slot_archive.h): the slot's
// globals.gs, its description.txt and the state files of the levels its
// globals list (ls0, ls1, ...), cut at lines holding only "%%", and any
// entries beside them that "%% KIND NAME" lines make: files, sparse files,
// folders, pipes, links and hard links, many at once under generated names,
// also beside the slot in save/ (an interrupted save's folders, a running
// game's). Beside them the slot holds what a shared slot may bring: a
// renderer, a script and a picture of its own (own.rs, own.ai, own.tga),
// and links to a renderer, a script, a picture and a folder outside the
// game's folders (link.rs, link.ai, link.tga, linked/); the save folder
// also holds a slot (save3) and a running game's folder (current) that are
// links to folders outside. A name the input made first keeps what the
// input gave it.
//
// The game starts (finishing or rolling back interrupted saves), the slot
// is loaded under the game's own HUD, played for a few ticks (its sounds
// on OpenAL's null output, fuzz/game_sound.h), shown on the
// inventory screen for a few more (its globals' items in the bar, on the
// screen and on the pointer), led round a few of the levels its
// globals list (each state it left read again), quick saved and loaded,
// saved into another slot and deleted, the linked slot is loaded and
// deleted, and the running game is deleted as at the end of a pass. None of that may create, change or delete
// a file outside save/ (the slot's globals name the level files that deletion removes; the links lead to
// outside/), nor open anything but regular files lying in data/ and save/ (fuzz/open_files.h): its globals
// and level states name renderers, scripts and the player's folder. Nor may it show a fatal box, which would
// end the game (fuzz/quiet_host.h: a slot holding more than a table of the game takes is refused as damaged),
// nor the disc prompt, which would end it or ask for ever (a file the slot names that is missing is left
// out), nor spend past the bounds of fuzz/input_budgets.h, measured here: the processor time of the start, of
// each load, save and deletion and of each tick, the bytes each of the first writes, the log each tick
// writes, and the memory of the whole input at its peak. Every scripted character of the level played runs
// within a few ticks of its last run (fuzz/fair_turns.h), and the level keeps each file it names as one
// renderer, whatever its names (fuzz/file_records.h).
//
// The target works in a folder of its own holding a copy of the sample data
// (fuzz/work_folder.h).
#include "characters/character_services.h"
#include "core/resources/resource_caches.h"
#include "fuzz/fair_turns.h"
#include "fuzz/file_records.h"
#include "fuzz/game_sound.h"
#include "fuzz/input_budgets.h"
#include "fuzz/input_parts.h"
#include "fuzz/open_files.h"
#include "fuzz/quiet_host.h"
#include "fuzz/slot_archive.h"
#include "fuzz/work_folder.h"
#include "player/player_services.h"
#include "runtime/engine.h"
#include "ui/game/hud/game_ui.h"
#include "ui/game/inventory/inventory_screen.h"
#include "world/game/game.h"
#include "world/game/game_screens.h"
#include "world/level/level_services.h"
#include "world/game/save_paths.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kSlot = "save1";
constexpr const char* kLinkedSlot = "save3";
constexpr int kTicks = 8;
// Ticks with the inventory screen open: it turns in and shows the items.
constexpr int kTicksOnInventory = 6;
// The slot's levels a player goes round, a few ticks on each.
constexpr int kLevelChanges = 3;
constexpr int kTicksOnEachLevel = 2;

// Every file and folder outside save/, with its size and time of change;
// the files that the links in save/ lead to with their bytes too.
using Snapshot = std::map<std::string, std::tuple<std::uintmax_t, fs::file_time_type, std::string>>;

Snapshot TakeSnapshot() {
    Snapshot snapshot;
    std::error_code error;
    for (fs::recursive_directory_iterator it(".", error), end; !error && it != end; it.increment(error)) {
        const std::string path = it->path().lexically_normal().string();
        if (path == "save" && it->is_directory()) {
            it.disable_recursion_pending();
            continue;
        }
        const bool regular = it->is_regular_file(error);
        std::string bytes;
        if (regular && path.starts_with("outside/")) {
            std::ifstream in(it->path(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        snapshot[path] = {regular ? it->file_size(error) : 0, it->last_write_time(error), bytes};
    }
    return snapshot;
}

// A sprite of one picture, as a renderer file.
std::string SpriteRenderer(const std::string& picture) {
    return "1 1\n\"" + picture +
           "\" 8 8 8 8 0 8 8\n0 0\n3\n1\n0 0 0 0 0 0 8 8\n1\n1 0 \"\"\n1 0 0\n0 0 0 0\n0\n";
}

// An uncompressed 1 x 1 TGA picture.
const std::string kPicture("\0\0\2\0\0\0\0\0\0\0\0\0\1\0\1\0\x18\0\x10\x20\x30", 21);

// Files outside the game's folders, which links in the save folder lead to.
void WriteOutsideFiles() {
    WriteInputPart("outside/x.rs", SpriteRenderer("data/textures/test.png"));
    WriteInputPart("outside/x.ai", "\"globals.outside = 1;\"");
    WriteInputPart("outside/x.tga", kPicture);
    WriteInputPart("outside/folder/globals.gs", "{\n ls0 \"test\"\n}\n");
    WriteInputPart("outside/folder/test.ls", "outside");
    WriteInputPart("outside/folder/forest.ls", "outside");
    WriteInputPart("outside/folder/x.rs", SpriteRenderer("data/textures/test.png"));
    WriteInputPart("outside/current/globals.gs", "{\n ls0 \"test\"\n}\n");
    WriteInputPart("outside/current/test.ls.tmp", "outside");
}

// What a shared slot may hold beside its own files. A name that the input
// already took is left to it.
void AddSharedSlotFiles() {
    const std::string slot = SlotDirectory(kSlot);
    WriteFileBelowSave(slot + "/own.rs", SpriteRenderer(slot + "/own.tga"));
    WriteFileBelowSave(slot + "/own.ai", "\"globals.own = 1;\"");
    WriteFileBelowSave(slot + "/own.tga", kPicture);
    std::error_code taken;
    fs::create_symlink("../../outside/x.rs", slot + "/link.rs", taken);
    fs::create_symlink("../../outside/x.ai", slot + "/link.ai", taken);
    fs::create_symlink("../../outside/x.tga", slot + "/link.tga", taken);
    fs::create_directory_symlink("../../outside/folder", slot + "/linked", taken);
    fs::create_directory_symlink("../outside/folder", SlotDirectory(kLinkedSlot), taken);
    fs::create_directory_symlink("../outside/current", SlotDirectory("current"), taken);
}

// The slot folder: globals, description, the listed levels' states, then
// the input's other entries and what every shared slot holds.
void WriteSlot(const SSlotArchive& archive) {
    fs::remove_all("save");
    fs::create_directories("save");
    CArchiveBudget budget;
    const std::vector<std::vector<std::string>>& own = archive.ownFiles;
    WriteFileBelowSave(SlotFilePath(kSlot, "globals.gs"), ExpandArchiveText(own[0], budget));
    if (own.size() > 1)
        WriteFileBelowSave(SlotFilePath(kSlot, "description.txt"), ExpandArchiveText(own[1], budget));
    // The list as the game reads it, however many names the block holds.
    std::map<std::string, std::string, std::less<>> globals;
    if (std::FILE* in = std::fopen(SlotFilePath(kSlot, "globals.gs").c_str(), "r")) {
        ReadVariableBlockEntries(in, [&globals](std::string_view name, std::string_view value) {
            if (name.starts_with("ls"))
                globals[std::string(name)] = value;
            return true;
        });
        std::fclose(in);
    }
    for (std::size_t i = 2; i < own.size(); ++i) {
        const auto level = globals.find("ls" + std::to_string(i - 2));
        if (level == globals.end() || !IsValidLevelName(level->second))
            break;
        WriteFileBelowSave(LevelStatePath(SlotDirectory(kSlot), level->second),
                           ExpandArchiveText(own[i], budget));
    }
    BuildArchiveEntries(archive, SlotDirectory(kSlot), budget);
    AddSharedSlotFiles();
}

// The level being played holds each file it names as one renderer.
void CheckLevelRecords(CEngine& engine) {
    if (CProcess* const level = engine.FindProcess("game"))
        CheckOneRendererPerFile(*level);
}

// Loads a slot, within the bounds of one load.
bool LoadWithinBudget(CGame& game, const char* slot) {
    const CLoadWork load;
    const bool loaded = game.LoadGame(slot);
    load.Check("a load");
    return loaded;
}

void DeleteWithinBudget(CGame& game, const char* slot) {
    const CLoadWork deletion;
    game.DeleteSaveSlot(slot);
    deletion.Check("a deletion");
}

// Ticks of the loaded game, each within the bounds of one tick, the
// level's scripted characters each in their turn.
void Play(CEngine& engine, int ticks) {
    std::optional<CFairTurns> turns;
    if (CProcess* const level = engine.FindProcess("game"))
        turns.emplace(*level);
    for (int tick = 0; tick < ticks && !engine.IsQuitting(); ++tick) {
        const CTickWork work;
        engine.UpdateProcesses();
        work.Check(engine);
        if (turns)
            turns->Check(engine.FindProcess("game"));
    }
}

// The inventory screen opened over the loaded game, as the player opens it,
// for a few ticks, each within the bounds of one tick, then closed again.
void ShowInventory(CEngine& engine) {
    engine.AddProcess("overlay", new CInventoryScreen);
    Play(engine, kTicksOnInventory);
    engine.AddProcess("overlay", new CProcess);
}

// To the next levels of the slot's list, and back to where it began: each
// level left is stored, and one visited before is read from its state
// again, within the bounds of one load.
void GoRoundLevels(CEngine& engine, CGame& game) {
    std::vector<std::string> levels = game.GetVisitedLevels();
    if (levels.size() > static_cast<std::size_t>(kLevelChanges))
        levels.resize(kLevelChanges);
    levels.push_back(game.GetVariable("currentlevel")->GetString());
    for (const std::string& level : levels) {
        if (engine.IsQuitting() || level == game.GetVariable("currentlevel")->GetString())
            continue;
        game.GetVariable("nextlevel")->SetString(level);
        const CLoadWork change;
        game.ChangeLevel();
        change.Check("a level change");
        engine.EndLoadingScreen();
        CheckLevelRecords(engine);
        Play(engine, kTicksOnEachLevel);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CFuzzFolder folder("saved_game", EFuzzData::Sample);
    const CInFuzzFolder in(folder);
    // A prompt for the disc is a finding (fuzz/quiet_host.h); were it
    // shown, the player would give up rather than be asked for ever.
    setenv("KORVA_MSGBOX", "cancel", 1);
    CQuietHost host(EFatalBoxes::Finding);
    WriteOutsideFiles();
    WriteWitnessScript();
    const Snapshot before = TakeSnapshot();
    WriteSlot(ReadSlotArchive(std::string_view(reinterpret_cast<const char*>(data), size)));
    const COpenFilesInGameFolders watch;
    const CPeakMemory memory;

    CreateResourceCaches();
    std::optional<CGameSound> sound(std::in_place);
    CLevelServices services;
    InstallPlayerServices(services);
    InstallCharacterServices(services);
    SetLevelServices(services);
    // The HUD a load registers is the game's own.
    const CGameScreens screensBefore = SetGameScreens({[]() -> CProcess* { return new CGameUi; }});
    {
        CEngine engine;
        engine.CreateProcesses();
        {
            const CLoadWork start;
            auto game = std::make_unique<CGame>();
            start.Check("the game's start");
            if (game->SaveSlotExists(kSlot) && LoadWithinBudget(*game, kSlot)) {
                // The loading screen would hold the level's ticks: the
                // loaded game plays at once.
                engine.EndLoadingScreen();
                CheckLevelRecords(engine);
                Play(engine, kTicks);
                ShowInventory(engine);
                CheckLevelRecords(engine);
                GoRoundLevels(engine, *game);
                {
                    const CLoadWork save;
                    game->SaveGame("quicksave", "fuzz");
                    save.Check("a save");
                }
                if (LoadWithinBudget(*game, "quicksave")) {
                    engine.EndLoadingScreen();
                    Play(engine, kTicksOnEachLevel);
                }
                {
                    const CLoadWork save;
                    game->SaveGame("save2", "fuzz");
                    save.Check("a save");
                }
                DeleteWithinBudget(*game, kSlot);
                DeleteWithinBudget(*game, "quicksave");
                DeleteWithinBudget(*game, "save2");
            } else {
                DeleteWithinBudget(*game, kSlot);
            }
            LoadWithinBudget(*game, kLinkedSlot);
            DeleteWithinBudget(*game, kLinkedSlot);
            const CLoadWork end;
            game.reset();
            end.Check("the game's end");
        }
        engine.DestroyProcesses();
    }
    SetGameScreens(screensBefore);
    sound.reset();
    PurgeResourceCaches();
    DestroyResourceCaches();
    CheckBudget("the memory of one input at its peak", memory.Get(), kMostPeakMemoryBytes);

    if (TakeSnapshot() != before)
        std::abort();
    return 0;
}
