// Charged fight skills (AIM, STRIKE, COMBO, STUN, BLIND, DRAIN): a skill
// charged into the caster's next blows for a while, shown by two auras,
// and the drain's stream of sparks from the drained to the one who gains.
// The charge lives in the globals for the player and on the character
// itself otherwise.
#pragma once

#include <string_view>

class CEntity;
class CLevel;

// Charges the fight skill at the level into the caster's next blows. A
// character charging the skill it holds already changes nothing.
void ChargeFightSkill(CLevel& level, CEntity& caster, std::string_view skill, int skillLevel);
// The drain's effect: life flowing from the drained entity to the healer.
void CreateHealEffect(CLevel& level, CEntity& healer, CEntity& drained);
