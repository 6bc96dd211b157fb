#include "player/skill_casting.h"

void UpdateSkillCast(CLevel&, CEntity&) {}

bool CanAffordSkill(CLevel&, std::string_view, int) { return false; }

bool PaySkillCost(CLevel&, std::string_view, int) { return false; }
