// The load screen: the slot page with its reactions, and the hand-over of
// the chosen slot to "ui".
#include "ui/menus/load_screen.h"

#include "core/entity.h"
#include "core/resource_caches.h"
#include "core/variable.h"
#include "runtime/engine.h"
#include "ui/kit/screen_protocol.h"
#include "ui/menus/game_menu_screen.h"
#include "ui/menus/slot_page.h"
#include "world/game.h"
#include "world/save_paths.h"

#include <string>

namespace {

constexpr const char* kQuickSaveText = "          Quick Save          ";

bool SelectedSlotExists(CProcess& screen) {
    const int slot = GetSelectedSlot(screen);
    return g_game && slot >= 0 && slot < kSlotCount && g_game->SaveSlotExists(SlotName(slot));
}

void React(CProcess& screen, int mask, const std::string& element) {
    CVariable& action = *screen.GetVariable("action");
    // Escape has already asked to cancel; with a slot selected it only
    // drops the selection.
    if (!action.IsEmpty() && GetSelectedSlot(screen) != -1) {
        action.Clear();
        DropSelection(screen);
        if (g_engine)
            g_engine->GetInput().SetInputLine(nullptr, 0, 0);
        PurgeResourceCaches();
    }

    if ((mask & kUiWentDown) && TurnPage(screen, element, kQuickSaveText))
        return;

    if (mask & kUiActivated) {
        if (element == "deletehighlight") {
            DeleteSelectedSlot(screen, kQuickSaveText);
            return;
        }
        if (element == "cancelhighlight") {
            action.SetString("cancelhighlight");
            return;
        }
        if (element == "okhighlight") {
            if (SelectedSlotExists(screen))
                action.SetString("okhighlight");
            return;
        }
    }

    const int row = SlotRow(element);
    if (row < 0 || !(mask & (kUiActivated | kUiDoubleOrAccept)))
        return;
    const int slot = GetSaveSeed() + row;
    if (slot == GetSelectedSlot(screen)) {
        if ((mask & kUiDoubleOrAccept) && SelectedSlotExists(screen))
            action.SetString("okhighlight");
        return;
    }
    SelectSlot(screen, slot, row);
}

void PrintRows(CProcess& screen) { PrintSlotRows(screen); }

void Perform(CProcess& screen, const std::string& action) {
    if (action == "okhighlight") {
        const std::string slot = SlotName(GetSelectedSlot(screen));
        CProcess* const ui = g_engine ? g_engine->FindProcess("ui") : nullptr;
        if (ui && IsValidSlotName(slot))
            ui->GetVariable("loadgame")->SetString(slot);
        // "ui" loads the slot on seeing the request; its overlay flag is its own.
        if (g_engine)
            g_engine->AddProcess("overlay", new CProcess);
        return;
    }
    if (action == "cancelhighlight") {
        CProcess* const ui = g_engine ? g_engine->FindProcess("ui") : nullptr;
        if (ui && ui->FindEntity("mainmenu"))
            CloseOverlay();
        else
            OpenOverlayScreen(new CGameMenuScreen, "loadgamehighlight");
        return;
    }
    CloseOverlay();
}

} // namespace

bool CLoadScreen::Load() {
    BuildSlotScreen(*this, "data/ui/overlay/load.rs", kQuickSaveText);
    return true;
}

void CLoadScreen::Update() {
    UpdateProtocolScreen(*this, {.react = React, .printLabels = PrintRows, .perform = Perform});
}

void CLoadScreen::Draw() { DrawSlotScreen(*this); }
