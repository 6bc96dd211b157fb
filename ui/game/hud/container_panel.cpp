// The container and trade panel: five slots of the container the level
// names in "container" (a chest, a corpse, a merchant's stock) shown over
// the dashboard, with arrows, a scroll thumb and a close button. Items
// move between the container's slots and the cursor as between inventory
// slots; at a merchant ("container_vend") every move across the panel is
// a trade. An item taken from the merchant stays his, unpaid, while it is
// on the cursor ("is_item_players" false): dropping it on the bar or
// releasing the second button buys the whole stack, dropping it back on
// his slots returns it. The inventory bar keeps working beside the panel:
// each call ends in the dashboard's handler.
#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "runtime/screens/text_process.h"
#include "runtime/screens/ui_navigation.h"
#include "ui/game/hud/game_ui.h"
#include "ui/game/hud/inventory_rules.h"
#include "world/level/level.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// The item whose stack count is the player's money; moving it into a container makes the money be
// counted again.
constexpr const char* kMoneyPouch = "money_pouch";

// Everything the panel's handlers need for one tick. The seed is the container slot index shown in
// the panel's first position.
struct SPanel {
    CGameUi& hud;
    CLevel& level;
    CEntity& container;
    bool vend;
    // Scroll changes the seed in place, so the thumb placed later in the same tick already uses
    // the new value.
    int seed;

    // Panel positions count from the seed: with seed 10, position 2 is container slot 12.
    CItemSlot Slot(int position) const { return ContainerSlot(container, seed + position); }
};

int Money() { return VariableInt(LevelGlobals(), "money"); }

void SetPlayersItem(CGameUi& hud, bool players) { hud.GetVariable("is_item_players")->SetBool(players); }

// An empty slot opens nothing.
void Examine(CLevel& level, const CItemSlot& slot) {
    if (slot.IsFilled())
        level.FillExamineScreen(slot.Item());
}

// The pouch went into a container: the money is what the inventory's
// first pouch holds.
void RecountMoney() {
    CVariableTable& globals = LevelGlobals();
    // With no pouch in the inventory, both money and money_index become 0.
    int money = 0;
    int index = 0;
    for (int j = 0; j < CLevel::kInventorySlots; ++j) {
        if (const CItemSlot slot = InventorySlot(j); slot.Holds(kMoneyPouch)) {
            money = slot.Count();
            index = j;
            // Only the first pouch counts; any later pouch is not added to the money.
            break;
        }
    }
    globals.GetVariable("money")->SetInt(money);
    globals.GetVariable("money_index")->SetInt(index);
}

// At a merchant the panel will not close while the cursor holds anything. A refusal lets the rest
// of the tick run.
bool Close(const SPanel& panel) {
    if (!CursorIsEmpty() && panel.vend)
        return false;
    panel.level.GetVariable("container")->Clear();
    panel.level.GetVariable("pauseplayer")->SetBool(false);
    return true;
}

void Scroll(SPanel& panel, const std::string& element) {
    int step = 0;
    if (element == "containerup")
        step = -kSeedStep;
    else if (element == "containerdown")
        step = kSeedStep;
    // A step must keep the seed within 0 to kLastContainerSeed. At seed 0, "containerup" would
    // give a negative seed, so nothing happens; any other element gives step 0.
    if (step == 0 || panel.seed + step < 0 || panel.seed + step > kLastContainerSeed)
        return;
    if (CEntity* const arrow = panel.hud.FindEntity(element))
        arrow->FadeAlpha(0.0f, 1.0f);
    panel.seed += step;
    // The new seed is kept in the level, so it outlasts this tick's panel.
    panel.level.GetVariable("container_seed")->SetInt(panel.seed);
}

// "name", "name (n)" or the price lines of a merchant.
std::string CountedName(const std::string& name, int count) {
    // A count of 1 gives "name" and a count of 3 gives "name (3)". snprintf cuts a label longer
    // than the buffer.
    char label[256];
    if (count == 1)
        std::snprintf(label, sizeof label, "%s", name.c_str());
    else
        std::snprintf(label, sizeof label, "%s (%d)", name.c_str(), count);
    return label;
}

