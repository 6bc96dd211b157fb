// The player's free control, run by the frame update while he is alive and
// in "stance" (not held, casting, stunned, aiming, charging or rushing):
// the keyboard moves him and changes his stance and weapon, the mouse
// attacks, draws, interacts with what lies under the cursor and casts the
// selected chakra skill. Both keep no state between ticks.
#pragma once

class CEntity;
class CLevel;

// W A S D walk (or step in a fight stance), Space changes the stance (or
// ends the astral form), Q switches the weapon in a fight stance.
void UpdatePlayerKeyboard(CLevel& level, CEntity& player);
// The buttons over the level's view and the skill key anywhere.
void UpdatePlayerMouse(CLevel& level, CEntity& player);

// The cursor's point as the player faces or aims at it: its ground point
// with 50 taken off its y.
inline constexpr float kCursorAimLift = 50.0f;
