// The load screen: the slot page with its reactions, and the hand-over of
// the chosen slot to "ui". A slot chosen for loading is read whole first:
// one whose files are cut short or damaged is refused on the screen's
// message line, below its buttons, and the screen stays open.
#include "ui/menus/load_screen.h"

#include "core/entities/entity.h"
#include "core/files/save_reads.h"
#include "core/resources/resource_caches.h"
#include "core/variables/variable.h"
#include "core/services.h"
#include "runtime/engine.h"
#include "runtime/screens/text_process.h"
#include "ui/kit/screen_protocol.h"
#include "ui/menus/game_menu_screen.h"
#include "ui/menus/slot_page.h"
#include "world/game/game.h"
#include "world/game/save_paths.h"

#include <string>

namespace {

constexpr const char* kQuickSaveText = "          Quick Save          ";

// The message line: how long it shows, and where (centred under the rows,
// between the bottom row of buttons and the panel's lower edge).
constexpr int kMessageTicks = 180;
constexpr float kMessageX = 667.0f;
constexpr float kMessageY = -690.0f;

bool SelectedSlotExists(CProcess& screen) {
    const int slot = GetSelectedSlot(screen);
    return g_game && slot >= 0 && slot < kSlotCount && g_game->SaveSlotExists(SlotName(slot));
}

// Asks to load the selected slot when it reads whole; otherwise says so.
void ChooseSelectedSlot(CProcess& screen) {
    const std::string slot = SlotName(GetSelectedSlot(screen));
    std::string reason;
    if (g_game && !g_game->CheckSaveSlot(slot, reason)) {
        LogPrintf("Error: saved game %s could not be read: %s\n", slot.c_str(), reason.c_str());
        screen.GetVariable("messagecount")->SetInt(kMessageTicks);
        return;
    }
    screen.GetVariable("action")->SetString("okhighlight");
}

void PrintMessage(CProcess& screen) {
    CVariable& count = *screen.GetVariable("messagecount");
    if (count.GetInt() <= 0)
        return;
    count.SetInt(count.GetInt() - 1);
    auto* const text = g_engine ? dynamic_cast<CTextProcess*>(g_engine->FindProcess("smalltext")) : nullptr;
    if (!text)
        return;
    const std::string message = GetMenuText("msg_loaddamaged");
    text->SetAlpha(1.0f);
    text->SetAlignment(0);
    // Dark ink on the pale panel, over a light edge, as the screens' labels.
    text->SetColour(1.0f, 0.96f, 0.84f);
    text->PrintAt(&screen, kMessageX + 1.0f, kMessageY - 1.0f, message);
    text->SetColour(0.4f, 0.0f, 0.0f);
    text->PrintAt(&screen, kMessageX, kMessageY, message);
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
                ChooseSelectedSlot(screen);
            return;
        }
    }

    const int row = SlotRow(element);
    if (row < 0 || !(mask & (kUiActivated | kUiDoubleOrAccept)))
        return;
    const int slot = GetSaveSeed() + row;
    if (slot == GetSelectedSlot(screen)) {
        if ((mask & kUiDoubleOrAccept) && SelectedSlotExists(screen))
            ChooseSelectedSlot(screen);
        return;
    }
    SelectSlot(screen, slot, row);
}

void PrintRows(CProcess& screen) {
    PrintSlotRows(screen);
    PrintMessage(screen);
}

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

CLoadScreen::~CLoadScreen() { EndPreviewReads(); }

bool CLoadScreen::Load() {
    BuildSlotScreen(*this, "data/ui/overlay/load.rs", kQuickSaveText);
    return true;
}

void CLoadScreen::Update() {
    UpdateProtocolScreen(*this, {.react = React, .printLabels = PrintRows, .perform = Perform});
}

void CLoadScreen::Draw() { DrawSlotScreen(*this); }
