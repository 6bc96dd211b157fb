// What the inventory bar and the container panel share: which HUD element
// is a bar slot or a container slot, the windows ("inventory_seed" over
// the 40 inventory slots, "container_seed" over a container's 50), the
// cursor's hand and its take rule, and the trade state of the item held.
#pragma once

#include "world/items/item_slots.h"

#include <string_view>

class CGameUi;
class CLevel;
class CProcess;

constexpr int kBarSlots = 10;
constexpr int kContainerPanelSlots = 5;
// Both windows move five slots a step.
constexpr int kSeedStep = 5;
constexpr int kLastInventorySeed = 30;
constexpr int kLastContainerSeed = 45;

// cursor_mode: clicks take and put, or show the item in the examine screen.
constexpr int kCursorHand = 0;
constexpr int kCursorExamine = 1;
constexpr int kCursorModes = 2;

// The bar position (0..9) of a bar slot element such as "inventory3"; -1
// for any other element.
int BarPosition(std::string_view element);
// The panel position (0..4) of a container slot element such as
// "container2"; -1 for any other element.
int ContainerPosition(std::string_view element);

// A window start read from saved data is brought into 0..last in steps of
// five and written back, so that everything reading it later agrees.
int SafeSeed(CVariable& seed, int last);
int InventoryBarSeed();
int ContainerPanelSeed(CProcess& level);

// The level "game", or null.
CLevel* FindGameLevel();
// The player speaks one line of the globals voice array (nothing without
// a level).
void PlayerSays(std::string_view array);

bool CursorIsEmpty();
int CursorMode();
// Hand, examine, hand.
void ToggleCursorMode();
// The cursor's picture over an item: the hand (pressed while the first
// button is held) or the examining eye.
void ShowItemCursorFrame();
// "item_perclick_" of the item: how many one click takes (never below 0).
int ItemPerClick(std::string_view item);
// The take rule: the cursor takes the slot's item and one handful of it,
// or what is left when the slot holds less.
void TakeHandful(CItemSlot& from);
// The item's name for tooltips.
std::string ItemName(std::string_view item);

// The level's open container is a merchant's stock.
bool TradingWithMerchant();
// The cursor holds a merchant's item that is not paid yet.
bool HoldsUnpaidMerchantItem(CGameUi& hud);
