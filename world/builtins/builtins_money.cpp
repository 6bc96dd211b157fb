// Built-ins for the player's money: "money" is mirrored by the count of
// the inventory slot "money_index" that holds the money pouch.
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "world/builtins/builtin_support.h"
#include "world/builtins/builtins.h"
#include "world/game/game_screens.h"
#include "world/items/item_slots.h"
#include "world/level/level.h"

namespace {

constexpr std::string_view kMoneyPouch = "money_pouch";
constexpr int kRefusedPayment = -1;

// The pouch's slot, when "money_index" names a slot that holds the pouch.
bool PouchSlot(int& slot) {
    slot = BuiltinGlobal("money_index").GetInt();
    return slot >= 0 && slot < CLevel::kInventorySlots && InventorySlot(slot).Item() == kMoneyPouch;
}

} // namespace

// The player pays: refused whole (result -1, nothing changed) when he has
// too little or the amount is negative; else the money left.
bool BuiltinGiveMoney(const SBuiltinCall& call) {
    const int amount = call.Int(0);
    CVariable& money = BuiltinGlobal("money");
    const long long left = static_cast<long long>(money.GetInt()) - amount;
    if (amount < 0 || left < 0) {
        call.result.SetInt(kRefusedPayment);
        return true;
    }
    money.SetInt(static_cast<int>(left));
    // Only the pouch mirrors the money: another item in the slot keeps its count.
    if (int slot = 0; PouchSlot(slot))
        InventorySlot(slot).SetCount(static_cast<int>(left));
    call.result.SetInt(static_cast<int>(left));
    ShowItemFeedback(*call.level, "msg_moneylost", call.Text(0));
    return true;
}

// The player receives money, with a money pouch held on the cursor put
// into his purse first. A negative amount gives nothing.
bool BuiltinTakeMoney(const SBuiltinCall& call) {
    const int amount = call.Int(0);
    if (amount >= 0) {
        CItemSlot cursor = CursorSlot();
        if (cursor.Item() == kMoneyPouch && cursor.Count() > 0) {
            AddMoney(*g_engine, cursor.Count());
            cursor.SetCount(0);
        }
        AddMoney(*g_engine, amount);
        ShowItemFeedback(*call.level, "msg_moneygained", call.Text(0));
    }
    call.result.SetInt(BuiltinGlobal("money").GetInt());
    return true;
}

bool BuiltinCheckMoney(const SBuiltinCall& call) {
    call.result.SetInt(BuiltinGlobal("money").GetInt());
    return true;
}
