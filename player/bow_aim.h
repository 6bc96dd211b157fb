// Bow and gun aiming: while "is_aiming" is set the player holds the drawn
// pose, turns toward the cursor and gathers power over the ticks
// ("bowaim_tics"): the level's "bowpower" rises from 0 to 3 at an eighth, a
// half and all of the full power's ticks, shown by a bar beside him
// ("sfxBowBar" in its case "sfxBowCase") that beeps at each step. When the
// button is let go he shoots at a valid target under the cursor, spending
// one piece of ammunition, or lowers the weapon.
#pragma once

class CEntity;
class CLevel;

// One tick of aiming while "is_aiming" is set.
void UpdateBowAim(CLevel& level, CEntity& player);
