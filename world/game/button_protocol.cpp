/*
 * Resets and reads the bar's protocol variables. ResetButtons re-enables the bar, clears both
 * highlights and marks the choice as done, while DisableButtons clears only "enabled". The Menu
 * forms look up the engine's "menubuttons" process and do nothing when there is no engine or no
 * such process.
 */
#include "world/game/button_protocol.h"

#include "core/entities/process.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"

void ResetButtons(CProcess& bar) {
    bar.GetVariable("enabled")->SetBool(true);
    bar.GetVariable("button")->SetString("");
    bar.GetVariable("buttonlast")->SetString("");
    bar.GetVariable("buttonexecuted")->SetBool(true);
}

void DisableButtons(CProcess& bar) { bar.GetVariable("enabled")->SetBool(false); }

std::string GetButton(CProcess& bar) { return bar.GetVariable("button")->GetString(); }

std::string GetButtonLast(CProcess& bar) { return bar.GetVariable("buttonlast")->GetString(); }

void ResetMenuButtons() {
    if (CProcess* const bar = g_engine ? g_engine->FindProcess("menubuttons") : nullptr)
        ResetButtons(*bar);
}

void DisableMenuButtons() {
    if (CProcess* const bar = g_engine ? g_engine->FindProcess("menubuttons") : nullptr)
        DisableButtons(*bar);
}
