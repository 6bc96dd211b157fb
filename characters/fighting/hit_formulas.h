// The small formulas of a blow: an attack slot's rating and damage roll,
// the body part struck, a character's defence, and the sidestep of a
// character that a blow missed. Attack slots are 0 to 2, their number
// appended to the variable names ("attack_rating0").
#pragma once

#include <string>

class CEntity;
class CLevel;

// The slot's rating with the attacker's wounded right arm, focus and curse.
int GetAttackRating(CLevel& level, CEntity& attacker, int slot);
// One roll from the minimum up to one below the maximum (the minimum when
// they are equal, without a draw), less with a wounded torso; never 0.
int GetDamageRange(CLevel& level, CEntity& attacker, int slot);
// "head", "torso", "legs", "leftarm" or "rightarm", by the attacker's own
// odds when it has them, else by the globals'.
std::string PickHitLocation(CLevel& level, CEntity& attacker);
// The character's defence with its wounded left arm, avoid and curse.
int GetDefense(CLevel& level, CEntity& npc);
// The missed character turns by an eighth to one side and steps sideways
// around the attacker, keeping its distance.
void BounceCharacter(CLevel& level, CEntity& npc, CEntity& attacker);
