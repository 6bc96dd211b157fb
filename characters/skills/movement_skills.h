// The movement skills: TELEPORT puts the caster on a ground point between
// two vanishing flashes; RUSH carries it in a straight dash of limited
// length toward a point or a character, trailing fading afterimages, and a
// rush at a character can end in a blow.
#pragma once

#include <string_view>

class CEntity;
class CLevel;

// "TELEPORT" or "RUSH" of the caster toward the ground point; any other
// name does nothing.
void StartMoveSkill(CLevel& level, CEntity& caster, std::string_view skill, int skillLevel, float x, float y);
// The caster at the point at once, whatever stands there.
void StartTeleport(CLevel& level, CEntity& caster, int skillLevel, float x, float y);
void StartRush(CLevel& level, CEntity& caster, int skillLevel, float x, float y);
// A rush at the target; the player's ends in the blow whose button is held
// in a fight, a character's is marked as an attack for its fighting.
void StartRushAttack(CLevel& level, CEntity& caster, CEntity& target, int skillLevel);
// One tick of a rush while the rusher's "is_rushing" is set.
void UpdateRush(CLevel& level, CEntity& rusher);
