// Bow and gun aiming: while a bow is drawn or a gun raised the player
// aims at the cursor and looses or fires on the button's release.
#pragma once

class CEntity;
class CLevel;

// One tick of aiming while "is_aiming" is set. Stand-in until aiming is built: does nothing.
void UpdateBowAim(CLevel& level, CEntity& player);
