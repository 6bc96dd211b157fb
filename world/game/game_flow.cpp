// The start and the end of a game: a new game from the starting globals
// with the chosen gender's start values, and the end (won or dead) with the
// character file of a won game, after which the globals start afresh.
#include "world/game/game.h"

#include "core/files/files.h"
#include "core/files/link_free_names.h"
#include "core/variables/numbers.h"
#include "core/resources/resource_caches.h"
#include "runtime/engine.h"
#include "runtime/screens/fader_process.h"
#include "runtime/graphics/resolutions.h"
#include "runtime/screens/standard_processes.h"
#include "world/game/game_screens.h"
#include "world/level/level.h"
#include "world/level/level_services.h"
#include "world/game/save_paths.h"
#include "world/game/slot_swap.h"

#include <array>

namespace {

// Per gender g, the start value "<from>_g" becomes the global <to>.
struct StartValue {
    const char* from;
    const char* to;
};
constexpr std::array<StartValue, 8> kStartValues = {{
    {"startlevel_", "currentlevel"},
    {"directory_", "player_directory"},
    {"directory_cs_", "player_cs_directory"},
    {"directory_ai_", "player_ai_directory"},
    {"textureid_", "player_textureid"},
    {"name_", "player_name"},
    {"spawnx_", "spawnx"},
    {"starttime_", "time_hour"},
}};

// Character files of one name are numbered from 1; this many are looked at.
constexpr int kMostCharacterFiles = 100000;

} // namespace

void CGame::NewGame() {
    CEngine& engine = Engine();
    if (!FreeCurrentFolder())
        return;
    TakeOrigin(EOrigin::kGameData);
    GetVariable("music")->SetString("-");
    SetAsideForeignCurrentFolder();
    DeleteSaveSlot(kCurrentSlot);
    MakeFolders(kCurrentDirectory);
    WriteGlobals(kCurrentGlobals);

    const std::string gender =
        std::string_view(GetVariable("player_gender")->GetString()) == "male" ? "male" : "female";
    for (const StartValue& value : kStartValues)
        GetVariable(value.to)->SetString(GetVariable(std::string(value.from) + gender)->GetString());
    GetVariable("player_gender")->SetString(gender);
    LoadJournal();

    const int resolution = engine.GetSettings().GetDisplayResolution();
    if (resolution >= 0 && resolution < kResolutionCount)
        GetVariable("camera_zoom")->SetInt(g_resolutionWidths[resolution] / 2);
    engine.AddProcess("ui", CreateGameUi());

    CLevel* const level = LoadLevel();
    if (!level || engine.IsQuitting())
        return;
    level->SpawnPlayerAndPopulate();
    level->StartLevel();
    LevelServices().RestorePlayerMaxima(*level);

    PurgeResourceCaches();
    ResetButtons(engine);
    SetLoadingScreenProgress(engine, g_loadProgress);
}

std::string CGame::ChooseCharacterFile() {
    const std::string stem = CharacterFileStem(GetVariable("player_name")->GetString());
    for (int n = 1; n <= kMostCharacterFiles; ++n) {
        std::string path = std::string(kCharactersDirectory) + "/" + stem + FormatInt(n) + ".korva";
        // Whatever stands at a name takes it: a link there is not a free
        // name to write through.
        if (LookAtName(path) == ENameKind::kNone)
            return path;
    }
    return {};
}

void CGame::WinGame() {
    CEngine& engine = Engine();
    if (auto* fader = engine.GetUiFader())
        fader->SetColour(0.0f, 0.0f, 0.0f);
    engine.AddProcess("game", new CProcess);

    if (GetVariable("wingame")->IsTrue()) {
        engine.AddProcess("ui", CreateCreditsScreen());
        // A link standing for the folder is not followed: no file is
        // written then, and the credits name none.
        const std::string path = MakeFolders(kCharactersDirectory) ? ChooseCharacterFile() : std::string();
        // "x": an existing character file is never overwritten.
        if (!path.empty())
            if (UniqueFile file = OpenFile(path, "wx"))
                WriteVariableBlock(file.get());
        if (CProcess* const credits = engine.FindProcess("ui")) {
            credits->GetVariable("endsave")->SetString(path);
            credits->GetVariable("endscore")->SetString(GetVariable("score_current")->GetString());
            credits->GetVariable("endscoremax")->SetString(GetVariable("score_max")->GetString());
            const int minutes = TruncateToInt(GetVariable("Total_Playing_Time")->GetFloat()) / 60;
            credits->GetVariable("endhour")->SetInt(minutes / 60);
            credits->GetVariable("endminute")->SetInt(minutes % 60);
        }
    } else {
        engine.AddProcess("ui", CreateMainMenuScreen());
    }
    engine.AddProcess("overlay", new CProcess);

    DeleteSaveSlot(kCurrentSlot);
    TakeOrigin(EOrigin::kGameData);
    ClearVariables();
    ReadStartingGlobals();
    PurgeResourceCaches();
}
