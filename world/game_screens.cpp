/*
 * Keeps the game's screen factories in one file-level set and builds the game UI and credits
 * screens from them. It also drives the engine's fader, the menu buttons and the loading screen.
 */
#include "world/game_screens.h"

#include "world/button_protocol.h"

#include "core/process.h"
#include "runtime/engine.h"
#include "runtime/screens/fader_process.h"
#include "runtime/screens/loading_process.h"

namespace {

CGameScreens g_gameScreens;

// A missing factory gives a plain CGenericProcess, so the callers always get a process.
CProcess* MakeScreen(ScreenFactory factory) { return factory ? factory() : new CGenericProcess; }

} // namespace

// Returns the set it replaces so a caller can put it back.
CGameScreens SetGameScreens(const CGameScreens& screens) {
    const CGameScreens previous = g_gameScreens;
    g_gameScreens = screens;
    return previous;
}

CProcess* CreateGameUi() { return MakeScreen(g_gameScreens.gameUi); }

CProcess* CreateCreditsScreen() { return MakeScreen(g_gameScreens.credits); }

void CoverScreen(CEngine& engine) {
    if (auto* fader = engine.GetAllFader()) {
        fader->StartFade(0.0f, 1.0f);
        fader->Update();
    }
}

void ResetButtons(CEngine& engine) {
    // Does nothing when no "menubuttons" process runs.
    if (CProcess* buttons = engine.FindProcess("menubuttons"))
        ResetButtons(*buttons);
}

void SetLoadingScreenProgress(CEngine& engine, float p) {
    if (auto* loading = engine.GetLoadingScreen())
        loading->SetProgress(p);
}
