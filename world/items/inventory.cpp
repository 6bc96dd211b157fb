// The player's belongings: the 40 inventory slots and the item held on the
// cursor (item_slots.h), what enters and leaves them, and containers' slots.
// An item is only a key: what it is lives in globals named after a
// property and the key ("item_type_<key>", "item_acquirescript_<key>").
//
// Counts below 1 given by scripts and data store and take nothing: they
// would otherwise grow stacks by taking or shrink them by giving.
#include "world/level/level.h"

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "world/items/item_slots.h"
#include "world/level/level_services.h"

#include <algorithm>
#include <string>

namespace {

// The sum of the counts on the cursor and in the inventory slots whose
// item passes the test.
template <class Test> int CountHeld(Test holds) {
    int total = 0;
    const CItemSlot cursor = CursorSlot();
    if (cursor.IsFilled() && holds(cursor.Item()))
        total = cursor.Count();
    for (int j = 0; j < CLevel::kInventorySlots; ++j) {
        const CItemSlot slot = InventorySlot(j);
        if (slot.IsFilled() && holds(slot.Item()))
            total = AddCounts(total, slot.Count());
    }
    return total;
}

} // namespace

int CLevel::AddToInventory(std::string_view item, int count) {
    if (count < 1)
        return -1;
    // From the seed round all 40 slots: the item's own stack wins wherever
    // it lies, else the first free slot met.
    const int seed = InventorySeed();
    int target = -1;
    int firstFree = -1;
    for (int i = 0; i < kInventorySlots; ++i) {
        const int j = (seed + i) % kInventorySlots;
        const CItemSlot slot = InventorySlot(j);
        if (slot.Holds(item)) {
            target = j;
            break;
        }
        if (!slot.IsFilled() && firstFree < 0)
            firstFree = j;
    }
    if (target < 0)
        target = firstFree;
    if (target < 0) {
        LevelServices().PlayerSay(*this, "say_nospace");
        CreateWorldItem(item, count);
        return -1;
    }
    // Copied: the acquire script below may change the globals it came from.
    const std::string key(item);
    CItemSlot slot = InventorySlot(target);
    slot.SetItem(key);
    slot.AddCount(count);
    RunAcquireScript(key);
    return target;
}

bool CLevel::AddToContainer(CEntity& container, std::string_view item, int count) {
    if (count < 1)
        return false;
    int target = -1;
    for (int j = 0; j < kContainerSlots; ++j) {
        const CItemSlot slot = ContainerSlot(container, j);
        if (slot.Holds(item)) {
            target = j;
            break;
        }
        if (!slot.IsFilled() && target < 0)
            target = j;
    }
    if (target < 0)
        return false;
    CItemSlot slot = ContainerSlot(container, target);
    slot.SetItem(item);
    slot.AddCount(count);
    return true;
}

bool CLevel::RunAcquireScript(std::string_view item) {
    const std::string name = "item_acquirescript_" + std::string(item);
    CVariable* const script = LevelGlobals().FindVariable(name);
    if (!script || script->IsEmpty())
        return false;
    // Cleared before it runs: a script that hands out its own item again
    // must not run itself once more.
    const std::string text = script->GetString();
    script->Clear();
    LevelGlobals().RunScriptText(item, text);
    return true;
}

int CLevel::PlayerHasItem(std::string_view item) {
    return CountHeld([&](const std::string& held) { return held == item; });
}

int CLevel::PlayerHasItemType(std::string_view type) {
    CVariableTable& globals = LevelGlobals();
    return CountHeld(
        [&](const std::string& held) { return VariableText(globals, "item_type_" + held) == type; });
}

int CLevel::RemoveItemFromPlayer(std::string_view item) {
    int total = 0;
    CItemSlot cursor = CursorSlot();
    if (cursor.Holds(item)) {
        total = cursor.Count();
        cursor.SetCount(0);
    }
    for (int j = 0; j < kInventorySlots; ++j) {
        CItemSlot slot = InventorySlot(j);
        if (slot.Holds(item)) {
            total = AddCounts(total, slot.Count());
            slot.SetCount(0);
        }
    }
    return total;
}

int CLevel::RemoveItemsFromPlayer(std::string_view item, int n) {
    if (n < 1)
        return 0;
    int taken = 0;
    CItemSlot cursor = CursorSlot();
    if (cursor.Holds(item)) {
        taken = std::min(n, cursor.Count());
        cursor.SetCount(cursor.Count() - taken);
    }
    for (int j = 0; j < kInventorySlots && taken < n; ++j) {
        CItemSlot slot = InventorySlot(j);
        if (!slot.Holds(item))
            continue;
        const int part = std::min(n - taken, slot.Count());
        slot.SetCount(slot.Count() - part);
        taken += part;
    }
    return taken;
}
