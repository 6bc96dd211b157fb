#include "ui/menus/front_end_links.h"

#include "runtime/engine.h"
#include "ui/menus/credits_screen.h"
#include "ui/menus/new_game_screen.h"
#include "ui/menus/options_screen.h"
#include "ui/menus/waiting_screens.h"

void OpenNewGameScreen() { g_engine->AddProcess("ui", new CNewGameScreen); }
void OpenCreditsScreen() { g_engine->AddProcess("ui", new CCreditsScreen); }
void OpenLoadScreen() { g_engine->AddProcess("overlay", new CLoadScreen); }
void OpenOptionsScreen() { g_engine->AddProcess("overlay", new COptionsScreen); }
void OpenMoviesScreen() { g_engine->AddProcess("overlay", new CMoviesScreen); }

// No saved game can be loaded and no game started until the game object
// exists.
bool SaveSlotExists(const char*) { return false; }
void LoadSavedGame(const char*) {}
void StartNewGame() {}
