/*
 * Defines both entry points with empty bodies, so calls change nothing.
 */
#include "characters/fight_skills.h"

void ChargeFightSkill(CLevel&, CEntity&, std::string_view, int) {}

void CreateHealEffect(CLevel&, CEntity&, CEntity&) {}
