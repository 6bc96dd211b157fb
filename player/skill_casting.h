// Chakra skill casting: the price of a skill slot in its colour's energy,
// and the aiming of a targeted skill while it is charged.
#pragma once

#include <string_view>

class CEntity;
class CLevel;

// One tick of aiming a targeted skill while "is_charging" is set: the glow
// takes the colour's tint, the player turns toward the cursor, a click casts
// the selected slot at its target, and letting the cast key go ends it.
void UpdateSkillCast(CLevel& level, CEntity& player);
// Whether the colour's energy pays for the slot's skill at its level.
bool CanAffordSkill(CLevel& level, std::string_view colour, int slot);
// Pays the slot's skill from its colour's energy; false (nothing paid) when
// it cannot.
bool PaySkillCost(CLevel& level, std::string_view colour, int slot);
