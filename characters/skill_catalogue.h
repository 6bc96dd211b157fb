// The skill catalogue: every chakra skill by its upper-case name, and the
// start of a skill by its kind.
#pragma once

#include <string_view>

class CEntity;
class CLevel;

// Starts a self skill of the caster at the level ("ASTRAL" at level 1 also
// ends the astral form). Stand-in until the skills are built: starts nothing.
void StartSelfSkill(CLevel& level, CEntity& caster, std::string_view skill, int skillLevel);
// The skill an effect carries ("skilltype") takes effect when the effect
// runs out. Stand-in until the skills are built: applies nothing.
void ApplySkill(CLevel& level, CEntity& effect);
