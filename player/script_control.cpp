#include "player/script_control.h"

#include "core/entity.h"
#include "core/variable.h"
#include "world/level.h"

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
