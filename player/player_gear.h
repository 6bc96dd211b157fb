// The player's visible equipment: up to four gear entities of the level
// besides him (the weapon in hand, the bow or shield, the helm, the boots)
// named by the globals "weapon_entity", "secondary_entity", "helm_entity"
// and "boot_entity". Every tick they stand where he stands, face where he
// faces, play the gear animation of his set and animation on his frame, and
// take the name "plGear1" .. "plGear4" of their draw place: the level draws
// things at one spot in name order, so the names order the gear by the way
// he faces, all of it before "player".
#pragma once

class CLevel;

// One gear update of the level's player; nothing without one.
void UpdatePlayerGear(CLevel& level);
