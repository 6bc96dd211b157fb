// Clicks on the dashboard's weapon slots, portrait and skill arrows. With an
// empty cursor a weapon slot gives up its weapon (or shows it, in examine
// mode) and the portrait answers; with an item on the cursor the slot or
// the portrait takes it by its type: weapons and armour are equipped, food
// is eaten. While trading, a merchant's item is paid for one at a time.
#include "ui/game/hud/game_ui.h"

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "player/player_renderer.h"
#include "runtime/engine.h"
#include "ui/game/hud/inventory_rules.h"
#include "ui/kit/game_globals.h"
#include "world/level/level.h"
#include "world/level/level_services.h"

#include <string>
#include <string_view>

namespace {

constexpr int kMessageTicks = 90;
constexpr int kPrimaryHand = 1;
constexpr int kSecondaryHand = 2;
constexpr const char* kErrorSound = "data/soundfx/equiperror.wav";

std::string GlobalText(std::string_view name) { return GameGlobal(name).GetString(); }

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

void RecalcStats() {
    if (CLevel* const level = FindGameLevel())
        LevelServices().RecalcPlayerStats(*level);
}

// What a dropped item becomes at the element it is dropped on.
enum class EDrop { Refused, Equip, Eat, Ouch };

struct SDropRule {
    EDrop what = EDrop::Refused;
    const char* slot = nullptr; // the equipment global, for EDrop::Equip
    int hand = 0;               // weapon_active afterwards; 0 for armour
};

SDropRule RuleFor(std::string_view element, std::string_view type) {
    if (element == "equipprimary")
        return type == "weapon" ? SDropRule{EDrop::Equip, "equip_primary", kPrimaryHand} : SDropRule{};
    if (element == "equipsecondary") {
        const bool fits = StartsWith(type, "gun") || StartsWith(type, "shield") || StartsWith(type, "bow");
        return fits ? SDropRule{EDrop::Equip, "equip_secondary", kSecondaryHand} : SDropRule{};
    }
    if (type == "food")
        return {EDrop::Eat};
    if (type == "weapon")
        return {EDrop::Ouch};
    // Armour of no known part fits nowhere.
    if (StartsWith(type, "armor")) {
        if (EndsWith(type, "helm"))
            return {EDrop::Equip, "equip_helm"};
        if (EndsWith(type, "body"))
            return {EDrop::Equip, "equip_armor"};
        if (EndsWith(type, "boot"))
            return {EDrop::Equip, "equip_boot"};
    }
    return {};
}

// The weapon in the right hand came off during a fight: the other hand's
// bow or gun takes aim.
void AimWithSecondary() {
    if (GlobalText("state") != "fighting" || GameGlobal("equip_secondary").IsEmpty())
        return;
    const std::string type = GlobalText("sec_type");
    if (StartsWith(type, "bow"))
        GameGlobal("state").SetString("bowaim");
    else if (StartsWith(type, "gun"))
        GameGlobal("state").SetString("gunaim");
}

void ClickWithEmptyCursor(CGameUi& hud, const std::string& element) {
    if (element == "portrait") {
        PlayerSays("say_datsme");
        return;
    }
    const bool primary = element == "equipprimary";
    CVariable& slot = GameGlobal(primary ? "equip_primary" : "equip_secondary");
    if (slot.IsEmpty())
        return;
    const int mode = CursorMode();
    if (mode == kCursorExamine) {
        if (CLevel* const level = FindGameLevel())
            level->FillExamineScreen(slot.GetString());
        return;
    }
    if (mode != kCursorHand)
        return;
    GameGlobal("cursor_item").SetString(slot.GetString());
    GameGlobal("cursor_count").SetInt(1);
    slot.Clear();
    if (primary) {
        AimWithSecondary();
    } else {
        GameGlobal("weapon_active").SetInt(kPrimaryHand);
        if (CLevel* const level = FindGameLevel())
            ValidateActiveWeapon(*level);
    }
    RecalcStats();
    hud.GetVariable("is_item_players")->SetBool(true);
}

// A merchant's item on the cursor while his panel is open is paid for one
// at a time. False, after the player says so, when the money is short.
bool CanPayOneFromCursor(CGameUi& hud, int& price) {
    price = 0;
    if (!HoldsUnpaidMerchantItem(hud))
        return true;
    price = hud.GetBuyPrice(GlobalText("cursor_item"), 1);
    if (GameGlobal("money").GetInt() < price) {
        PlayerSays("say_lackmoney");
        return false;
    }
    return true;
}

void EquipFromCursor(CGameUi& hud, const char* slotName, int hand) {
    int price = 0;
    if (!CanPayOneFromCursor(hud, price))
        return;
    CVariable& slot = GameGlobal(slotName);
    const std::string item = GlobalText("cursor_item");
    const int count = GameGlobal("cursor_count").GetInt();
    CLevel* const level = FindGameLevel();
    const bool players = hud.GetVariable("is_item_players")->IsTrue();

    if (!slot.IsEmpty() && count > 1 && !players) {
        // The rest of a merchant's stack goes back to him before anything is
        // paid: with no merchant or no room, nothing happens at all.
        CEntity* const merchant =
            level ? level->FindEntity(level->GetVariable("container")->GetString()) : nullptr;
        if (!merchant || !level->AddToContainer(*merchant, item, count - 1)) {
            PlayerSays("say_nospace");
            return;
        }
    }
    if (price > 0)
        hud.SpendMoney(price);

    if (slot.IsEmpty()) {
        slot.SetString(item);
        GameGlobal("cursor_count").SetInt(count - 1);
    } else {
        const std::string worn = slot.GetString();
        slot.SetString(item);
        GameGlobal("cursor_item").SetString(worn);
        GameGlobal("cursor_count").SetInt(1);
        if (count > 1 && players && level)
            level->AddToInventory(item, count - 1);
        hud.GetVariable("is_item_players")->SetBool(true);
    }
    if (level)
        level->RunAcquireScript(item);
    if (hand != 0) {
        GameGlobal("weapon_active").SetInt(hand);
        if (level)
            ValidateActiveWeapon(*level);
    }
    RecalcStats();
}

void EatFromCursor(CGameUi& hud) {
    int price = 0;
    if (!CanPayOneFromCursor(hud, price))
        return;
    if (price > 0)
        hud.SpendMoney(price);
    const std::string item = GlobalText("cursor_item");
    GameGlobals().RunScriptText(item, GlobalText("item_foodscript_" + item));
    PlayerSays("say_gulp");
    GameGlobal("cursor_count").SetInt(GameGlobal("cursor_count").GetInt() - 1);
}

} // namespace

