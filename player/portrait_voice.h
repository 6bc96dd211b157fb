// What the player shows and says: the portrait beside the dashboard and
// the voice lines drawn from the globals' voice arrays ("say_" + word +
// index).
#pragma once

#include <string_view>

class CEntity;
class CLevel;

// Once a tick. Stand-in until the portrait is built: does nothing.
void UpdatePlayerPortrait(CLevel& level, CEntity& player);
// One random line of the voice array, spoken. Stand-in until the voice lines are built: says nothing.
void PlayerSay(CLevel& level, std::string_view array);
// The player clicked himself: what the cursor holds goes back. Stand-in until the cursor item is built: does
// nothing.
void ReturnCursorItem(CLevel& level, CEntity& player, int kind);
