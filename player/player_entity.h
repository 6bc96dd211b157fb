// The player entity as a level holds it: his statistics recomputed and
// his state shown after the level start.
#pragma once

class CEntity;
class CLevel;

void RecalcPlayerStats(CLevel& level);
// After the level start: statistics, a speed factor of 1 when none is set,
// and his own light at night on lit levels.
void RefreshPlayerStateEffects(CLevel& level, CEntity& player);
