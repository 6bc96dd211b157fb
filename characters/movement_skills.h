// The movement skills: teleporting, and the rush that carries a fighter
// through its foes.
#pragma once

#include <string_view>

class CEntity;
class CLevel;

// One tick of a rush while the rusher's "is_rushing" is set. Stand-in until the rush is built: does nothing.
void UpdateRush(CLevel& level, CEntity& rusher);
// Starts a teleport or a rush of the caster to the ground point. Stand-in
// until the movement skills are built: starts nothing.
void StartMoveSkill(CLevel& level, CEntity& caster, std::string_view skill, int skillLevel, float x, float y);
