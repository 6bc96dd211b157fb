// The gear animation table: for each of the player's renderer sets and
// animations, the animation the weapon, the secondary item and the helm
// play beside him (-1: none). A fixed table of the program, filled anew
// whenever a level is loaded. The boots have no entry: they follow him
// but are never animated.
#pragma once

#include <array>
#include <vector>

class CLevel;

// Renderer sets by player animations, three gear kinds each.
inline constexpr int kGearRendererSets = 10;
inline constexpr int kGearPlayerAnimations = 24;
inline constexpr int kGearKinds = 3;
enum GearKind : int { kGearWeapon = 0, kGearSecondary = 1, kGearHelm = 2 };

using GearAnimations = std::array<int, kGearKinds>;

void InitPlayerGearAnimTable(CLevel& level);
// The table as the last level load left it, by set, then animation, then
// gear kind (empty before the first load).
const std::vector<int>& GetPlayerGearAnimTable();
// The entry of a set and animation; -1 for every kind outside the table
// (a saved game or a renderer can name any set and animation).
GearAnimations GetGearAnimations(int set, int animation);
