#include "world/items/item_slots.h"

#include "core/variables/variable.h"
#include "world/level/level.h"

#include <climits>

std::string CItemSlot::Item() const { return std::string(VariableText(table_, itemName_)); }

int CItemSlot::Count() const { return VariableInt(table_, countName_); }

void CItemSlot::SetItem(std::string_view item) { table_.GetVariable(itemName_)->SetString(item); }

void CItemSlot::SetCount(int count) { table_.GetVariable(countName_)->SetInt(count); }

void CItemSlot::AddCount(int n) { SetCount(AddCounts(IsFilled() ? Count() : 0, n)); }

CItemSlot InventorySlot(int slot) {
    return CItemSlot(LevelGlobals(), JoinNameIndex("inventory_item", slot),
                     JoinNameIndex("inventory_count", slot));
}

CItemSlot ContainerSlot(CVariableTable& container, int slot) {
    return CItemSlot(container, JoinNameIndex("container_item", slot),
                     JoinNameIndex("container_count", slot));
}

CItemSlot CursorSlot() { return CItemSlot(LevelGlobals(), "cursor_item", "cursor_count"); }

int InventorySeed() {
    const int seed = VariableInt(LevelGlobals(), "inventory_seed") % CLevel::kInventorySlots;
    return seed < 0 ? seed + CLevel::kInventorySlots : seed;
}

int AddCounts(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX)
        return INT_MAX;
    if (sum < INT_MIN)
        return INT_MIN;
    return static_cast<int>(sum);
}
