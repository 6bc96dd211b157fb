// How the equipment shows on the player, brought up to date by every
// statistics recompute: the armour sets reloaded when the armour type
// changes, the weapon holders "dummyprimary" and "dummysecondary" given the
// looks under "<player_directory>weapons/", the gear entities drawn with him
// ("gearWeapon" in hand by his state, "gearSecondary" for a bow or shield,
// "gearHelm") made anew or removed, and the texture sets of the attack
// moves his equipment allows asked for, the others given up.
#pragma once

class CEntity;
class CLevel;

// The armour of "equip_armor" (type 0 without one): its sets loaded when
// the type differs from "equip_armortype", which then takes the type; its
// defence and damage bonus stored. The normal and fight sets' textures are
// asked for.
void RecalcArmor(CLevel& level);
// The day tint (0.7 grey) or the night tint (0.1, 0.2, 0.3) set at once.
void SetLightTint(CEntity& entity, bool dayTint);
// The weapon holders, the gear entities, the gear update and the attack
// sets' textures, from the weapon tables and "state".
void UpdateEquipmentLook(CLevel& level);
