#include "ui/menus/waiting_screens.h"

#include "core/variable.h"
#include "runtime/engine.h"
#include "world/button_protocol.h"

namespace {

void CloseOverlay() {
    if (CProcess* const ui = g_engine->FindProcess("ui"))
        ui->GetVariable("overlay")->SetBool(false);
    g_engine->AddProcess("overlay", new CProcess);
}

} // namespace

void CLoadScreen::Update() { CloseOverlay(); }
void CMoviesScreen::Update() { CloseOverlay(); }

bool CGameMenuScreen::Load() {
    ResetMenuButtons();
    if (CProcess* const ui = g_engine ? g_engine->FindProcess("ui") : nullptr)
        ui->GetVariable("overlay")->SetBool(false);
    return true;
}
