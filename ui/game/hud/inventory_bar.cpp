// The inventory bar: ten slots of the HUD showing a window onto the 40
// inventory slots. The dashboard's event handler scrolls the window, shows
// a slot's tooltip, takes and puts items with the first mouse button, and
// with the second returns the cursor's item, combines two items or
// switches the cursor between the hand and the examining eye; the number
// keys eat food. The other dashboard elements have handlers of their own
// (dashboard_elements); money is the pouch's (money_pouch).
#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "runtime/screens/text_process.h"
#include "runtime/screens/ui_navigation.h"
#include "ui/game/hud/game_ui.h"
#include "ui/game/hud/inventory_rules.h"
#include "world/level/level.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char* kMoneyPouch = "money_pouch";
constexpr const char* kCoins = "coins";

// The slot holding the pouch, or -1 when "money_index" names none.
int PouchSlot() {
    const int index = VariableInt(LevelGlobals(), "money_index");
    if (index < 0 || index >= CLevel::kInventorySlots)
        return -1;
    return InventorySlot(index).Holds(kMoneyPouch) ? index : -1;
}

void SetMoneyFromSlot(int slot) {
    CVariableTable& globals = LevelGlobals();
    globals.GetVariable("money_index")->SetInt(slot);
    globals.GetVariable("money")->SetInt(InventorySlot(slot).Count());
}

// The arrows move the window by five slots; it stops at both ends.
void ScrollBar(CGameUi& hud, const std::string& element) {
    int step = 0;
    if (element == "inventoryleft")
        step = -kSeedStep;
    else if (element == "inventoryright")
        step = kSeedStep;
    else
        return;
    hud.GetVariable("scroll_flag")->SetBool(true);
    const int seed = InventoryBarSeed();
    if (seed + step < 0 || seed + step > kLastInventorySeed)
        return;
    // Gone for one tick; the navigation fades it back in.
    if (CEntity* const arrow = hud.FindEntity(element))
        arrow->FadeAlpha(0.0f, 1.0f);
    LevelGlobals().GetVariable("inventory_seed")->SetInt(seed + step);
}

void ShowSlotTooltip(CGameUi& hud, const std::string& element, int position) {
    CTextProcess* const text = g_engine ? g_engine->GetSmallText() : nullptr;
    if (text) {
        text->SetColour(1.0f, 1.0f, 0.8f);
        text->SetAlpha(1.0f);
        text->SetAlignment(CTextProcess::kAlignLeft);
    }
    const CItemSlot slot = InventorySlot(InventoryBarSeed() + position);
    if (!slot.IsFilled())
        return;
    hud.GetVariable("hover_inventory")->SetInt(position);
    const std::string name = ItemName(slot.Item());
    char label[256];
    if (slot.Count() == 1)
        std::snprintf(label, sizeof label, "%s", name.c_str());
    else
        std::snprintf(label, sizeof label, "%s (%d)", name.c_str(), slot.Count());
    if (const CEntity* const entity = hud.FindEntity(element); entity && text)
        text->PrintAt(&hud, entity->GetCenterX() + 36.0f, entity->GetCenterY(), label);
    ShowItemCursorFrame();
}

// The second mouse button went down over a HUD element.
void UseSecondButtonOn(CGameUi& hud, const std::string& element) {
    const int position = BarPosition(element);
    if (position < 0) {
        if (element.starts_with("equip") && CursorIsEmpty())
            ToggleCursorMode();
        return;
    }
    const int slot = InventoryBarSeed() + position;
    if (CursorIsEmpty() || !InventorySlot(slot).IsFilled()) {
        if (CursorIsEmpty())
            ToggleCursorMode();
        return;
    }
    // A merchant's item is paid for, the whole stack, before it is used;
    // from then on it is the player's, so nothing asks for it again.
    if (HoldsUnpaidMerchantItem(hud)) {
        const CItemSlot cursor = CursorSlot();
        const int price = hud.GetBuyPrice(cursor.Item(), cursor.Count());
        if (VariableInt(LevelGlobals(), "money") < price) {
            PlayerSays("say_lackmoney");
            return;
        }
        hud.SpendMoney(price);
        hud.GetVariable("is_item_players")->SetBool(true);
    }
    if (CLevel* const level = FindGameLevel())
        level->CombineItems(slot);
}

