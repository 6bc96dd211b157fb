/*
 * Runs one character's tick in a fixed order: the stuck check, enable and disable requests, the
 * disappear countdown, a renderer change and the tint, then either the death step or the living
 * step. Only a living character that is still held under its name after its behaviour goes on to
 * random lines, charm, the bounce flash and its near cutscene. Every path that gets past its early
 * returns ends by showing the message, applying teleports and storing the position in "position_x"
 * and "position_y", which the next tick's stuck check compares against.
 */
#include "characters/behaviour/npc_update.h"

#include "characters/behaviour/npc_animation.h"
#include "characters/behaviour/npc_update_steps.h"
#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "player/player_turns.h"
#include "world/level/area_bounds.h"
#include "world/level/level.h"
#include "world/level/level_globals.h"

#include <cmath>
#include <string>

namespace {

// A character in its walk animation that moved less than this on both axes since the last tick
// counts as stuck.
constexpr float kStuckDistance = 0.1f;
// The countdown value at which the fade-out begins, leaving 21 more ticks before removal.
constexpr int kFadeOutAt = 21;
constexpr float kFadeOutStep = 0.05f;
constexpr float kDefaultNearSight = 600.0f;

// Compares the current place with the one stored at the end of the previous tick, and acts only
// while the walk animation plays.
void StopIfStuck(CLevel& level, CEntity& npc) {
    const float x = npc.GetPositionX(), y = npc.GetPositionY();
    if (std::fabs(x - VariableFloat(npc, "position_x"_hot)) >= kStuckDistance ||
        std::fabs(y - VariableFloat(npc, "position_y"_hot)) >= kStuckDistance ||
        npc.GetAnimation() != npc_anim::kWalk)
        return;
    SetNpcAnimation(level, npc, npc_anim::kStand);
    npc.SetPosition(x, y, npc.GetPositionZ());
    // A walker is also asked to pause; NpcWalker reads "stop_walk" and starts a pause with a fresh
    // walk length.
    if (VariableText(npc, "behavior"_hot).starts_with("walker"))
        npc.GetVariable("stop_walk"_hot)->SetBool(true);
}

// Clears "is_disabled" itself, so the hiding runs once for each request while the entity stays
// invisible.
void Hide(CEntity& npc) {
    for (const char* const name : {"is_disabled", "is_enabled", "light_showbyday", "light_showbynight"})
        npc.GetVariable(name)->SetBool(false);
    npc.SetVisible(false);
    npc.CancelUnsharedTextures();
}

// The link variable names the owner entity; with an empty name or no such entity no count is
// lowered.
void LowerCount(CLevel& level, CEntity& npc, const char* link, const char* counter) {
    const std::string name(VariableText(npc, link));
    if (CEntity* const owner = name.empty() ? nullptr : level.FindEntity(name))
        owner->GetVariable(counter)->SubInt(1);
}

// False when the character was removed.
bool CountDownToDisappear(CLevel& level, CEntity& npc) {
    // A missing timer or one at zero or below means no countdown is running. Example: 22 becomes
    // 21 and starts the fade; 21 ticks later it reaches 0 and the character is removed.
    CVariable* const timer = npc.FindVariable("disappear_timer"_hot);
    if (!timer || timer->GetInt() <= 0)
        return true;
    timer->SubInt(1);
    if (timer->GetInt() == kFadeOutAt)
        npc.FadeAlpha(0.0f, kFadeOutStep);
    if (timer->GetInt() != 0)
        return true;
    // Counts are lowered before removal, while the character's variables can still be read; after
    // RemoveEntity the caller must not touch it again.
    LowerCount(level, npc, "summoner", "num_summoned");
    LowerCount(level, npc, "source", "num_projections");
    level.RemoveEntity(std::string(VariableText(npc, "name"_hot)));
    return false;
}

void RunConditions(CEntity& npc) {
    if (CVariable* const curse = npc.FindVariable("state_curse"_hot); curse && curse->GetInt() > 0)
        curse->SubInt(1);
    if (CVariable* const slow = npc.FindVariable("state_slow"_hot); slow && slow->GetInt() > 0) {
        slow->SubInt(1);
        // Speed comes back only when the global "state_flash" is also 0.
        if (slow->GetInt() == 0 && VariableInt(LevelGlobals(), "state_flash"_hot) == 0)
            npc.SetSpeedDivisor(1);
    }
}

void UpdateCharm(CLevel& level, CEntity& npc) {
    CVariable* const charm = npc.FindVariable("state_charm"_hot);
    // Charm does not count down during a cutscene.
    if (!charm || charm->GetInt() <= 0 || level.FindEntity("cutscene"_hot))
        return;
    // While charmed the side reads "neutral"; the real side is taken from "original_side" when the
    // counter reaches 0.
    npc.GetVariable("side"_hot)->SetString("neutral");
    charm->SubInt(1);
    if (charm->GetInt() == 0)
        npc.GetVariable("side"_hot)->SetString(VariableText(npc, "original_side"_hot));
}

void StartNearCutscene(CLevel& level, CEntity& npc) {
    const std::string cutscene(VariableText(npc, "near_cutscene"_hot));
    CEntity* const player = cutscene.empty() ? nullptr : level.FindPlayer();
    if (!player)
        return;
    float sight = VariableFloat(npc, "sight_distance"_hot);
    // A sight of 0 means unset and uses 600; distances are compared squared.
    if (sight == 0.0f)
        sight = kDefaultNearSight;
    if (npc.DistanceSquared(player->GetPositionX(), player->GetPositionY()) >= sight * sight ||
        level.FindEntity("cutscene"_hot) || VariableText(LevelGlobals(), "state"_hot) == "astral")
        return;
    TurnToward(npc, player->GetPositionX(), player->GetPositionY());
    TurnToward(*player, npc.GetPositionX(), npc.GetPositionY());
    // Cleared before starting, so the cutscene is started once.
    npc.GetVariable("near_cutscene"_hot)->Clear();
    level.StartCutscene(cutscene);
}

void ApplyTeleports(CLevel& level, CEntity& npc) {
    // A value of 0 means no request, so a coordinate of exactly 0 cannot be asked for.
    if (const float x = VariableFloat(npc, "teleport_x"_hot); x != 0.0f) {
        npc.SetPosition(x, npc.GetPositionY(), npc.GetPositionZ());
        npc.GetVariable("teleport_x"_hot)->SetInt(0);
    }
    if (const float y = VariableFloat(npc, "teleport_y"_hot); y != 0.0f) {
        // The stored y is negated before it is applied.
        npc.SetPosition(npc.GetPositionX(), -y, npc.GetPositionZ());
        npc.GetVariable("teleport_y"_hot)->SetInt(0);
    }
    const std::string to(VariableText(npc, "teleport_to"_hot));
    if (to.empty())
        return;
    if (CEntity* const place = level.FindEntity(to))
        npc.SetPosition(place->GetPositionX(), place->GetPositionY(), place->GetPositionZ());
    // The request is cleared even when no entity has that name.
    npc.GetVariable("teleport_to"_hot)->Clear();
}

// The behaviour side of the tick (step 8); false when the tick ends here.
bool RunLivingStep(CLevel& level, std::string_view key, CEntity& npc) {
    // A scripted character applies its next state and skips sleep, conditions and behaviour, but
    // the tick goes on.
    if (VariableIsTrue(npc, "script"_hot)) {
        ApplyNpcNextState(level, npc);
        return true;
    }
    if (VariableText(npc, "state"_hot).empty())
        npc.GetVariable("state"_hot)->SetString("normal");
    if (VariableIsTrue(npc, "is_firefly"_hot) && VariableText(npc, "behavior"_hot) != "firefly")
        npc.GetVariable("t"_hot)->SetInt(0);
    // A sleeper holds still and ends the tick here, so its conditions do not count down and no
    // message, teleport or position update happens.
    if (CVariable* const sleep = npc.FindVariable("state_sleep"_hot); sleep && sleep->GetInt() > 0) {
        sleep->SubInt(1);
        npc.MoveTo(npc.GetPositionX(), npc.GetPositionY(), npc.GetPositionZ(),
                   VariableFloat(npc, "speed"_hot), 0.0f);
        npc.SetAnimation(npc_anim::kStand);
        return false;
    }
    RunConditions(npc);
    if (VariableText(npc, "behavior"_hot).empty())
        return true;
    return RunBehaviour(level, key, npc);
}

} // namespace