// Gives the name with its count, then on a second line the price text and the price, for example
// "apple(3)", newline, the price text, ":12". A price of 0 or less shows the priceless text
// instead.
std::string PriceLabel(const std::string& name, int count, int price) {
    CVariableTable& globals = LevelGlobals();
    char label[512];
    if (price > 0)
        std::snprintf(label, sizeof label, "%s(%d)\n%s:%d", name.c_str(), count,
                      std::string(VariableText(globals, "tooltip_price")).c_str(), price);
    else
        std::snprintf(label, sizeof label, "%s(%d)\n%s", name.c_str(), count,
                      std::string(VariableText(globals, "tooltip_priceless")).c_str());
    return label;
}

// Prints nothing when there is no engine, no small text or no such element. The offsets are
// measured from the element's centre.
void Print(CGameUi& hud, const std::string& element, float dx, float dy, const std::string& label) {
    CTextProcess* const text = g_engine ? g_engine->GetSmallText() : nullptr;
    const CEntity* const entity = hud.FindEntity(element);
    if (text && entity)
        text->PrintAt(&hud, entity->GetCenterX() + dx, entity->GetCenterY() + dy, label);
}

// The text style is set first, even when an empty slot then prints nothing.
void ShowTooltip(const SPanel& panel, const std::string& element) {
    if (CTextProcess* const text = g_engine ? g_engine->GetSmallText() : nullptr) {
        text->SetAlignment(CTextProcess::kAlignLeft | CTextProcess::kAlignBottom);
        text->SetColour(1.0f, 1.0f, 0.8f);
        text->SetAlpha(1.0f);
    }
    if (const int position = BarPosition(element); position >= 0) {
        // hover_inventory is set even for an empty bar slot.
        panel.hud.GetVariable("hover_inventory")->SetInt(position);
        const CItemSlot slot = InventorySlot(InventoryBarSeed() + position);
        if (!slot.IsFilled())
            return;
        const std::string name = ItemName(slot.Item());
        // At a merchant a bar slot shows what the whole stack sells for, 18 units higher to make
        // room for the second line.
        if (panel.vend)
            Print(panel.hud, element, 36.0f, -18.0f,
                  PriceLabel(name, slot.Count(), panel.hud.GetSellPrice(slot.Item(), slot.Count())));
        else
            Print(panel.hud, element, 36.0f, 0.0f, CountedName(name, slot.Count()));
        ShowItemCursorFrame();
    } else if (const int position = ContainerPosition(element); position >= 0) {
        const CItemSlot slot = panel.Slot(position);
        if (!slot.IsFilled())
            return;
        const std::string name = ItemName(slot.Item());
        if (panel.vend) {
            // A merchant's slot shows the price of one handful, which is what a click takes, not
            // the price of the whole stack.
            const int handful = ItemPerClick(slot.Item());
            Print(panel.hud, element, 30.0f, 0.0f,
                  PriceLabel(name, handful, panel.hud.GetBuyPrice(slot.Item(), handful)));
        } else {
            Print(panel.hud, element, 30.0f, 0.0f, CountedName(name, slot.Count()));
        }
        ShowItemCursorFrame();
    }
}

// A first-button click in a chest or on a corpse.
void ClickPlainContainer(SPanel& panel, int position, int events) {
    CItemSlot slot = panel.Slot(position);
    CItemSlot cursor = CursorSlot();
    if (!cursor.IsFilled()) {
        if (CursorMode() == kCursorExamine)
            Examine(panel.level, slot);
        else if (CursorMode() == kCursorHand && slot.IsFilled())
            TakeHandful(slot);
        return;
    }
    const std::string held = cursor.Item();
    // A different item, or an empty slot, swaps with the cursor. A slot with 2 of x under a cursor
    // with 5 of y ends with 5 of y, and the cursor holds 2 of x; an empty slot leaves the cursor
    // with count 0.
    if (slot.Item() != held) {
        const std::string former = slot.Item();
        const int formerCount = slot.IsFilled() ? slot.Count() : 0;
        slot.SetItem(held);
        slot.SetCount(cursor.Count());
        cursor.SetItem(former);
        cursor.SetCount(formerCount);
    } else if ((events & kUiDoubleByClick) && slot.IsFilled()) {
        TakeHandful(slot);
    } else {
        // A single click with the same item drops the cursor's whole stack onto the slot.
        slot.AddCount(cursor.Count());
        cursor.SetCount(0);
    }
    // Only a pouch that came from the cursor triggers the recount.
    if (held == kMoneyPouch)
        RecountMoney();
}

