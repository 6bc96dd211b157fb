// The player entity as a level holds it: the pointer his routines keep,
// his statistics recomputed and his state shown after the level start.
#pragma once

class CEntity;
class CLevel;

// The player entity the frame update, the renderer update or the gear
// update last ran for; null once his level has gone, been reloaded or lost
// its "player". Routines that can run before the frame update in a tick
// (script built-ins, skill starts on a new level) look "player" up in the
// level instead.
extern CEntity* g_playerEntity;
// Clears g_playerEntity.
void ForgetPlayerEntity(CLevel& level);

void RecalcPlayerStats(CLevel& level);
// After the level start: the day or night tint, the status icons of the
// conditions not in force taken away, statistics, a speed factor of 1 when
// none is set, his own light at night on lit levels, and the skill holders'
// looks for the selected slot.
void RefreshPlayerStateEffects(CLevel& level, CEntity& player);
// The spawn's pass over the player: nothing to do.
void PlayerNoOp(CLevel& level, CEntity& player);
