// What the inventory screen's files share: the layout of its slots, its
// equipment slot table and the handlers of one tick's navigation events.
#pragma once

#include <array>
#include <string>
#include <string_view>

class CProcess;

inline constexpr int kInventorySlots = 40;
inline constexpr int kSlotColumns = 5;
// Slot i stands in column i % 5 and row i / 5: 40 across and 45 down.
inline constexpr float kSlotX = 785.0f;
inline constexpr float kSlotStartX = 1297.0f;
inline constexpr float kSlotTopY = -165.0f;
inline constexpr float kSlotDX = 40.0f;
inline constexpr float kRowHeight = 45.0f;
inline constexpr float SlotX(int slot) { return kSlotX + kSlotDX * static_cast<float>(slot % kSlotColumns); }
inline constexpr float SlotStartX(int slot) {
    return kSlotStartX + kSlotDX * static_cast<float>(slot % kSlotColumns);
}
inline constexpr float SlotY(int slot) {
    return kSlotTopY - kRowHeight * static_cast<float>(slot / kSlotColumns);
}
// The belt's height for the bar window starting at that slot.
inline constexpr float BeltY(int seed) { return -kRowHeight * static_cast<float>(seed / kSlotColumns); }

inline constexpr float kIconScale = 1.25f;
inline constexpr const char* kEmptyItem = "data/items/empty.rs";

// An equipment slot: its word (the end of its element's name), the global
// holding the worn item, the tooltip and error texts.
struct CEquipSlot {
    std::string_view word;
    std::string_view variable;
    std::string_view tooltip;
    std::string_view error;
};
// In the order the frames and icons are built and drawn.
inline constexpr std::array<CEquipSlot, 5> kEquipSlots = {{
    {"head", "equip_helm", "tooltip_head_slot", "msg_errorhead"},
    {"secondary", "equip_secondary", "tooltip_leftarm_slot", "msg_errorsecondary"},
    {"legs", "equip_boot", "tooltip_legs_slot", "msg_errorlegs"},
    {"primary", "equip_primary", "tooltip_rightarm_slot", "msg_errorprimary"},
    {"torso", "equip_armor", "tooltip_torso_slot", "msg_errortorso"},
}};
inline std::string FrameName(const CEquipSlot& slot) { return "slot" + std::string(slot.word); }
inline std::string IconName(const CEquipSlot& slot) { return "equip" + std::string(slot.word); }

// The slot of an equipment element's name ("equip" and the word its name
// ends in); null for any other name.
const CEquipSlot* FindEquipSlot(std::string_view element);
// Whether the slot takes an item of that type word.
bool SlotAccepts(const CEquipSlot& slot, std::string_view type);
// The index of an inventory slot element ("inventory" and a number); -1
// for any other name.
int InventorySlotIndex(std::string_view element);

// The examine panel shows something.
bool IsExamining();

// One tick's reactions to the navigation's report (mask and element) while
// the screen is in use: hover, the stats panel's activation, click and
// right click.
void HandleInventoryEvents(CProcess& screen, int mask, const std::string& element);
// Equipment slots: the tooltip, the click and the right click.
void ShowEquipTooltip(CProcess& screen, const CEquipSlot& slot);
void ClickEquipSlot(CProcess& screen, const CEquipSlot& slot);
void RightClickEquipSlot();
// The trash: what the cursor holds goes onto the ground by the player.
void ClickTrash();
