// The slot page of the load and save screens: building, the row texts, the
// selection with its preview, paging, deleting, printing and drawing.
#include "ui/menus/slot_page.h"

#include "core/entities/entity.h"
#include "core/entities/process.h"
#include "core/files/save_reads.h"
#include "core/resources/resource_caches.h"
#include "core/services.h"
#include "core/variables/list.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "runtime/screens/text_process.h"
#include "ui/kit/screen_protocol.h"
#include "world/game/game.h"
#include "world/game/save_paths.h"

namespace {

// All slot page elements share one x. Rows run down from -350 in steps of 30, so row 2 sits at
// -410, above the bottom button row at -625.
constexpr float kX = 992.0f;
constexpr float kBottomRowY = -625.0f;
constexpr float kFirstRowY = -350.0f;
constexpr float kRowSpacing = 30.0f;
// One page turn moves the seed by a full page of rows. GetSaveSeed accepts only multiples of this
// step.
constexpr int kPageStep = kSlotRows;

// The preview shown when nothing is selected, the slot is empty, or the slot's own preview was
// refused.
constexpr const char* kEmptyPreview = "data/ui/overlay/saveempty.rs";
constexpr const char* kEmptySlotText = "          -- empty --          ";

// Rows register with these: the accept keys act on the focused row, and
// the navigation leaves the row's alpha alone so that all nine show.
constexpr int kRowFlags = kUiKeepsFocus | kUiOwnAlpha;

// RowY(0) is -350 and RowY(3) is -350 - 90 = -440.
float RowY(int row) { return kFirstRowY - kRowSpacing * static_cast<float>(row); }

// Builds "slot" plus the row number, so row 3 is "slot3". SlotRow reads such a name back into its
// row.
std::string RowName(int row) { return "slot" + FormatInt(row); }

// False with no game or a slot outside 0..kSlotCount-1, so callers may pass any seed plus row.
bool SlotExists(int slot) {
    return g_game && slot >= 0 && slot < kSlotCount && g_game->SaveSlotExists(SlotName(slot));
}

// PrintSlotRows prints nothing when this is null.
CTextProcess* SmallText() { return g_engine ? g_engine->GetSmallText() : nullptr; }

// Each row gets a dark background entity, is registered as focusable with kRowFlags, and is linked
// up to the row above; row 0 gets no up link. Down goes to the next row, and from the last row to
// the page-right button.
void AddRows(CProcess& screen) {
    for (int row = 0; row < kSlotRows; ++row) {
        const std::string name = RowName(row);
        if (CEntity* const back =
                AddScreenElement(screen, name, "data/ui/overlay/slotback.rs", kX, RowY(row)))
            back->SetColor(0.2f, 0.2f, 0.2f);
        RegisterElement(screen, name, kRowFlags);
        if (row > 0)
            SetUpElement(screen, name, RowName(row - 1));
        SetDownElement(screen, name, row + 1 < kSlotRows ? RowName(row + 1) : "pagerighthighlight");
    }
}

// The bottom row, left to right, is delete, page left, page right, cancel and ok, all on one line.
// Every one of them goes up to the last slot row. Left and right chain the neighbours without
// wrapping: delete has no left link and ok has no right link.
void AddBottomRow(CProcess& screen) {
    const std::string lastRow = RowName(kSlotRows - 1);
    AddScreenChoice(screen, "delete", "data/ui/overlay/smallbutton1.rs", kX, kBottomRowY);
    SetUpElement(screen, "deletehighlight", lastRow);
    SetRightElement(screen, "deletehighlight", "pagelefthighlight");
    AddScreenChoice(screen, "pageleft", "data/ui/overlay/pageleft.rs", kX, kBottomRowY);
    SetUpElement(screen, "pagelefthighlight", lastRow);
    SetLeftElement(screen, "pagelefthighlight", "deletehighlight");
    SetRightElement(screen, "pagelefthighlight", "pagerighthighlight");
    AddScreenChoice(screen, "pageright", "data/ui/overlay/pageright.rs", kX, kBottomRowY);
    SetUpElement(screen, "pagerighthighlight", lastRow);
    SetLeftElement(screen, "pagerighthighlight", "pagelefthighlight");
    SetRightElement(screen, "pagerighthighlight", "cancelhighlight");
    AddScreenChoice(screen, "cancel", "data/ui/overlay/cancel.rs", kX, kBottomRowY);
    SetUpElement(screen, "cancelhighlight", lastRow);
    SetLeftElement(screen, "cancelhighlight", "pagerighthighlight");
    SetRightElement(screen, "cancelhighlight", "okhighlight");
    AddScreenChoice(screen, "ok", "data/ui/overlay/ok.rs", kX, kBottomRowY);
    SetUpElement(screen, "okhighlight", lastRow);
    SetLeftElement(screen, "okhighlight", "cancelhighlight");
}

} // namespace

// Slot 0 is "quicksave" and any other slot is "save" plus its number, so slot 12 is "save12".
std::string SlotName(int slot) { return slot == 0 ? "quicksave" : "save" + FormatInt(slot); }

