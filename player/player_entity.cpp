#include "player/player_entity.h"

#include "core/entity.h"
#include "core/variable.h"
#include "world/level_globals.h"
#include "world/level.h"

CEntity* g_playerEntity = nullptr;

void ForgetPlayerEntity(CLevel&) { g_playerEntity = nullptr; }

void RecalcPlayerStats(CLevel&) {}

void RefreshPlayerStateEffects(CLevel& level, CEntity& player) {
    RecalcPlayerStats(level);
    if (VariableFloat(player, "speedfactor") == 0.0f)
        player.GetVariable("speedfactor")->SetFloat(1.0f);
    if (g_isNight && !g_lightingFlag) {
        const float range = (VariableFloat(LevelGlobals(), "player_lightadd") + 1.0f) * 240.0f;
        level.SetLight(61, 0, 0.08f, 0.08f, 0.06f, 0.0f, range, 0.0f, player.GetPositionX(),
                       player.GetPositionY(), player.GetPositionZ() - 16.0f);
        level.SetLightEnabled(61, true);
    } else {
        level.SetLightEnabled(61, false);
    }
}
