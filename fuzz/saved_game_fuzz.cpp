// Saved games are outside input: a slot folder may hold anything. The input
// is cut into files at lines holding only "%%": the slot's globals.gs, its
// description.txt, then the state files of the levels its globals list
// (ls0, ls1, ...). The slot is loaded, played for a few ticks, saved into
// another slot and deleted, and the running game is deleted as at the end of
// a pass. None of that may create, change or delete a file outside save/
// (the slot's globals name the level files that deletion removes), nor open
// anything but regular files of data/ and save/ (fuzz/open_files.h): its
// globals and level states name renderers and the player's folder.
//
// The target works in a folder of its own holding a copy of the sample data
// (fuzz/work_folder.h).
#include "characters/character_services.h"
#include "core/resource_caches.h"
#include "fuzz/input_parts.h"
#include "fuzz/open_files.h"
#include "fuzz/quiet_host.h"
#include "fuzz/work_folder.h"
#include "player/player_services.h"
#include "runtime/engine.h"
#include "world/game/game.h"
#include "world/level/level_services.h"
#include "world/game/save_paths.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kSlot = "save1";
constexpr int kTicks = 5;

// Every file and folder outside save/, with its size and time of change.
using Snapshot = std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>>;

Snapshot TakeSnapshot() {
    Snapshot snapshot;
    std::error_code error;
    for (fs::recursive_directory_iterator it(".", error), end; !error && it != end; it.increment(error)) {
        const std::string path = it->path().lexically_normal().string();
        if (path == "save" && it->is_directory()) {
            it.disable_recursion_pending();
            continue;
        }
        const std::uintmax_t size = it->is_regular_file(error) ? it->file_size(error) : 0;
        snapshot[path] = {size, it->last_write_time(error)};
    }
    return snapshot;
}

// The slot folder: globals, description, then the listed levels' states.
void WriteSlot(const std::vector<std::string>& files) {
    fs::remove_all("save");
    fs::create_directories("save/current");
    WriteInputPart(SlotFilePath(kSlot, "globals.gs"), files[0]);
    if (files.size() > 1)
        WriteInputPart(SlotFilePath(kSlot, "description.txt"), files[1]);
    CVariableTable globals(CGame::kGlobalsCapacity);
    if (std::FILE* in = std::fopen(SlotFilePath(kSlot, "globals.gs").c_str(), "r")) {
        globals.ReadVariableBlock(in);
        std::fclose(in);
    }
    for (std::size_t i = 2; i < files.size(); ++i) {
        const CVariable* const level = globals.FindVariable("ls", static_cast<int>(i - 2));
        if (!level || !IsValidLevelName(level->GetString()))
            break;
        WriteInputPart(LevelStatePath(SlotDirectory(kSlot), level->GetString()), files[i]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CFuzzFolder folder("saved_game", EFuzzData::Sample);
    const CInFuzzFolder in(folder);
    // A data file that does not open asks the player, who gives up: the run
    // ends instead of asking again for ever.
    setenv("KORVA_MSGBOX", "cancel", 1);
    CQuietHost host;
    const Snapshot before = TakeSnapshot();
    WriteSlot(SplitInputParts(std::string(reinterpret_cast<const char*>(data), size)));
    const COpenFilesInGameFolders watch;

    CreateResourceCaches();
    CLevelServices services;
    InstallPlayerServices(services);
    InstallCharacterServices(services);
    SetLevelServices(services);
    {
        CEngine engine;
        engine.CreateProcesses();
        {
            CGame game;
            if (game.SaveSlotExists(kSlot) && game.LoadGame(kSlot)) {
                // The loading screen would hold the level's ticks: the
                // loaded game plays at once.
                engine.EndLoadingScreen();
                for (int tick = 0; tick < kTicks && !engine.IsQuitting(); ++tick)
                    engine.UpdateProcesses();
                game.SaveGame("save2", "fuzz");
                game.DeleteSaveSlot(kSlot);
                game.DeleteSaveSlot("save2");
            }
        }
        engine.DestroyProcesses();
    }
    PurgeResourceCaches();
    DestroyResourceCaches();

    if (TakeSnapshot() != before)
        std::abort();
    return 0;
}
