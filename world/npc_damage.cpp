/*
 * Takes points off an NPC's health_total, marks it dying once below 1, shows a blue floating
 * damage message with the points, turns it hostile, then hands on to the services' kill-or-hurt
 * step.
 */
#include "core/entity.h"
#include "core/variable.h"
#include "world/level.h"
#include "world/level_services.h"

#include <string>

void CLevel::DamageNpc(CEntity& npc, int points, std::string_view, CEntity& source) {
    CVariable* const total = npc.GetVariable("health_total");
    total->SubInt(points);
    if (total->GetInt() < 1)
        npc.GetVariable("state")->SetString("dying");
    AddFloatingMessage(&npc,
                       std::string(VariableText(LevelGlobals(), "msg_npc_damaged")) + " (" +
                           std::to_string(points) + ")",
                       kMessageBlue);
    npc.GetVariable("side")->SetString("hostile");
    LevelServices().KillOrHurtCharacter(*this, npc, source);
}
