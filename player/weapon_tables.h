// The player's two weapon tables in the globals, one for the weapon in the
// primary slot ("prim_") and one for the secondary slot ("sec_"): its type,
// the reach, kind ("slash", "thrust", "bow", "shoot", "parry"), attack value
// and damage range of its attacks 1 and 2, its special effect and the
// defence it gives. The combat formulas read them. Attack values scale with
// the agility, melee damage with the strength, both over ten, and both with
// the brown proficiency of the attack's kind; a ranged shot's damage does
// not scale with strength. Fists and an empty secondary slot have fixed
// values of their own.
#pragma once

#include <string>
#include <string_view>

class CVariableTable;

// The proficiency factors of one attack: attack value and damage.
struct CProficiencyFactors {
    float attack = 0.0f;
    float damage = 0.0f;
};
// Which attack is being worked out.
enum class AttackSlot { kPrimary1, kPrimary2, kSecondary1, kSecondary2 };
// The factors of an attack of that kind from the brown proficiency levels
// ("skill_level_brown0" thrust, "brown1" slash, "brown2" bow and gun; level
// 1 is neutral). A secondary weapon's attack 1 takes a proficiency only as a
// bow or gun shot. Kinds without one give attack 1 nothing (both 1.0 for
// "parry" and "none"), and leave attack 2 with attack 1's factors (attack 0,
// damage 1.0 for "parry" and "none").
CProficiencyFactors ProficiencyFactors(CVariableTable& globals, std::string_view kind, AttackSlot slot,
                                       CProficiencyFactors attack1);

// The primary weapon's table from the item in "equip_primary", or the
// fists'; sets "is_slash" and "is_thrust" as the weapon allows.
void RecalcPrimaryWeapon(CVariableTable& globals);
// The secondary weapon's table from the item in "equip_secondary" (a
// shield, a bow or a gun), or the empty hand's; sets the attack-kind flags
// it allows, and for a shield its defence, arm bonus and type.
void RecalcSecondaryWeapon(CVariableTable& globals);
// The word naming the secondary item's look ("shield", "bow" or the item's
// weapon type); empty without a secondary item.
std::string SecondaryGearWord(CVariableTable& globals);
