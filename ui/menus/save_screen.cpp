// The save screen: the load screen's slot page, the description typed on
// the engine's text line, and the save request handed to the HUD.
#include "ui/menus/save_screen.h"

#include "core/entities/entity.h"
#include "core/files/save_reads.h"
#include "core/resources/resource_caches.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "ui/kit/screen_protocol.h"
#include "ui/menus/game_menu_screen.h"
#include "ui/menus/slot_page.h"
#include "world/game/game.h"
#include "world/game/save_paths.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr const char* kQuickSaveText = "        Quick Save        ";
constexpr const char* kQuickSaveDescription = "Quick Save";
// The text line holds 31 characters and its terminator.
constexpr int kDescriptionCapacity = 32;

// The description's own text is the buffer the engine edits in place. The
// variable lives in the screen's table as long as the screen does, and the
// screen detaches the line on every way out (and when it is deleted).
char* DescriptionBuffer(CProcess& screen) { return screen.GetVariable("savedescription")->GetEditBuffer(); }

bool LineIsOurs(CProcess& screen) {
    const CVariable* const description = screen.FindVariable("savedescription");
    return g_engine && description && g_engine->GetInput().GetInputLine() == description->GetString();
}

void DetachLine() {
    if (g_engine)
        g_engine->GetInput().SetInputLine(nullptr, 0, 0);
}

void AttachLine(CProcess& screen) {
    if (!g_engine)
        return;
    char* const buffer = DescriptionBuffer(screen);
    const int length = static_cast<int>(std::strlen(buffer));
    // A longer description read from the slot is shown whole.
    g_engine->GetInput().SetInputLine(buffer, kDescriptionCapacity, std::min(length, kDescriptionCapacity),
                                      CVariable::kTextSize);
}

// What a description may hold when it is stored: one line of printable
// characters. A line break would split the slot's description file.
std::string StoredDescription(std::string_view typed) {
    std::string kept;
    for (const char c : typed)
        if (static_cast<unsigned char>(c) >= 32 && c != 127)
            kept += c;
    return kept;
}

// The slot and its description to "ui"; the HUD saves once the overlay
// has closed.
void HandOverRequest(CProcess& screen) {
    const int slot = GetSelectedSlot(screen);
    const std::string name = SlotName(slot);
    CProcess* const ui = g_engine ? g_engine->FindProcess("ui") : nullptr;
    if (!ui || slot < 0 || slot >= kSlotCount || !IsValidSlotName(name))
        return;
    const std::string description =
        slot == 0 ? kQuickSaveDescription
                  : StoredDescription(screen.GetVariable("savedescription")->GetString());
    ui->GetVariable("savegame")->SetString(name);
    ui->GetVariable("savegamedescription")->SetString(description);
}

void Confirm(CProcess& screen) {
    DetachLine();
    HandOverRequest(screen);
    screen.GetVariable("action")->SetString("okhighlight");
}

void React(CProcess& screen, int mask, const std::string& element) {
    CVariable& action = *screen.GetVariable("action");
    // Escape has already asked to cancel; with a slot selected it only
    // drops the selection.
    if (!action.IsEmpty() && GetSelectedSlot(screen) != -1) {
        action.Clear();
        DropSelection(screen);
        DetachLine();
        PurgeResourceCaches();
    }

    if (mask & kUiWentDown) {
        if (TurnPage(screen, element, kQuickSaveText)) {
            DetachLine();
            return;
        }
    }

    if (mask & kUiActivated) {
        if (element == "deletehighlight") {
            DeleteSelectedSlot(screen, kQuickSaveText);
            DetachLine();
            return;
        }
        if (element == "cancelhighlight") {
            DetachLine();
            action.SetString("cancelhighlight");
            return;
        }
        if (element == "okhighlight") {
            // Ok with nothing selected leaves as cancel does.
            if (GetSelectedSlot(screen) == -1) {
                DetachLine();
                action.SetString("cancelhighlight");
            } else {
                Confirm(screen);
            }
            return;
        }
    }

    const int row = SlotRow(element);
    if (row < 0 || !(mask & (kUiActivated | kUiDoubleOrAccept)))
        return;
    const int selected = GetSelectedSlot(screen);
    // Enter typed at the end of a description confirms the slot being
    // described, wherever the arrow keys have moved the focus.
    const bool enter = g_engine && g_engine->GetInput().TakeEnterKey();
    const int slot = enter && selected != -1 ? selected : GetSaveSeed() + row;
    if (slot == selected) {
        if (mask & kUiDoubleOrAccept)
            Confirm(screen);
    } else {
        SelectSlot(screen, slot, row);
        if (slot != 0 && g_game) {
            screen.GetVariable("savedescription")
                ->SetString(FirstLine(g_game->ReadSaveDescription(SlotName(slot))));
            AttachLine(screen);
        }
    }
    FillSlotLines(screen, kQuickSaveText);
}

void PrintRows(CProcess& screen) {
    const int caret = g_engine ? g_engine->GetInput().GetInputCursor() : -1;
    PrintSlotRows(screen, {screen.GetVariable("savedescription")->GetString(), caret});
}

void Perform(CProcess&, const std::string& action) {
    if (action == "okhighlight")
        CloseOverlay();
    else if (action == "cancelhighlight")
        OpenOverlayScreen(new CGameMenuScreen);
    else
        CloseOverlay();
}

} // namespace

CSaveScreen::~CSaveScreen() {
    if (LineIsOurs(*this))
        DetachLine();
    EndPreviewReads();
}

bool CSaveScreen::Load() {
    BuildSlotScreen(*this, "data/ui/overlay/save.rs", kQuickSaveText);
    return true;
}

void CSaveScreen::Update() {
    // The console key drops the selection in every tick, whatever the
    // screen is doing; the preview stays.
    if (g_engine && g_engine->GetInput().WasReleased(kActionConsole)) {
        GetVariable("saveid")->SetInt(-1);
        if (LineIsOurs(*this))
            DetachLine();
        if (CEntity* const border = FindEntity("slotborder"))
            border->SetVisible(false);
    }
    // Leaving, on any word: the line lets go of the description.
    if (!GetVariable("action")->IsEmpty() && LineIsOurs(*this))
        DetachLine();
    UpdateProtocolScreen(*this, {.react = React, .printLabels = PrintRows, .perform = Perform});
}

void CSaveScreen::Draw() { DrawSlotScreen(*this); }
