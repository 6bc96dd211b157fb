/*
 * Slot handles name their item and count variables from a stem and index, and read or write them
 * in the given table; the free functions pick the table and stems for the inventory, a container
 * and the cursor.
 */
#include "world/items/item_slots.h"

#include "core/variables/variable.h"
#include "world/level/level.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

CItemSlot::CSlotName::CSlotName(std::string_view stem, int index) {
    // The stems are the code's own words, far shorter than the room.
    size_ = std::min(stem.size(), text_.size() - 12);
    std::memcpy(text_.data(), stem.data(), size_);
    if (index >= 0)
        size_ +=
            static_cast<std::size_t>(std::snprintf(text_.data() + size_, text_.size() - size_, "%d", index));
}

std::string CItemSlot::Item() const { return std::string(VariableText(table_, itemName_.View())); }

int CItemSlot::Count() const { return VariableInt(table_, countName_.View()); }

bool CItemSlot::Holds(std::string_view item) const {
    return IsFilled() && VariableText(table_, itemName_.View()) == item;
}

void CItemSlot::SetItem(std::string_view item) { table_.GetVariable(itemName_.View())->SetString(item); }

void CItemSlot::SetCount(int count) { table_.GetVariable(countName_.View())->SetInt(count); }

void CItemSlot::AddCount(int n) { SetCount(AddCounts(IsFilled() ? Count() : 0, n)); }

CItemSlot InventorySlot(int slot) {
    return CItemSlot(LevelGlobals(), "inventory_item", "inventory_count", slot);
}

CItemSlot ContainerSlot(CVariableTable& container, int slot) {
    return CItemSlot(container, "container_item", "container_count", slot);
}

CItemSlot CursorSlot() { return CItemSlot(LevelGlobals(), "cursor_item", "cursor_count"); }

int InventorySeed() {
    const int seed = VariableInt(LevelGlobals(), "inventory_seed") % CLevel::kInventorySlots;
    // In C++, % can give a negative result: a seed of -3 gives -3, which becomes 37 here.
    return seed < 0 ? seed + CLevel::kInventorySlots : seed;
}

int AddCounts(int a, int b) {
    // Summed in long long, where two ints cannot overflow, then clamped: INT_MAX plus 1 gives
    // INT_MAX.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX)
        return INT_MAX;
    if (sum < INT_MIN)
        return INT_MIN;
    return static_cast<int>(sum);
}
