#include "ui/menus/front_end_links.h"

#include "runtime/engine.h"
#include "world/game/game.h"
#include "ui/menus/credits_screen.h"
#include "ui/menus/load_screen.h"
#include "ui/menus/movies_screen.h"
#include "ui/menus/new_game_screen.h"
#include "ui/menus/options_screen.h"

void OpenNewGameScreen() { g_engine->AddProcess("ui", new CNewGameScreen); }
void OpenCreditsScreen() { g_engine->AddProcess("ui", new CCreditsScreen); }
void OpenLoadScreen() { g_engine->AddProcess("overlay", new CLoadScreen); }
void OpenOptionsScreen() { g_engine->AddProcess("overlay", new COptionsScreen); }
void OpenMoviesScreen() { g_engine->AddProcess("overlay", new CMoviesScreen); }

// The game object exists for the whole of every pass; without it (screens
// run on their own) there is nothing to load or start.
bool SaveSlotExists(const char* slot) { return g_game && g_game->SaveSlotExists(slot); }

void LoadSavedGame(const char* slot) {
    if (g_game)
        g_game->LoadGame(slot);
}

void StartNewGame() {
    if (g_game)
        g_game->NewGame();
}
