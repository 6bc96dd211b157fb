// The gear animation table: for each of the player's renderer sets and
// animations, the animation the weapon, the secondary item and the helm
// play beside him (-1: none). A fixed table of the program, filled anew
// whenever a level is loaded.
#pragma once

#include <vector>

class CLevel;

// Renderer sets by player animations, three gear kinds each.
inline constexpr int kGearRendererSets = 10;
inline constexpr int kGearPlayerAnimations = 24;
inline constexpr int kGearKinds = 3;

void InitPlayerGearAnimTable(CLevel& level);
// The table as the last level load left it, by set, then animation, then
// gear kind (empty before the first load).
const std::vector<int>& GetPlayerGearAnimTable();
