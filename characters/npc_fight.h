// A fighter's fight: choosing its target, approaching or keeping its range,
// and its blows and casts.
#pragma once

class CEntity;
class CLevel;

// One tick of the fight of a character whose behaviour ends in "fight".
// Stand-in until the fighting is built: does nothing.
void NpcFight(CLevel& level, CEntity& npc);
