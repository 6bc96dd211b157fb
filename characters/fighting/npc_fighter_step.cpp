// A fighter's tick before it fights: regeneration, and the conditions that
// run down only for fighters (spook, stun, avoid, focus, poison, possession,
// blindness); spooked or stunned it does not fight this tick.
#include "characters/behaviour/npc_movement.h"
#include "characters/behaviour/npc_update_steps.h"
#include "characters/fighting/character_health.h"
#include "characters/fighting/npc_fight.h"
#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "world/level/level.h"
#include "world/level/level_globals.h"

namespace {

constexpr float kDefaultSpookDistance = 350.0f;
constexpr float kSpookSlack = 10.0f;
constexpr int kPoisonColour = 2;

// The variable when it exists and is above 0.
CVariable* Running(CEntity& npc, const CHotName& name) {
    CVariable* const variable = npc.FindVariable(name);
    return variable && variable->GetInt() > 0 ? variable : nullptr;
}

// Counts "regen_time" down; on reaching 0 it recalculates health and reloads the count from
// "regen", so health regenerates once per period.
void Regenerate(CLevel& level, CEntity& npc) {
    CVariable* const countdown = Running(npc, "regen_time"_hot);
    if (!countdown)
        return;
    countdown->SubInt(1);
    if (countdown->GetInt() == 0) {
        RecalcHealth(level, npc, 1);
        countdown->SetString(VariableText(npc, "regen"_hot));
    }
}

// False when the spook holds the fighter back.
bool RunSpook(CLevel& level, CEntity& npc) {
    // While the level is astral, the spook neither holds the fighter back nor counts down.
    CVariable* const spook = Running(npc, "state_spook"_hot);
    if (!spook || VariableText(LevelGlobals(), "state"_hot) == "astral")
        return true;
    const CVariable* const distanceVariable = npc.FindVariable("spook_distance"_hot);
    const float distance = distanceVariable ? distanceVariable->GetFloat() : kDefaultSpookDistance;
    if (CEntity* const player = level.FindPlayer()) {
        // The fighter backs off to the spook distance when the player comes within that distance
        // less 10: with the default of 350, it flees inside 340.
        const float slack = distance - kSpookSlack;
        if (npc.DistanceSquared(player->GetPositionX(), player->GetPositionY()) < slack * slack)
            MoveNpcTo(level, npc, player->GetPositionX(), player->GetPositionY(), distance, true, false);
    }
    spook->SubInt(1);
    return false;
}

void RunPoison(CLevel& level, CEntity& npc) {
    CVariable* const poison = Running(npc, "state_poison"_hot);
    const int rate = VariableInt(npc, "state_poisonrate"_hot);
    // Damage lands on ticks where the remaining count is a multiple of the rate: at rate 3,
    // starting from 7, it hurts at 6 and at 3.
    if (!poison || rate <= 0)
        return;
    const int left = poison->GetInt();
    if (left % rate == 0) {
        CVariable* const health = npc.GetVariable("health_total"_hot);
        health->SubInt(1);
        level.AddFloatingMessage(&npc, "poison damage: 1", kPoisonColour);
        // Poison alone can kill: health is pinned to -1, the next state becomes "dead", the
        // character is stopped and "script" is set.
        if (health->GetInt() < 1) {
            health->SetInt(-1);
            npc.GetVariable("next_state"_hot)->SetString("dead");
            npc.MoveTo(npc.GetPositionX(), npc.GetPositionY(), npc.GetPositionZ(),
                       VariableFloat(npc, "speed"_hot), 0.0f);
            npc.GetVariable("script"_hot)->SetBool(true);
        }
    }
    poison->SetInt(left - 1);
}

} // namespace

bool RunFighterStep(CLevel& level, CEntity& npc) {
    Regenerate(level, npc);
    bool mayFight = RunSpook(level, npc);
    // Spook and stun each keep the fighter from fighting, but the other conditions still run this
    // tick.
    if (CVariable* const stun = Running(npc, "state_stun"_hot)) {
        stun->SubInt(1);
        mayFight = false;
    }
    // Avoid and focus run down once per game minute, not once per tick.
    if (g_minuteTicked) {
        for (const CHotName* const name : {&"state_avoid"_hot, &"state_focus"_hot}) {
            if (CVariable* const state = Running(npc, *name))
                state->SubInt(1);
        }
    }
    RunPoison(level, npc);
    // Possession is paused while a cutscene entity exists; when it runs out, the original side
    // returns.
    if (!level.FindEntity("cutscene"_hot)) {
        if (CVariable* const possess = Running(npc, "state_possess"_hot)) {
            possess->SubInt(1);
            if (possess->GetInt() == 0)
                npc.GetVariable("side"_hot)->SetString(VariableText(npc, "original_side"_hot));
        }
    }
    // When blindness ends, sight comes back from the copy kept at set-up.
    if (CVariable* const blind = Running(npc, "state_blind"_hot)) {
        blind->SubInt(1);
        if (blind->GetInt() == 0)
            npc.GetVariable("sight_distance"_hot)->SetString(VariableText(npc, "sight_distance_mult"_hot));
    }
    if (!mayFight)
        return true;
    // The name is taken before fighting because the fight can remove the character; the return
    // says whether it is still there.
    const std::string key(VariableText(npc, "name"_hot));
    NpcFight(level, npc);
    return StillThere(level, key, npc);
}
