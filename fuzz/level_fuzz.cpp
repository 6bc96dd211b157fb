// Level files and saved level states are outside input: any bytes read as a
// level must enter, start, switch between day and night and be left without
// faults, opening nothing but regular files of the game's folders
// (fuzz/open_files.h), within the bounds of a load and the memory of an
// input (fuzz/input_budgets.h), and the level must give back every sound it
// held.
// The entities' renderers are the sample ones under data/ (a copy in the
// target's own folder, fuzz/work_folder.h); the sounds the level holds are
// loaded on OpenAL's null output (fuzz/game_sound.h).
#include "core/resources/resource_caches.h"
#include "core/script/script_scopes.h"
#include "core/resources/sound_cache.h"
#include "core/variables/variable.h"
#include "fuzz/game_sound.h"
#include "fuzz/input_budgets.h"
#include "fuzz/open_files.h"
#include "fuzz/quiet_host.h"
#include "fuzz/work_folder.h"
#include "tests/support/globals_only_game.h"
#include "tests/support/installed_level_services.h"
#include "characters/character_services.h"
#include "player/player_services.h"
#include "world/level/level.h"
#include "world/level/level_services.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CFuzzFolder folder("level", EFuzzData::Sample);
    const CInFuzzFolder in(folder);
    const COpenFilesInGameFolders watch;
    CQuietHost host(EFatalBoxes::Noted);
    const CPeakMemory memory;
    CreateResourceCaches();
    std::optional<CGameSound> sound(std::in_place);
    CGlobalsOnlyGame game(8192);
    const CInstalledLevelServices services;
    CVariableTable& globals = game.GetGlobals();
    for (const auto& [name, value] : {std::pair{"player_present", "1"},
                                      {"player_ai_directory", "data/scripts/"},
                                      {"camera_zoom", "400"},
                                      {"time_hour", "19"},
                                      {"time_minute", "10"},
                                      {"time_ticloop", "30"},
                                      {"spawnx", "1"},
                                      {"spawntime", "30"}})
        globals.GetVariable(name)->SetString(value);
    {
        const CLoadWork load;
        CLevel level;
        level.Load();
        std::string text(reinterpret_cast<const char*>(data), size);
        if (text.empty())
            text.push_back(' ');
        std::FILE* in = fmemopen(text.data(), text.size(), "r");
        if (level.LoadState(in))
            level.LoadEntities(in);
        std::fclose(in);
        level.SpawnPlayerAndPopulate();
        level.StartLevel();
        globals.GetVariable("time_hour")->SetInt(6);
        level.UpdateLights();
        level.StorePlayerOnLeave();
        load.Check("a level's load, start and leaving");
    }
    // Only the level held this one.
    if (const CSound* const held = g_soundCache->FindSound("data/soundfx/coins1.wav");
        held && held->GetReferenceCount() != 0)
        std::abort();
    sound.reset();
    PurgeResourceCaches();
    DestroyResourceCaches();
    CheckBudget("the memory of one input at its peak", memory.Get(), kMostPeakMemoryBytes);
    return 0;
}
