// Charged fight skills: a skill charged into the next blow, with its aura
// and the drain it leaves.
#pragma once

#include <string_view>

class CEntity;
class CLevel;

// Charges the fight skill at the level into the caster's next blow.
// Stand-in until the fight skills are built: charges nothing.
void ChargeFightSkill(CLevel& level, CEntity& caster, std::string_view skill, int skillLevel);
// The drain's effect: life flowing from the source to the healer.
// Stand-in until the drain effect is built: shows nothing.
void CreateHealEffect(CLevel& level, CEntity& healer, CEntity& source);