// A first-button click on one of the merchant's slots.
void ClickMerchantSlot(SPanel& panel, int position, int events) {
    CItemSlot slot = panel.Slot(position);
    CItemSlot cursor = CursorSlot();
    if (!cursor.IsFilled()) {
        if (CursorMode() == kCursorExamine) {
            Examine(panel.level, slot);
        } else if (CursorMode() == kCursorHand && slot.IsFilled()) {
            TakeHandful(slot);
            // What leaves the merchant's slots is marked unpaid until it is bought.
            SetPlayersItem(panel.hud, false);
        }
        return;
    }
    // A double click on the same item adds one more unpaid handful.
    if (slot.Item() == cursor.Item() && (events & kUiDoubleByClick)) {
        if (slot.IsFilled()) {
            TakeHandful(slot);
            SetPlayersItem(panel.hud, false);
        }
        return;
    }
    // Sold, or given back unpaid; wherever the merchant keeps that item.
    const std::string held = cursor.Item();
    // The price covers the cursor's whole stack. Anything worth less than 1 is refused here,
    // whether it is the player's item or the merchant's.
    const int price = panel.hud.GetSellPrice(held, cursor.Count());
    if (price < 1) {
        PlayerSays("say_cantsell");
        return;
    }
    // When the container has no room, the cursor keeps its stack and no money changes hands.
    if (!panel.level.AddToContainer(panel.container, held, cursor.Count()))
        return;
    // Only the player's own items earn money; the merchant's own items go back unpaid.
    if (VariableIsTrue(panel.hud, "is_item_players"))
        panel.hud.AddMoney(price);
    cursor.SetCount(0);
}

// A first-button click on a bar slot beside the merchant's panel.
void ClickBarAtMerchant(SPanel& panel, int slotIndex, int events) {
    CItemSlot slot = InventorySlot(slotIndex);
    CItemSlot cursor = CursorSlot();
    if (!cursor.IsFilled()) {
        if (CursorMode() == kCursorExamine) {
            Examine(panel.level, slot);
        } else if (CursorMode() == kCursorHand && slot.IsFilled()) {
            // What the merchant would not buy does not leave the bar.
            if (panel.hud.GetSellPrice(slot.Item(), ItemPerClick(slot.Item())) < 1) {
                PlayerSays("say_cantsell");
                return;
            }
            panel.hud.InventoryClickSlot(slotIndex, events);
            SetPlayersItem(panel.hud, true);
        }
        return;
    }
    // The player's own item is placed like any inventory click, with no trade.
    if (VariableIsTrue(panel.hud, "is_item_players")) {
        panel.hud.InventoryClickSlot(slotIndex, events);
        return;
    }
    // An unpaid item must be affordable as a whole stack before it lands. With money 10 and a
    // price of 12 the player says so and the cursor keeps it.
    const int price = panel.hud.GetBuyPrice(cursor.Item(), cursor.Count());
    if (Money() < price) {
        PlayerSays("say_lackmoney");
        return;
    }
    // The money is spent before the item is placed.
    panel.hud.SpendMoney(price);
    panel.hud.InventoryClickSlot(slotIndex, events);
    SetPlayersItem(panel.hud, true);
}

