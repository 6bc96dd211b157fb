// The inventory screen's reactions to what the navigation reports in a
// tick: tooltips and the cursor's look on hover, the stats panel's raises
// on activation, and the clicks and right clicks on the inventory slots
// (handed to the HUD's own slot rule), the equipment slots and the trash.
#include "core/entities/entity.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "runtime/screens/cursor_process.h"
#include "runtime/screens/text_process.h"
#include "runtime/screens/ui_navigation.h"
#include "ui/game/hud/game_ui.h"
#include "ui/game/hud/inventory_rules.h"
#include "ui/game/inventory/inventory_screen_parts.h"
#include "ui/game/inventory/stats_panel.h"
#include "ui/kit/game_globals.h"
#include "ui/kit/standard_screens.h"
#include "world/items/item_slots.h"
#include "world/level/level.h"

#include <charconv>
#include <string>

namespace {

// The cursor's look over an empty slot (CCursorProcess::SetCursorMode).
constexpr int kLookPlain = 0;

// Returns the small text set to opaque white for a tooltip. It is null when there is no engine or
// no small text, and the callers then print nothing.
CTextProcess* TooltipText() {
    CTextProcess* const text = g_engine ? g_engine->GetSmallText() : nullptr;
    if (text) {
        text->SetAlpha(1.0f);
        text->SetColour(1.0f, 1.0f, 1.0f);
    }
    return text;
}

// Over a filled slot whose element exists, it prints the item's name right- and bottom-aligned, 20
// units left of the slot's centre, and shows the item cursor frame. The count is added in brackets
// whenever it is not 1, so a stack of 3 reads "<name> (3)".
void HoverInventorySlot(CProcess& screen, int index) {
    const CItemSlot slot = InventorySlot(index);
    const CEntity* const element = screen.FindEntity("inventory" + FormatInt(index));
    // An empty slot or a missing element resets the cursor to the plain look, and no tooltip is
    // printed.
    if (!slot.IsFilled() || !element) {
        if (CCursorProcess* const cursor = g_engine ? g_engine->GetCursor() : nullptr)
            cursor->SetCursorMode(kLookPlain);
        return;
    }
    if (CTextProcess* const text = TooltipText()) {
        std::string label = ItemName(slot.Item());
        if (slot.Count() != 1)
            label += " (" + FormatInt(slot.Count()) + ")";
        text->SetAlignment(CTextProcess::kAlignRight | CTextProcess::kAlignBottom);
        text->PrintAt(&screen, element->GetCenterX() - 20.0f, element->GetCenterY(), label, true);
    }
    ShowItemCursorFrame();
}

// The label is the "tooltip_discard" text and a line break, then what the cursor holds. For more
// than one item it is the item name with the "cursor_count" global's text in brackets, not the
// number from Count(). For exactly one it is the name alone, and for none it is the "tooltip_none"
// text. The label is right-aligned to the trash's left edge.
void HoverTrash(CProcess& screen) {
    CTextProcess* const text = TooltipText();
    const CEntity* const trash = screen.FindEntity("trash");
    if (!text || !trash)
        return;
    const CItemSlot cursor = CursorSlot();
    std::string label = std::string(GameGlobal("tooltip_discard").GetString()) + ":\n";
    if (cursor.Count() > 1)
        label += ItemName(cursor.Item()) + " (" + GameGlobal("cursor_count").GetString() + ")";
    else if (cursor.Count() == 1)
        label += ItemName(cursor.Item());
    else
        label += GameGlobal("tooltip_none").GetString();
    text->SetAlignment(CTextProcess::kAlignRight);
    text->PrintAt(&screen, trash->GetBoundX1(), trash->GetCenterY(), label, true);
}

// Routes a hover by element name. An inventory name shows a tooltip only when it parses to a valid
// index. Equipment slots show their frame and tooltip only while nothing is being examined. Any
// other name does nothing.
void Hover(CProcess& screen, const std::string& element) {
    if (element.starts_with("inventory")) {
        if (const int index = InventorySlotIndex(element); index >= 0)
            HoverInventorySlot(screen, index);
    } else if (const CEquipSlot* const slot = FindEquipSlot(element)) {
        if (!IsExamining()) {
            ShowItemCursorFrame();
            ShowEquipTooltip(screen, *slot);
        }
    } else if (element == "trash") {
        HoverTrash(screen);
    }
}

// The trash is matched first. Inventory slots go to the HUD's slot rule with the whole event mask,
// and only when a HUD exists and the index is valid. Equipment slots react only while nothing is
// examined.
void Click(CProcess& screen, int mask, const std::string& element) {
    if (element == "trash") {
        ClickTrash();
    } else if (element.starts_with("inventory")) {
        const int index = InventorySlotIndex(element);
        if (CGameUi* const hud = FindGameUi(); hud && index >= 0)
            hud->InventoryClickSlot(index, mask);
    } else if (const CEquipSlot* const slot = FindEquipSlot(element); slot && !IsExamining()) {
        ClickEquipSlot(screen, *slot);
    }
}

// An invalid inventory name does nothing. On a valid one, items are combined when a level exists
// and both the slot and the cursor hold something. Otherwise the cursor mode toggles.
void RightClick(const std::string& element) {
    if (element.starts_with("inventory")) {
        const int index = InventorySlotIndex(element);
        if (index < 0)
            return;
        CLevel* const level = FindGameLevel();
        if (level && InventorySlot(index).Count() > 0 && CursorSlot().Count() > 0)
            level->CombineItems(index);
        else
            ToggleCursorMode();
    } else if (FindEquipSlot(element) && !IsExamining()) {
        RightClickEquipSlot();
    }
}

} // namespace

int InventorySlotIndex(std::string_view element) {
    constexpr std::string_view kBase = "inventory";
    if (!element.starts_with(kBase) || element.size() == kBase.size())
        return -1;
    int index = -1;
    const char* const end = element.data() + element.size();
    // from_chars stops at the first non-digit, so last == end rejects "inventory4x". The range
    // test rejects "inventory40" and "inventory-1", while "inventory12" gives 12.
    const auto [last, error] = std::from_chars(element.data() + kBase.size(), end, index);
    if (error != std::errc() || last != end || index < 0 || index >= kInventorySlots)
        return -1;
    return index;
}

// With no "game" screen this is false.
bool IsExamining() {
    CProcess* const level = FindScreenProcess("game");
    return level && !level->GetVariable("examine")->IsEmpty();
}

// The level creates the cursor's stack as a world item, then the count of the slot returned by
// CursorSlot is set to 0. An empty cursor or a missing level leaves everything as it is.
void ClickTrash() {
    CItemSlot cursor = CursorSlot();
    CLevel* const level = FindGameLevel();
    if (cursor.Count() <= 0 || !level)
        return;
    // A pouch put down takes the money with it: the level recounts "money"
    // and "money_index" from the inventory, so that the next payment does
    // not write a pouch back into the slot it came from.
    level->CreateWorldItem(cursor.Item(), cursor.Count());
    cursor.SetCount(0);
}

// Hover and activation run whatever the click bits are. RaiseStat comes before CheckStatPool, so
// the pool is read after the point is spent. A click excludes a secondary click in the same tick.
void HandleInventoryEvents(CProcess& screen, int mask, const std::string& element) {
    if (mask & kUiHovered)
        Hover(screen, element);
    if (mask & kUiActivated) {
        RaiseStat(element);
        CheckStatPool(screen);
    }
    if (mask & kUiWentDownByClick)
        Click(screen, mask, element);
    else if (mask & kUiSecondaryClick)
        RightClick(element);
}
