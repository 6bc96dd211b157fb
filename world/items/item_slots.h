// Item slots: where the player's things and a container's things are kept.
// The inventory's 40 slots are globals ("inventory_item" and
// "inventory_count" with the slot number appended), the cursor's one slot
// is "cursor_item" and "cursor_count", and a container entity keeps 50 of
// its own ("container_item", "container_count"). A slot is empty when its
// count is below 1, whatever item it still names.
#pragma once

#include "core/variables/variable_table.h"

#include <string>
#include <string_view>

class CItemSlot {
public:
    CItemSlot(CVariableTable& table, std::string itemName, std::string countName)
        : table_(table), itemName_(std::move(itemName)), countName_(std::move(countName)) {}

    // Reads create nothing: a container's slots stay out of its variables
    // until something is put in them.
    std::string Item() const;
    int Count() const;
    bool IsFilled() const { return Count() >= 1; }
    bool Holds(std::string_view item) const { return IsFilled() && Item() == item; }

    void SetItem(std::string_view item);
    void SetCount(int count);
    // The count grows by n (an empty slot starts from 0, so a stale
    // negative count swallows nothing); it stops at the largest int.
    void AddCount(int n);

private:
    CVariableTable& table_;
    std::string itemName_;
    std::string countName_;
};

CItemSlot InventorySlot(int slot);
CItemSlot ContainerSlot(CVariableTable& container, int slot);
CItemSlot CursorSlot();

// "inventory_seed" brought into the 40 slots.
int InventorySeed();

// a + b held within the range of int.
int AddCounts(int a, int b);