void Click(SPanel& panel, const std::string& element, int events) {
    // While inventory_ok is true, bar clicks are not handled here.
    const bool quickUsed = VariableIsTrue(panel.hud, "inventory_ok");
    if (const int position = BarPosition(element); position >= 0 && !quickUsed) {
        const int slot = InventoryBarSeed() + position;
        if (panel.vend)
            ClickBarAtMerchant(panel, slot, events);
        else
            panel.hud.InventoryClickSlot(slot, events);
    } else if (const int position = ContainerPosition(element); position >= 0) {
        if (panel.vend)
            ClickMerchantSlot(panel, position, events);
        else
            ClickPlainContainer(panel, position, events);
    }
}

void UseSecondButton(SPanel& panel, const std::string& element, int events) {
    CItemSlot cursor = CursorSlot();
    // A secondary click on a container slot is handled here. Everything else falls through to the
    // buy-on-release path below.
    if (const int position = ContainerPosition(element); position >= 0 && (events & kUiSecondaryClick)) {
        if (!cursor.IsFilled()) {
            ToggleCursorMode();
            return;
        }
        // The slot's whole stack moves onto the cursor's.
        CItemSlot slot = panel.Slot(position);
        // Only a plain container gives up a stack this way; at a merchant the click does nothing.
        if (!panel.vend && slot.Holds(cursor.Item())) {
            cursor.AddCount(slot.Count());
            slot.SetCount(0);
        }
        return;
    }
    // A purchase happens only on the release of the second button, and only while the cursor holds
    // an unpaid item of the merchant's.
    if (!g_engine || !g_engine->GetInput().WasReleased(kActionSecondaryClick) ||
        !HoldsUnpaidMerchantItem(panel.hud))
        return;
    const std::string item = cursor.Item();
    const int count = cursor.Count();
    const int price = panel.hud.GetBuyPrice(item, count);
    if (Money() < price) {
        PlayerSays("say_lackmoney");
        return;
    }
    // The whole cursor stack goes into the inventory, then its price is paid, and the cursor is
    // emptied.
    panel.level.AddToInventory(item, count);
    panel.hud.SpendMoney(price);
    cursor.SetCount(0);
}

// The thumb drops 2 units for each unit of the seed, through integer arithmetic. Seed 10 places it
// at the HUD's target Y plus 48.
void PlaceScrollThumb(const SPanel& panel) {
    if (CEntity* const thumb = panel.hud.FindEntity("containerscroll"))
        thumb->SetPosition(panel.hud.GetTargetX() + 112.0f,
                           panel.hud.GetTargetY() + 68.0f - static_cast<float>(panel.seed * 100 / 50), 0.0f);
}

} // namespace

void CGameUi::UpdateContainer(const std::string& element, int events) {
    CLevel* const level = FindGameLevel();
    // The container is the level entity named by the level's "container" variable.
    CEntity* const container = level ? level->FindEntity(VariableText(*level, "container")) : nullptr;
    if (!container) {
        // Nothing to show: the container went (a merchant who left).
        if (level) {
            level->GetVariable("container")->Clear();
            level->GetVariable("pauseplayer")->SetBool(false);
        }
        return;
    }
    // The seed is read anew each tick, so a scroll from the last tick is already in place.
    SPanel panel{*this, *level, *container, VariableIsTrue(*level, "container_vend"),
                 ContainerPanelSeed(*level)};

    if (element == "containerclosehighlight" && (events & kUiActivated) && Close(panel))
        return;
    // Scrolling reacts to the press, not to a full click.
    if (events & kUiWentDown)
        Scroll(panel, element);
    const bool hovered = (events & kUiHovered) != 0;
    if (hovered)
        ShowTooltip(panel, element);
    // The hovered panel position is stored, or 0 when nothing is hovered; position 0 and no hover
    // therefore read the same.
    GetVariable("hover_container")->SetInt(hovered ? std::max(ContainerPosition(element), 0) : 0);
    // A first-button click and the second-button handling never both run in one tick.
    if (events & kUiWentDownByClick)
        Click(panel, element, events);
    else
        UseSecondButton(panel, element, events);
    // The thumb is placed after any scroll, and the bar handler runs last, after the panel has
    // moved items.
    PlaceScrollThumb(panel);
    UpdateInventory(element, events);
}
