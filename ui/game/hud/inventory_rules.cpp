/*
 * Helpers shared by the inventory bar and the container panel. Element names map to panel
 * positions through FamilyIndex. Window starts are read through SafeSeed, which also corrects the
 * stored value, so every later reader sees the same window. The cursor's mode, its take rule and
 * the merchant check all read the level globals and the HUD's variables, so these helpers keep no
 * state of their own.
 */
#include "ui/game/hud/inventory_rules.h"

#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "runtime/screens/cursor_process.h"
#include "ui/game/hud/game_ui.h"
#include "ui/kit/standard_screens.h"
#include "world/level/level.h"
#include "world/level/level_services.h"

#include <algorithm>
#include <string>

namespace {

// The slot number written right after the family's base name; -1 when
// anything else follows it or the number is not below the family's size.
int FamilyIndex(std::string_view element, std::string_view base, int size) {
    // Exactly one character may follow the base, so "inventory" alone or "inventory12" gives -1; a
    // family can therefore have at most ten positions.
    if (!element.starts_with(base) || element.size() != base.size() + 1)
        return -1;
    const char digit = element.back();
    // With size 5, '0' to '4' pass and '5' to '9' give -1. With size 10 the bound is the character
    // after '9', so every digit passes.
    if (digit < '0' || digit >= '0' + size)
        return -1;
    return digit - '0';
}

} // namespace

int BarPosition(std::string_view element) { return FamilyIndex(element, "inventory", kBarSlots); }

int ContainerPosition(std::string_view element) {
    return FamilyIndex(element, "container", kContainerPanelSlots);
}

int SafeSeed(CVariable& seed, int last) {
    const int value = seed.GetInt();
    // Clamp first, then round down to a multiple of five. With last 30: 33 gives 30 and -4 gives
    // 0. With last 45: 33 gives 30 and 47 gives 45. The variable is written only when the value
    // changed.
    const int safe = std::clamp(value, 0, last) / kSeedStep * kSeedStep;
    if (safe != value)
        seed.SetInt(safe);
    return safe;
}

int InventoryBarSeed() { return SafeSeed(*LevelGlobals().GetVariable("inventory_seed"), kLastInventorySeed); }

int ContainerPanelSeed(CProcess& level) {
    return SafeSeed(*level.GetVariable("container_seed"), kLastContainerSeed);
}

CLevel* FindGameLevel() { return FindScreen<CLevel>("game"); }

void PlayerSays(std::string_view array) {
    if (CLevel* const level = FindGameLevel())
        LevelServices().PlayerSay(*level, array);
}

bool CursorIsEmpty() { return !CursorSlot().IsFilled(); }

int CursorMode() { return VariableInt(LevelGlobals(), "cursor_mode"); }

void ToggleCursorMode() {
    const int next = CursorMode() + 1;
    // Hand (0) goes to examine (1), and examine goes to 2, which is not below kCursorModes, so it
    // wraps back to hand.
    LevelGlobals().GetVariable("cursor_mode")->SetInt(next >= kCursorModes ? kCursorHand : next);
}

void ShowItemCursorFrame() {
    constexpr int kFrameHand = 1;
    constexpr int kFrameHandPressed = 2;
    constexpr int kFrameExamine = 5;
    CCursorProcess* const cursor = g_engine ? g_engine->GetCursor() : nullptr;
    if (!cursor)
        return;
    const int mode = CursorMode();
    // Any other mode leaves the cursor's picture as it was.
    if (mode == kCursorHand)
        cursor->SetCursorMode(g_engine->GetInput().IsHeld(kActionPrimaryClick) ? kFrameHandPressed
                                                                               : kFrameHand);
    else if (mode == kCursorExamine)
        cursor->SetCursorMode(kFrameExamine);
}

int ItemPerClick(std::string_view item) {
    // A negative value counts as 0, so a click never gives items back to the slot.
    return std::max(0, VariableInt(LevelGlobals(), "item_perclick_" + std::string(item)));
}

void TakeHandful(CItemSlot& from) {
    CItemSlot cursor = CursorSlot();
    const std::string item = from.Item();
    const int held = from.IsFilled() ? from.Count() : 0;
    // With 7 in the slot and 5 per click, the cursor gains 5 and the slot keeps 2; the next click
    // takes the last 2. The cursor's item is set even when 0 is taken.
    const int taken = std::min(held, ItemPerClick(item));
    cursor.SetItem(item);
    cursor.AddCount(taken);
    from.SetCount(held - taken);
}

std::string ItemName(std::string_view item) {
    return std::string(VariableText(LevelGlobals(), "item_name_" + std::string(item)));
}

bool TradingWithMerchant() {
    CLevel* const level = FindGameLevel();
    return level && VariableIsTrue(*level, "container_vend");
}

bool HoldsUnpaidMerchantItem(CGameUi& hud) {
    // All four must hold. The held item counts as paid once "is_item_players" is set.
    return !CursorIsEmpty() && VariableText(hud, "currentui") == "container" && TradingWithMerchant() &&
           !VariableIsTrue(hud, "is_item_players");
}