void CGameUi::ClickDashboardElement(const std::string& element) {
    if (element == "skillleft") {
        GameGlobal("is_skillleft").SetBool(true);
        return;
    }
    if (element == "skillright") {
        GameGlobal("is_skillright").SetBool(true);
        return;
    }
    if (element != "equipprimary" && element != "equipsecondary" && element != "portrait")
        return;
    if (CursorIsEmpty()) {
        ClickWithEmptyCursor(*this, element);
        return;
    }
    const std::string item = GlobalText("cursor_item");
    const SDropRule rule = RuleFor(element, GlobalText("item_type_" + item));
    switch (rule.what) {
    case EDrop::Equip:
        EquipFromCursor(*this, rule.slot, rule.hand);
        break;
    case EDrop::Eat:
        EatFromCursor(*this);
        break;
    case EDrop::Ouch:
        PlayerSays("say_ouch");
        break;
    case EDrop::Refused:
        PlayerSays("say_notwork");
        if (element == "portrait")
            break;
        GetVariable("msg_error")
            ->SetString(GlobalText(element == "equipprimary" ? "msg_errorprimary" : "msg_errorsecondary"));
        GetVariable("msg_delay")->SetInt(kMessageTicks);
        if (CEntity* const slot = FindEntity(element))
            slot->PlaySound(kErrorSound, false, false, false);
        break;
    }
}
