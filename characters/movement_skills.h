// The movement skills: teleporting, and the rush that carries a fighter
// through its foes.
#pragma once

class CEntity;
class CLevel;

// One tick of a rush while the rusher's "is_rushing" is set. Stand-in until the rush is built: does nothing.
void UpdateRush(CLevel& level, CEntity& rusher);
