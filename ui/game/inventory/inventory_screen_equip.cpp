// The inventory screen's equipment slots. A held item whose type the slot
// takes is worn (exchanging it for what was worn, which goes onto the
// cursor, while the rest of a held stack goes into the inventory); one it
// does not take is refused with a voice line, the slot's error message and
// a sound. With nothing held a click takes the worn item onto the cursor,
// or in examine mode shows it. Taking a weapon off puts the other one in
// hand; ValidateActiveWeapon then settles what can be held.
#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "player/player_renderer.h"
#include "player/player_stats.h"
#include "runtime/engine.h"
#include "runtime/screens/text_process.h"
#include "ui/game/hud/inventory_rules.h"
#include "ui/game/inventory/inventory_screen_parts.h"
#include "ui/kit/game_globals.h"
#include "ui/kit/screen_protocol.h"
#include "ui/kit/standard_screens.h"
#include "world/items/item_slots.h"
#include "world/level/level.h"

#include <string>

namespace {

constexpr int kErrorTicks = 90;
constexpr const char* kErrorSound = "data/soundfx/equiperror.wav";
constexpr int kPrimaryInHand = 1;
constexpr int kSecondaryInHand = 2;

std::string ItemText(std::string_view prefix, std::string_view item) {
    return GameGlobal(std::string(prefix) + std::string(item)).GetString();
}

void PutInHand(int weapon) {
    GameGlobal("weapon_active").SetInt(weapon);
    if (CLevel* const level = FindGameLevel())
        ValidateActiveWeapon(*level);
}

void Refuse(CProcess& screen, const CEquipSlot& slot) {
    PlayerSays("say_notwork");
    screen.GetVariable("msg_error")->SetString(GameGlobal(slot.error).GetString());
    screen.GetVariable("msg_delay")->SetInt(kErrorTicks);
    if (CEntity* const frame = screen.FindEntity(FrameName(slot)))
        frame->PlaySound(kErrorSound, false, false, false);
}

// The held item goes on; what was worn comes onto the cursor.
void Equip(CProcess& screen, const CEquipSlot& slot) {
    CItemSlot cursor = CursorSlot();
    const std::string held = cursor.Item();
    if (!SlotAccepts(slot, ItemText("item_type_", held))) {
        Refuse(screen, slot);
        return;
    }
    CVariable& worn = GameGlobal(slot.variable);
    const int heldCount = cursor.Count();
    const bool exchange = !worn.IsEmpty();
    if (exchange) {
        cursor.SetItem(worn.GetString());
        cursor.SetCount(1);
    } else {
        cursor.SetCount(heldCount - 1);
    }
    worn.SetString(held);
    if (slot.word == "primary")
        PutInHand(kPrimaryInHand);
    else if (slot.word == "secondary")
        PutInHand(kSecondaryInHand);
    if (exchange && heldCount > 1)
        if (CLevel* const level = FindGameLevel())
            level->AddToInventory(held, heldCount - 1);
}

void Unequip(const CEquipSlot& slot) {
    CVariable& worn = GameGlobal(slot.variable);
    if (worn.IsEmpty())
        return;
    CItemSlot cursor = CursorSlot();
    cursor.SetItem(worn.GetString());
    worn.SetString("");
    cursor.SetCount(1);
    if (slot.word == "primary")
        PutInHand(kSecondaryInHand);
    else if (slot.word == "secondary")
        PutInHand(kPrimaryInHand);
}

} // namespace

const CEquipSlot* FindEquipSlot(std::string_view element) {
    if (!element.starts_with("equip"))
        return nullptr;
    for (const CEquipSlot& slot : kEquipSlots)
        if (NameEndsWith(element, slot.word))
            return &slot;
    return nullptr;
}

bool SlotAccepts(const CEquipSlot& slot, std::string_view type) {
    if (slot.word == "head")
        return type == "armor_helm";
    if (slot.word == "torso")
        return type == "armor_body";
    if (slot.word == "legs")
        return type == "armor_boot";
    if (slot.word == "primary")
        return type == "weapon";
    return type.starts_with("gun") || type.starts_with("shield") || type.starts_with("bow");
}

void ShowEquipTooltip(CProcess& screen, const CEquipSlot& slot) {
    CTextProcess* const text = g_engine ? g_engine->GetSmallText() : nullptr;
    const CEntity* const icon = screen.FindEntity(IconName(slot));
    if (!text || !icon)
        return;
    std::string tooltip = GameGlobal(slot.tooltip).GetString();
    if (const CVariable& worn = GameGlobal(slot.variable); !worn.IsEmpty())
        tooltip += "\n" + ItemName(worn.GetString());
    text->SetAlpha(1.0f);
    text->SetAlignment(CTextProcess::kAlignLeft | CTextProcess::kAlignBottom);
    text->SetColour(1.0f, 1.0f, 1.0f);
    text->PrintAt(&screen, icon->GetCenterX(), icon->GetBoundY2(), tooltip, true);
}

void ClickEquipSlot(CProcess& screen, const CEquipSlot& slot) {
    if (CursorSlot().Count() > 0) {
        Equip(screen, slot);
    } else if (const int mode = GameGlobal("cursor_mode").GetInt(); mode == kCursorHand) {
        Unequip(slot);
    } else if (mode == kCursorExamine) {
        const CVariable& worn = GameGlobal(slot.variable);
        if (CLevel* const level = FindGameLevel(); level && !worn.IsEmpty())
            level->FillExamineScreen(worn.GetString());
    }
    if (CLevel* const level = FindGameLevel())
        RecalcPlayerStats(*level);
}

void RightClickEquipSlot() {
    if (CursorSlot().Count() == 0)
        ToggleCursorMode();
    else
        PlayerSays("say_notwork");
}
