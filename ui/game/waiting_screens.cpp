#include "ui/game/waiting_screens.h"

#include "core/variable.h"
#include "runtime/engine.h"
#include "world/button_protocol.h"

// Without entities the bar replaces it by the status overlay in the same
// tick.
bool CWaitingOverlayScreen::Load() {
    ResetMenuButtons();
    if (CProcess* const ui = g_engine ? g_engine->FindProcess("ui") : nullptr)
        ui->GetVariable("overlay")->SetBool(false);
    return true;
}
