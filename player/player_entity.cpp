#include "player/player_entity.h"

#include "core/entity.h"
#include "core/variable.h"
#include "world/level.h"
#include "world/level_globals.h"

namespace {

// The player's own light slot.
constexpr int kPlayerLightSlot = 61;

} // namespace

void LoadPlayerRenderers(CLevel& level) {
    if (!level.FindPlayer()) {
        // Shown by day and by night, so that the spawn does not hide him.
        auto* const player = new CEntity(&level);
        player->GetVariable("light_showbyday")->SetBool(true);
        player->GetVariable("light_showbynight")->SetBool(true);
        level.AddEntity(CLevel::kPlayerKey, player);
    }
    RecalcPlayerStats(level);
}

void RecalcPlayerStats(CLevel&) {}

void RefreshPlayerStateEffects(CLevel& level, CEntity& player) {
    RecalcPlayerStats(level);
    if (VariableFloat(player, "speedfactor") == 0.0f)
        player.GetVariable("speedfactor")->SetFloat(1.0f);
    if (g_isNight && !g_lightingFlag) {
        const float range = (VariableFloat(LevelGlobals(), "player_lightadd") + 1.0f) * 240.0f;
        level.SetLight(kPlayerLightSlot, 0, 0.08f, 0.08f, 0.06f, 0.0f, range, 0.0f, player.GetPositionX(),
                       player.GetPositionY(), player.GetPositionZ() - 16.0f);
        level.SetLightEnabled(kPlayerLightSlot, true);
    } else {
        level.SetLightEnabled(kPlayerLightSlot, false);
    }
}

void EndPlayerScriptControl(CLevel& level) {
    CEntity* const player = level.FindPlayer();
    if (!player)
        return;
    player->GetVariable("script")->SetBool(false);
    player->GetVariable("walk_to")->Clear();
    player->GetVariable("rotate_to")->Clear();
    player->GetVariable("walk_x")->SetInt(0);
    player->GetVariable("walk_y")->SetInt(0);
    player->GetVariable("rotate_direction")->SetInt(0);
    player->GetVariable("follow_entity")->Clear();
    player->GetVariable("next_state")->Clear();
}