bool StillThere(CLevel& level, const std::string& key, const CEntity& npc) {
    return level.HoldsEntity(key, npc);
}

void UpdateNpc(CLevel& level, std::string_view key, CEntity& npc, bool hovered) {
    // Read before the behaviour runs, so StillThere can tell whether a script removed or renamed
    // the entity.
    const std::string name(VariableText(npc, "name"_hot));
    StopIfStuck(level, npc);
    // Enabling also clears "is_disabled", so an enable wins over a disable given in the same tick.
    if (VariableIsTrue(npc, "is_enabled"_hot)) {
        for (const char* const name : {"light_showbyday", "light_showbynight"})
            npc.GetVariable(name)->SetBool(true);
        npc.GetVariable("is_enabled"_hot)->SetBool(false);
        npc.GetVariable("is_disabled"_hot)->SetBool(false);
    }
    if (VariableIsTrue(npc, "is_disabled"_hot)) {
        Hide(npc);
        return;
    }
    if (!CountDownToDisappear(level, npc))
        return;
    // A one-shot request: cleared once applied, and the animation restarts from its first one.
    if (const std::string renderer(VariableText(npc, "set_renderer"_hot)); !renderer.empty()) {
        npc.SetRenderer(renderer);
        npc.GetVariable("set_renderer"_hot)->Clear();
        SetNpcAnimation(level, npc, npc_anim::kFirst);
    }
    ApplyNpcTint(level, npc, hovered);
    if (VariableText(npc, "state"_hot) == "dead") {
        if (!RunDeathStep(level, npc))
            return;
    } else {
        if (!RunLivingStep(level, key, npc) || !StillThere(level, name, npc))
            return;
        UpdateRandomLines(level, npc);
        UpdateCharm(level, npc);
        UpdateBounceFlash(npc);
        StartNearCutscene(level, npc);
    }
    ShowNpcMessage(level, npc);
    ApplyTeleports(level, npc);
    npc.GetVariable("position_x"_hot)->SetFloat(npc.GetPositionX());
    npc.GetVariable("position_y"_hot)->SetFloat(npc.GetPositionY());
    IsOutsideArea(npc);
}
