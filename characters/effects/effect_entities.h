// Effect entities: the plain entities that show a skill, a blow or a shot.
// Each is kept under "sfxSkill" and a running number taken from the
// globals "skill_number", lives "timer" ticks and is steered once a tick by
// its variables (effect_update.h). The chakra colours' tints live here too.
#pragma once

#include <string>
#include <string_view>

class CEntity;
class CLevel;

// A new effect entity from the renderer file (none for an empty name) with
// that timer, shown by day and by night, unlit, without shadow and
// reflected, at the origin. Null only when the level's entity table is
// full (the fatal error is raised then).
CEntity* CreateSkillEntity(CLevel& level, std::string_view renderer, int timer);

// The tint of a chakra colour name; false for a name outside the seven.
struct ChakraTint {
    float red, green, blue;
};
bool FindChakraTint(std::string_view colour, ChakraTint& tint);
// Starts the entity's colour fade (0.1 a tick) toward the colour's tint;
// an empty colour takes the globals "chakraselected_color". Returns the
// colour name used. A name outside the seven leaves the colour as it is.
std::string GetChakraColor(CEntity& entity, std::string_view colour);

// Keys built from other keys must fit the entity table's names, or the cut
// key would replace and delete an entity already kept under it. False (the
// first refusal of the run is logged) when the key is too long.
bool IsEffectKeyUsable(std::string_view key);
