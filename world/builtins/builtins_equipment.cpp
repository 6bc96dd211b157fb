// Built-ins that change the player's weapons: the melee weapon
// ("equip_primary") and the secondary item, a gun, a bow or a shield
// ("equip_secondary", whose type the statistics recompute keeps in
// "sec_type"). Each takes from the cursor or the first fitting inventory
// slot, gives back what it replaces, says which weapon is in use
// ("weapon_active": 1 melee, 2 ranged) and ends with the recompute, unless
// there was nothing to do.
#include "core/variables/variable.h"
#include "world/builtins/builtin_support.h"
#include "world/builtins/builtins.h"
#include "world/items/item_slots.h"
#include "world/level/level.h"
#include "world/level/level_services.h"
#include "world/work/work_prices.h"

#include <cstdint>
#include <string>

namespace {

constexpr int kMeleeActive = 1;
constexpr int kRangedActive = 2;
using TypeTest = bool (*)(std::string_view type);

std::string ItemType(std::string_view item) {
    return BuiltinGlobal("item_type_" + std::string(item)).GetString();
}
std::string_view SecondaryType() { return BuiltinGlobal("sec_type").GetString(); }

bool IsMelee(std::string_view type) { return type == "weapon"; }
bool IsGun(std::string_view type) { return type.starts_with("gun"); }
bool IsBow(std::string_view type) { return type.starts_with("bow"); }
bool IsShield(std::string_view type) { return type.starts_with("shield"); }
bool IsRanged(std::string_view type) { return IsBow(type) || IsGun(type); }

// The first inventory slot (0 to 39) holding an item that passes; -1 when none.
int FindInventorySlot(TypeTest test) {
    for (int j = 0; j < CLevel::kInventorySlots; ++j) {
        const CItemSlot slot = InventorySlot(j);
        if (slot.IsFilled() && test(ItemType(slot.Item())))
            return j;
    }
    return -1;
}

// One item of the slot into the equipment global.
void TakeFromSlot(int j, const char* equipment) {
    CItemSlot slot = InventorySlot(j);
    BuiltinGlobal(equipment).SetString(slot.Item());
    slot.SetCount(slot.Count() - 1);
}

// The equipped item back into the inventory (or onto the ground when there
// is no room), the equipment global emptied.
void ReturnEquipped(CLevel& level, const char* equipment) {
    CVariable& equipped = BuiltinGlobal(equipment);
    if (equipped.IsEmpty())
        return;
    const std::string item = equipped.GetString();
    equipped.Clear();
    level.AddToInventory(item, 1);
}

void Finish(CLevel& level, int active) {
    BuiltinGlobal("weapon_active").SetInt(active);
    LevelServices().RecalcPlayerStats(level);
}

// Gun, bow and shield: the old secondary item goes back, the first fitting
// one is taken (the slot may stay empty when none is held).
bool EquipSecondary(const SBuiltinCall& call, TypeTest test, int active) {
    if (test(SecondaryType()) || !ChargeBuiltinWork(call, work_prices::kEquipChange))
        return true;
    CLevel& level = *call.level;
    ReturnEquipped(level, "equip_secondary");
    if (const int j = FindInventorySlot(test); j >= 0)
        TakeFromSlot(j, "equip_secondary");
    Finish(level, active);
    return true;
}

} // namespace

bool BuiltinEquipMelee(const SBuiltinCall& call) {
    if (!BuiltinGlobal("equip_primary").IsEmpty() || !ChargeBuiltinWork(call, work_prices::kEquipChange))
        return true;
    CItemSlot cursor = CursorSlot();
    if (cursor.Count() > 0 && IsMelee(ItemType(cursor.Item()))) {
        BuiltinGlobal("equip_primary").SetString(cursor.Item());
        cursor.SetCount(cursor.Count() - 1);
    } else if (const int j = FindInventorySlot(IsMelee); j >= 0) {
        TakeFromSlot(j, "equip_primary");
    }
    Finish(*call.level, kMeleeActive);
    return true;
}

bool BuiltinEquipGun(const SBuiltinCall& call) { return EquipSecondary(call, IsGun, kRangedActive); }
bool BuiltinEquipBow(const SBuiltinCall& call) { return EquipSecondary(call, IsBow, kRangedActive); }
bool BuiltinEquipShield(const SBuiltinCall& call) { return EquipSecondary(call, IsShield, kMeleeActive); }

// A bow or a gun, whichever comes first in the inventory. With neither the
// melee weapon is taken up and the call fails (the one built-in that fails
// after changing something).
bool BuiltinEquipRanged(const SBuiltinCall& call) {
    if (IsRanged(SecondaryType()) || !ChargeBuiltinWork(call, work_prices::kEquipChange))
        return true;
    const int j = FindInventorySlot(IsRanged);
    if (j < 0) {
        BuiltinGlobal("weapon_active").SetInt(kMeleeActive);
        return false;
    }
    // The found item is read before the old one goes back, which may land
    // in any free slot.
    const std::string found = InventorySlot(j).Item();
    ReturnEquipped(*call.level, "equip_secondary");
    CItemSlot slot = InventorySlot(j);
    if (slot.Holds(found))
        TakeFromSlot(j, "equip_secondary");
    Finish(*call.level, kRangedActive);
    return true;
}

bool BuiltinUnequipMelee(const SBuiltinCall& call) {
    if (BuiltinGlobal("equip_primary").IsEmpty() || !ChargeBuiltinWork(call, work_prices::kEquipChange))
        return true;
    ReturnEquipped(*call.level, "equip_primary");
    LevelServices().RecalcPlayerStats(*call.level);
    return true;
}

bool BuiltinUnequipSecondary(const SBuiltinCall& call) {
    if (BuiltinGlobal("equip_secondary").IsEmpty() || !ChargeBuiltinWork(call, work_prices::kEquipChange))
        return true;
    ReturnEquipped(*call.level, "equip_secondary");
    Finish(*call.level, kMeleeActive);
    return true;
}
