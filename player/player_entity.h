// The player entity as a level holds it: made when a level is entered,
// his statistics recomputed, his state shown after the level start and
// his script control released. Renderer sets, statistics and status icons
// are the player's own rules and fill these in.
#pragma once

class CEntity;
class CLevel;

// The entity "player" made when the level has none.
void LoadPlayerRenderers(CLevel& level);
void RecalcPlayerStats(CLevel& level);
// After the level start: statistics, a speed factor of 1 when none is set,
// and his own light at night on lit levels.
void RefreshPlayerStateEffects(CLevel& level, CEntity& player);
// Script control off, his walking and turning stopped.
void EndPlayerScriptControl(CLevel& level);