// The page is kept in the engine's "saveseed", so it survives from one opening of the screen to
// the next and is shared by the load and save screens. A missing, negative, too large or
// misaligned value reads as 0, the first page.
int GetSaveSeed() {
    const CVariable* const seed = g_engine ? g_engine->FindVariable("saveseed") : nullptr;
    const int value = seed ? seed->GetInt() : 0;
    return value >= 0 && value <= kLastPageSeed && value % kPageStep == 0 ? value : 0;
}

void SetSaveSeed(int seed) {
    if (g_engine)
        g_engine->GetVariable("saveseed")->SetInt(seed);
}

// -1 means no selection. BuildSlotScreen and DropSelection set it, and SelectSlot replaces it.
int GetSelectedSlot(CProcess& screen) { return screen.GetVariable("saveid")->GetInt(); }

// Builds the panel, title, post, preview, rows, a hidden selection border and the bottom row. It
// then starts the entrance, clears "action", selects nothing, focuses the first row and fills the
// row texts. Cached resources are purged last.
void BuildSlotScreen(CProcess& screen, std::string_view title, std::string_view quickSaveText) {
    PlaceScreen(screen);
    AddScreenElement(screen, "panel", "data/ui/overlay/panel.rs", kX, 0.0f);
    AddScreenElement(screen, "title", title, kX, -64.0f);
    AddScreenElement(screen, "post", "data/ui/overlay/post.rs", kX, 0.0f);
    AddScreenElement(screen, "screenshot", kEmptyPreview, kX, -245.0f);
    AddRows(screen);
    if (CEntity* const border =
            AddScreenElement(screen, "slotborder", "data/ui/overlay/slotborder.rs", kX, kFirstRowY))
        border->SetVisible(false);
    AddBottomRow(screen);

    StartEntrance(screen, true);
    screen.GetVariable("action")->Clear();
    screen.GetVariable("saveid")->SetInt(-1);
    SetFocus(screen, RowName(0));
    FillSlotLines(screen, quickSaveText);
    PurgeResourceCaches();
}

// Row r shows slot seed + r, so the quick save text can appear only on the first page. A
// description of several lines shows only its first line.
void FillSlotLines(CProcess& screen, std::string_view quickSaveText) {
    const int seed = GetSaveSeed();
    for (int row = 0; row < kSlotRows; ++row) {
        const int slot = seed + row;
        std::string text;
        if (slot == 0)
            text = quickSaveText;
        else if (SlotExists(slot))
            text = FirstLine(g_game->ReadSaveDescription(SlotName(slot)));
        else
            text = kEmptySlotText;
        screen.GetVariable("line", row)->SetString(text);
    }
}

// Undoes SelectSlot. It ends the preview reads, clears "saveid", hides the border and restores the
// empty preview picture.
void DropSelection(CProcess& screen) {
    EndPreviewReads();
    screen.GetVariable("saveid")->SetInt(-1);
    if (CEntity* const border = screen.FindEntity("slotborder"))
        border->SetVisible(false);
    if (CEntity* const preview = screen.FindEntity("screenshot"))
        preview->SetOwnRenderer(kEmptyPreview);
}

// Records the slot, moves the border onto the row and loads the preview. An empty slot ends any
// preview reads and shows the empty picture instead.
void SelectSlot(CProcess& screen, int slot, int row) {
    screen.GetVariable("saveid")->SetInt(slot);
    if (CEntity* const border = screen.FindEntity("slotborder")) {
        border->SetVisible(true);
        border->SetPosition(kX, RowY(row), 0.0f);
    }
    CEntity* const preview = screen.FindEntity("screenshot");
    if (!preview)
        return;
    if (!SlotExists(slot)) {
        EndPreviewReads();
        preview->SetOwnRenderer(kEmptyPreview);
        return;
    }
    // Each preview reads its files within an account of its own, which
    // stands while it is shown.
    StartPreviewReads(SlotDirectory(SlotName(slot)));
    // The preview is a slot's file, which anyone may have made: one that
    // names more pictures or sounds than the caches hold beside the rest is
    // left out, and what it took goes.
    const std::string renderer = "save/" + SlotName(slot) + "/screenshot.rs";
    // The refusal count is read just before and just after the one SetRenderer call. Any rise
    // therefore comes from loading this preview, which is then replaced by the empty picture and
    // its cached resources purged.
    const std::uint64_t refusals = CList::GetRefusals();
    preview->SetRenderer(renderer);
    if (CList::GetRefusals() != refusals) {
        LogPrintf("The preview %s is left out: it names more than the caches hold\n", renderer.c_str());
        preview->SetOwnRenderer(kEmptyPreview);
        PurgeResourceCaches();
    }
}

// "slot4" gives 4. "slotborder" gives -1: its last "t" is the one in "slot", which leaves
// "border", and that is not all digits. A number at or above kSlotRows also gives -1.
int SlotRow(std::string_view element) {
    if (!element.starts_with("slot"))
        return -1;
    // The number after the last letter "t".
    const std::string_view number = element.substr(element.rfind('t') + 1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos)
        return -1;
    const int row = ParseInt(number);
    return row < kSlotRows ? row : -1;
}

