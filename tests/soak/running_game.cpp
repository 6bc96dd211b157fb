/*
 * Reads the running game's state: the "game" process as a level, whether the loading screen shows,
 * and the game's "currentlevel" variable.
 */
#include "tests/soak/running_game.h"

#include "runtime/engine.h"
#include "runtime/screens/loading_process.h"
#include "ui/game/hud/game_ui.h"
#include "world/game/game.h"
#include "world/level/level.h"

CLevel* RunningLevel(CEngine& engine) {
    // Without the game UI, a "game" process does not count as a running level.
    if (!FindGameUi())
        return nullptr;
    return dynamic_cast<CLevel*>(engine.FindProcess("game"));
}

bool Loading(CEngine& engine) {
    CLoadingProcess* const loading = engine.GetLoadingScreen();
    return loading && loading->IsVisible();
}

std::string CurrentLevel() { return g_game ? g_game->GetVariable("currentlevel")->GetString() : ""; }