// The second mouse button went down away from every HUD element.
void UseSecondButtonAway(CGameUi& hud) {
    CItemSlot cursor = CursorSlot();
    if (!cursor.IsFilled()) {
        const std::string_view state = VariableText(LevelGlobals(), "state");
        if (state == "normal" || state == "astral")
            ToggleCursorMode();
        return;
    }
    const std::string item = cursor.Item();
    if (item == kCoins || item == kMoneyPouch) {
        hud.AddMoney(cursor.Count());
        cursor.SetCount(0);
        return;
    }
    // The trade panel buys it when the button comes up.
    if (HoldsUnpaidMerchantItem(hud))
        return;
    if (CLevel* const level = FindGameLevel()) {
        level->AddToInventory(item, cursor.Count());
        cursor.SetCount(0);
    }
}

} // namespace

void CGameUi::UpdateInventory(const std::string& element, int events) {
    // A window start read from a saved game is put right before anything
    // (the bar's pictures too) reads it.
    InventoryBarSeed();
    const int position = BarPosition(element);
    const bool barIsOurs = VariableText(*this, "currentui") != "container";

    if (events & kUiWentDown)
        ScrollBar(*this, element);
    if (events & kUiHovered) {
        if (position < 0)
            ShowDashboardTooltip(element);
        else if (barIsOurs)
            ShowSlotTooltip(*this, element, position);
    }
    if (events & kUiWentDownByClick) {
        // A number key that ate something is no click on its slot.
        if (position < 0)
            ClickDashboardElement(element);
        else if (barIsOurs && !VariableIsTrue(*this, "inventory_ok"))
            InventoryClickSlot(InventoryBarSeed() + position, events);
    } else if (events & kUiSecondaryClick) {
        UseSecondButtonOn(*this, element);
    } else if (g_engine && g_engine->GetInput().WasPressed(kActionSecondaryClick)) {
        UseSecondButtonAway(*this);
    }
    UpdateDashboardControls(element, events);
}

void CGameUi::InventoryClickSlot(int slot, int events) {
    if (slot < 0 || slot >= CLevel::kInventorySlots)
        return;
    CItemSlot target = InventorySlot(slot);
    CItemSlot cursor = CursorSlot();
    if (!cursor.IsFilled()) {
        if (!target.IsFilled())
            return;
        if (CursorMode() == kCursorExamine) {
            if (CLevel* const level = FindGameLevel())
                level->FillExamineScreen(target.Item());
        } else if (CursorMode() == kCursorHand) {
            TakeHandful(target);
        }
        return;
    }

    const std::string held = cursor.Item();
    // Loose coins, and a pouch while another pouch is in the inventory,
    // go into that pouch.
    if (held == kCoins || (held == kMoneyPouch && PouchSlot() >= 0 && PouchSlot() != slot)) {
        AddMoney(cursor.Count());
        cursor.SetCount(0);
        return;
    }
    if (target.Item() != held) {
        const std::string former = target.Item();
        const int formerCount = target.IsFilled() ? target.Count() : 0;
        target.SetItem(held);
        target.SetCount(cursor.Count());
        if (held == kMoneyPouch)
            SetMoneyFromSlot(slot);
        cursor.SetItem(former);
        cursor.SetCount(formerCount);
        if (CLevel* const level = FindGameLevel())
            level->RunAcquireScript(held);
        return;
    }
    if ((events & kUiDoubleByClick) && target.IsFilled()) {
        TakeHandful(target);
        return;
    }
    target.AddCount(cursor.Count());
    cursor.SetCount(0);
    if (held == kMoneyPouch)
        SetMoneyFromSlot(slot);
}

bool CGameUi::QuickUseItem() {
    if (!g_engine || g_engine->GetInput().GetInputLine())
        return false;
    int position = -1;
    for (int action = kActionSlot1; action <= kActionSlot10 && position < 0; ++action)
        if (g_engine->GetInput().WasPressed(action))
            position = action - kActionSlot1;
    if (position < 0)
        return false;
    CItemSlot slot = InventorySlot(InventoryBarSeed() + position);
    if (!slot.IsFilled())
        return false;
    const std::string item = slot.Item();
    CVariableTable& globals = LevelGlobals();
    if (VariableText(globals, "item_type_" + item) != "food")
        return false;
    const std::string script(VariableText(globals, "item_foodscript_" + item));
    globals.RunScriptText(item, script);
    PlayerSays("say_gulp");
    // The script may have taken the slot's last one itself.
    if (slot.IsFilled())
        slot.SetCount(slot.Count() - 1);
    return true;
}
