// Built-ins that move items between the player and the world, ask what he
// holds and open a merchant's trade panel. The verbs are the script's: in
// GiveItem the player gives, in TakeItem he takes. A count below 1 moves
// nothing (a count of 0 would otherwise mean "every lying one" to the
// ground search).
#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "world/builtins/builtin_support.h"
#include "world/work/work_prices.h"
#include "world/builtins/builtins.h"
#include "world/level/level.h"

#include <string>

namespace {

std::string ItemName(std::string_view item) {
    return BuiltinGlobal("item_name_" + std::string(item)).GetString();
}

void ShowItemsLost(CLevel& level, std::string_view item, int n) {
    if (n > 0)
        ShowItemFeedback(level, "msg_itemlost", ItemName(item));
}

} // namespace

// Fails unless the entity is there and is a merchant.
bool BuiltinOpenBuySell(const SBuiltinCall& call) {
    CEntity* const merchant = call.level->FindEntity(call.Text(0));
    if (!merchant || !VariableIsTrue(*merchant, "is_merchant"))
        return false;
    const std::string name = call.Text(0);
    call.level->GetVariable("container")->SetString(name);
    call.level->GetVariable("container_vend")->SetBool(true);
    call.level->GetVariable("container_seed")->SetInt(0);
    return true;
}

// One item, or up to count: the cursor first, then the inventory slots.
bool BuiltinGiveItem(const SBuiltinCall& call) {
    const std::string item = call.Text(0);
    const int count = call.count >= 2 ? call.Int(1) : 1;
    const int n = call.level->RemoveItemsFromPlayer(item, count);
    ShowItemsLost(*call.level, item, n);
    call.result.SetInt(n);
    return true;
}

// As GiveItem, the rest taken from the items lying in the level: with no
// count every lying one, else what the player lacked of the count.
bool BuiltinGiveItemGround(const SBuiltinCall& call) {
    // The walk over the level's entities finds the lying items.
    if (!ChargeBuiltinWork(call, call.level->GetEntityCount() / work_prices::kItemSearchesPerStep))
        return true;
    const std::string item = call.Text(0);
    const bool counted = call.count >= 2;
    const int count = counted ? call.Int(1) : 1;
    int n = 0;
    if (count >= 1) {
        n = call.level->RemoveItemsFromPlayer(item, count);
        if (!counted)
            n += call.level->FindEntityItems(item, 0);
        else if (n < count)
            n += call.level->FindEntityItems(item, count - n);
    }
    ShowItemsLost(*call.level, item, n);
    call.result.SetInt(n);
    return true;
}

bool BuiltinCheckItem(const SBuiltinCall& call) {
    call.result.SetInt(call.level->PlayerHasItem(call.Text(0)));
    return true;
}

bool BuiltinCheckItemType(const SBuiltinCall& call) {
    call.result.SetInt(call.level->PlayerHasItemType(call.Text(0)));
    return true;
}

// Exact, case-sensitive comparison with the item's type.
bool BuiltinIsType(const SBuiltinCall& call) {
    const std::string type = BuiltinGlobal("item_type_" + std::string(call.Text(0))).GetString();
    call.result.SetBool(type == call.Text(1));
    return true;
}

// True when the items went into the inventory; false when there was no
// room (they lie in front of the player) or the count was below 1.
bool BuiltinTakeItem(const SBuiltinCall& call) {
    const std::string item = call.Text(0);
    const int count = call.Int(1);
    if (count < 1) {
        call.result.SetBool(false);
        return true;
    }
    const bool stored = call.level->AddToInventory(item, count) >= 0;
    ShowItemFeedback(*call.level, stored ? "msg_itemgained" : "msg_itemdropped", ItemName(item));
    call.result.SetBool(stored);
    return true;
}

// A missing container, a full one or a count below 1 changes nothing.
bool BuiltinPutItem(const SBuiltinCall& call) {
    if (CEntity* const container = call.level->FindEntity(call.Text(0)))
        call.level->AddToContainer(*container, call.Text(1), call.Int(2));
    return true;
}
