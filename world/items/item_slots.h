// Item slots: where the player's things and a container's things are kept.
// The inventory's 40 slots are globals ("inventory_item" and
// "inventory_count" with the slot number appended), the cursor's one slot
// is "cursor_item" and "cursor_count", and a container entity keeps 50 of
// its own ("container_item", "container_count"). A slot is empty when its
// count is below 1, whatever item it still names.
#pragma once

#include "core/variables/variable_table.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

class CItemSlot {
public:
    // The slot whose variables are named by the stems, with the index
    // appended when it is not below 0.
    CItemSlot(CVariableTable& table, std::string_view itemStem, std::string_view countStem, int index = -1)
        : table_(table), itemName_(itemStem, index), countName_(countStem, index) {}

    // Reads create nothing: a container's slots stay out of its variables
    // until something is put in them.
    std::string Item() const;
    int Count() const;
    bool IsFilled() const { return Count() >= 1; }
    // Compared where it stands, without a copy: walks over the slots ask
    // it of each one.
    bool Holds(std::string_view item) const;

    void SetItem(std::string_view item);
    void SetCount(int count);
    // The count grows by n (an empty slot starts from 0, so a stale
    // negative count swallows nothing); it stops at the largest int.
    void AddCount(int n);

private:
    // A slot's names are short ("container_count49") and made in place, so
    // that a walk over the slots takes no memory for them.
    class CSlotName {
    public:
        CSlotName(std::string_view stem, int index);
        std::string_view View() const { return {text_.data(), size_}; }

    private:
        std::array<char, 40> text_{};
        std::size_t size_ = 0;
    };

    CVariableTable& table_;
    CSlotName itemName_;
    CSlotName countName_;
};

CItemSlot InventorySlot(int slot);
CItemSlot ContainerSlot(CVariableTable& container, int slot);
CItemSlot CursorSlot();

// "inventory_seed" brought into the 40 slots.
int InventorySeed();

// a + b held within the range of int.
int AddCounts(int a, int b);
