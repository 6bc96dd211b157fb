#include "player/player_entity.h"

#include "core/entity.h"
#include "core/variable.h"
#include "player/player_stats.h"
#include "player/player_update.h"
#include "world/level.h"

CEntity* g_playerEntity = nullptr;

void ForgetPlayerEntity(CLevel&) { g_playerEntity = nullptr; }

void RefreshPlayerStateEffects(CLevel& level, CEntity& player) {
    RecalcPlayerStats(level);
    if (VariableFloat(player, "speedfactor") == 0.0f)
        player.GetVariable("speedfactor")->SetFloat(1.0f);
    UpdatePlayerNightLight(level, player);
}
