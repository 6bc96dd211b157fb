// The word over the player that names the weapon he takes up: the
// dashboard marks the weapon in hand only once he holds it ready, and a
// saved game may have left the other one in hand. The text is the global
// "msg_weaponinhand" followed by the weapon's name; data without it says
// nothing.
#pragma once

class CEntity;
class CLevel;

void AnnounceWeaponInHand(CLevel& level, CEntity& player);
