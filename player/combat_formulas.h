// The numbers of the player's fights, from the globals: the attack value,
// reach and damage of a blow of one kind ("slash", "thrust", "bow",
// "shoot") with the active weapon ("weapon_active" 2 the secondary, else
// the primary; the kind picks attack 1 when it is the weapon's attack-1
// kind, else attack 2), the body part his blow strikes, his defence
// against a blow and whether he stands in the parry guard. Charged skills
// (AIM, STRIKE, a combo), conditions (FOCUS, AVOID) and disabled body parts
// change them.
#pragma once

#include <string>
#include <string_view>

class CLevel;

// The attack value of a blow of that kind. Decides whether the blow is
// aimed ("is_attackaimed"), spending an AIM charge.
int GetPlayerAttackValue(CLevel& level, std::string_view kind);
// The reach of a blow of that kind.
float GetPlayerWeaponRange(CLevel& level, std::string_view kind);
// The damage of one blow of that kind, rolled anew: from the minimum up to
// (not including) the maximum, scaled by combo, torso and STRIKE factors;
// never 0.
int GetPlayerDamage(CLevel& level, std::string_view kind);
// The body part his blow strikes: an aimed blow tries the head first, then
// the chances "prob_head", "prob_torso", "prob_legs", "prob_leftarm" (the
// right arm takes the rest). Ends the aimed blow.
std::string ChooseHitBodyPart(CLevel& level);
// His defence against one blow.
int GetPlayerDefenseValue(CLevel& level);
// He holds the parry guard: the parry set's guard animation.
bool IsPlayerParrying(CLevel& level);
