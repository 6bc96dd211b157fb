#include "ui/menus/waiting_screens.h"

#include "core/variable.h"
#include "runtime/engine.h"
#include "ui/menus/main_menu_screen.h"

namespace {

// Registering deletes the calling screen: nothing of it is touched after.
void BackToMainMenu() { g_engine->AddProcess("ui", new CMainMenuScreen); }

void CloseOverlay() {
    if (CProcess* const ui = g_engine->FindProcess("ui"))
        ui->GetVariable("overlay")->SetBool(false);
    g_engine->AddProcess("overlay", new CProcess);
}

} // namespace

void CNewGameScreen::Update() { BackToMainMenu(); }
void CLoadScreen::Update() { CloseOverlay(); }
void CMoviesScreen::Update() { CloseOverlay(); }