// Returns false for anything but the two page buttons, so the caller can go on to its other
// checks. Left from the first page wraps to kLastPageSeed, and right from the last page wraps to
// 0. The selection is dropped because the rows now show other slots.
bool TurnPage(CProcess& screen, const std::string& element, std::string_view quickSaveText) {
    const bool left = element == "pagelefthighlight";
    if (!left && element != "pagerighthighlight")
        return false;
    if (CEntity* const button = screen.FindEntity(element))
        button->SetAlpha(0.0f); // a flash; the focus fades it back in
    const int seed = GetSaveSeed();
    if (left)
        SetSaveSeed(seed > 0 ? seed - kPageStep : kLastPageSeed);
    else
        SetSaveSeed(seed < kLastPageSeed ? seed + kPageStep : 0);
    DropSelection(screen);
    FillSlotLines(screen, quickSaveText);
    PurgeResourceCaches();
    return true;
}

// With no selection (-1) nothing is deleted, but the page is still redrawn and the button still
// flashes. The quick save, slot 0, can be deleted like any other slot.
void DeleteSelectedSlot(CProcess& screen, std::string_view quickSaveText) {
    if (CEntity* const button = screen.FindEntity("deletehighlight"))
        button->SetAlpha(0.0f);
    const int slot = GetSelectedSlot(screen);
    if (g_game && slot >= 0 && slot < kSlotCount)
        g_game->DeleteSaveSlot(SlotName(slot));
    DropSelection(screen);
    FillSlotLines(screen, quickSaveText);
    PurgeResourceCaches();
}

// The delete label and each slot number are printed twice, with a one-pixel offset between the
// light and shadow colours. Slot 0 gets no number. The selected row shows edit.text with its caret
// in place of its stored line, except for the quick save; a null edit.text leaves every row on its
// stored line.
void PrintSlotRows(CProcess& screen, const CSlotRowEdit& edit) {
    CTextProcess* const text = SmallText();
    if (!text)
        return;
    constexpr float kLight[3] = {1.0f, 0.96f, 0.84f};
    constexpr float kShadow[3] = {0.14f, 0.10f, 0.06f};
    text->SetAlpha(1.0f);

    text->SetAlignment(0);
    const std::string deleteLabel = GetMenuText("menu_delete");
    if (const CEntity* const button = screen.FindEntity("deletehighlight"); button && !deleteLabel.empty()) {
        text->SetColour(kLight[0], kLight[1], kLight[2]);
        text->PrintAt(&screen, button->GetCenterX() + 2.0f, button->GetCenterY() - 2.0f, deleteLabel);
        text->SetColour(kShadow[0], kShadow[1], kShadow[2]);
        text->PrintAt(&screen, button->GetCenterX() + 1.0f, button->GetCenterY() - 1.0f, deleteLabel);
    }

    const int seed = GetSaveSeed();
    const int selected = GetSelectedSlot(screen);
    for (int row = 0; row < kSlotRows; ++row) {
        const CEntity* const back = screen.FindEntity(RowName(row));
        if (!back)
            continue;
        const int slot = seed + row;
        const float x1 = back->GetBoundX1();
        const float cy = back->GetCenterY();
        if (slot != 0) {
            const std::string number = FormatInt(slot) + ".";
            text->SetAlignment(2);
            text->SetColour(kLight[0], kLight[1], kLight[2]);
            text->PrintAt(&screen, x1 - 11.0f, cy - 2.0f, number);
            text->SetColour(kShadow[0], kShadow[1], kShadow[2]);
            text->PrintAt(&screen, x1 - 12.0f, cy - 1.0f, number);
        }
        text->SetAlignment(1);
        text->SetColour(kLight[0], kLight[1], kLight[2]);
        if (edit.text && slot != 0 && slot == selected)
            text->PrintAt(&screen, x1 + 3.0f, cy - 1.0f, edit.text, false, edit.caret);
        else
            text->PrintAt(&screen, x1 + 3.0f, cy - 1.0f, screen.GetVariable("line", row)->GetString());
    }
}

// The names are those BuildSlotScreen created, with "slotborder" after the rows and "screenshot"
// last.
void DrawSlotScreen(CProcess& screen) {
    DrawScreenElements(screen, {"panel",
                                "title",
                                "post",
                                "deletebutton",
                                "deletehighlight",
                                "pageleftbutton",
                                "pagelefthighlight",
                                "pagerightbutton",
                                "pagerighthighlight",
                                "slot0",
                                "slot1",
                                "slot2",
                                "slot3",
                                "slot4",
                                "slot5",
                                "slot6",
                                "slot7",
                                "slot8",
                                "slotborder",
                                "okbutton",
                                "okhighlight",
                                "cancelbutton",
                                "cancelhighlight",
                                "screenshot"});
}

// Cuts at the first CR or LF. Text without a line break comes back whole, and empty text comes
// back empty.
std::string FirstLine(std::string_view text) {
    return std::string(text.substr(0, text.find_first_of("\r\n")));
}
