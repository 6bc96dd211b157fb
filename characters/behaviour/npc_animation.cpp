/*
 * Drives a character's animation switches and serves the script interface that the frame update
 * hands over while "script" is set. SetNpcAnimation is the guarded switch used throughout.
 * AnimateStateChange and StartDeath turn a new "state" word into an animation or a death renderer.
 * ApplyNpcNextState makes one pass over the request variables, walking through WalkNpc and turning
 * through the turn helpers, and clears every request variable once no walk is left. IsInFacingCone
 * answers from positions and rotation alone.
 */
#include "characters/behaviour/npc_animation.h"

#include "characters/behaviour/npc_movement.h"
#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "player/player_turns.h"
#include "world/level/level.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace {

// Walks of the script interface end within this much of their goal.
constexpr float kWalkToReach = 10.0f;
// An offset walk ends once both its remaining x and y are within half a unit of zero.
constexpr float kWalkOffsetReach = 0.5f;
// The cone is 90 degrees wide at 60 units: its half-angle is 2700 / d degrees.
constexpr float kConeDegreeUnits = 2700.0f;

struct StateAnimation {
    std::string_view word;
    int animation;
};
// Words whose animation starts unless it already plays.
constexpr std::array<StateAnimation, 6> kStateAnimations = {{{"attack1", npc_anim::kAttack1},
                                                             {"attack2", npc_anim::kAttack2},
                                                             {"attack3", npc_anim::kAttack3},
                                                             {"custom1", npc_anim::kCustom1},
                                                             {"custom2", npc_anim::kCustom2},
                                                             {"custom3", npc_anim::kCustom3}}};

// A death renderer comes first: the old renderer's name is kept in "old_rs", and the new renderer
// starts on its first animation, the corpse. Without one, a renderer with dying frames plays them,
// and one with none hides the character.
void StartDeath(CEntity& npc) {
    const std::string deathRenderer(VariableText(npc, "death_rs"_hot));
    if (!deathRenderer.empty()) {
        npc.GetVariable("old_rs"_hot)->SetString(npc.GetRendererName());
        npc.SetRenderer(deathRenderer);
        npc.GetVariable("state"_hot)->SetString("dead");
        npc.SetAnimation(npc_anim::kFirst);
    } else if (npc.GetAnimationFrameCount(npc_anim::kDying) > 0) {
        npc.SetAnimation(npc_anim::kDying);
    } else {
        npc.SetVisible(false);
    }
}

// Switches directly rather than through SetNpcAnimation, so a busy attack or custom animation is
// cut off. A word that matches no branch and no table row leaves the animation as it is.
void AnimateStateChange(CEntity& npc, std::string_view next) {
    const int current = npc.GetAnimation();
    if (next == "normal") {
        // Coming out of idling plays the way back; from anything else the character stands at
        // once.
        npc.SetAnimation(current == npc_anim::kIdle ? npc_anim::kIdleBack : npc_anim::kStand);
    } else if (next == "idle") {
        // Idling only begins from plain standing.
        if (current == npc_anim::kStand)
            npc.SetAnimation(npc_anim::kIdleStart);
    } else if (next == "dead") {
        StartDeath(npc);
    } else {
        for (const StateAnimation& entry : kStateAnimations) {
            if (entry.word == next && current != entry.animation)
                npc.SetAnimation(entry.animation);
        }
    }
}

void StandNormal(CLevel& level, CEntity& npc) {
    SetNpcAnimation(level, npc, npc_anim::kStand);
    npc.GetVariable("state"_hot)->SetString("normal");
}

} // namespace

// The level is unused. With kFirstBusy at 8, attacks, casts and custom animations play out
// untouched, while dying (6) and lying dead (7) can still be replaced.
void SetNpcAnimation(CLevel&, CEntity& npc, int animation) {
    if (animation == npc_anim::kIdle)
        npc.GetVariable("state"_hot)->SetString("idle");
    const int current = npc.GetAnimation();
    if (current != animation && current < npc_anim::kFirstBusy)
        npc.SetAnimation(animation);
}

// done stays true unless a walk is still under way; only then does the request carry over into the
// next pass.
void ApplyNpcNextState(CLevel& level, CEntity& npc) {
    bool done = true;
    const std::string next(VariableText(npc, "next_state"_hot));
    if (next != VariableText(npc, "state"_hot)) {
        AnimateStateChange(npc, next);
        npc.GetVariable("state"_hot)->SetString(next);
    }
    const float x = npc.GetPositionX(), y = npc.GetPositionY();
    if (CEntity* const goal = level.FindEntity(VariableText(npc, "walk_to"_hot))) {
        const float gx = goal->GetPositionX(), gy = goal->GetPositionY();
        // Reached means within 10 units on each axis separately, a square rather than a circle: a
        // goal 8 across and 9 down counts as reached.
        if (std::fabs(gx - x) > kWalkToReach || std::fabs(gy - y) > kWalkToReach) {
            done = false;
            WalkNpc(level, npc, gx, gy, kOwnSpeed);
        } else {
            StandNormal(level, npc);
        }
    }
    if (CEntity* const toward = level.FindEntity(VariableText(npc, "rotate_to"_hot)))
        TurnToward(npc, toward->GetPositionX(), toward->GetPositionY());
    // The offsets hold what is left to walk: an offset of 5 after 3 units walked leaves 2, and the
    // walk then aims 2 units past the present position.
    float walkX = VariableFloat(npc, "walk_x"_hot), walkY = VariableFloat(npc, "walk_y"_hot);
    if (std::fabs(walkX) > kWalkOffsetReach || std::fabs(walkY) > kWalkOffsetReach) {
        // What was walked since the last tick is taken off the offset.
        walkX += VariableFloat(npc, "position_x"_hot) - x;
        walkY += VariableFloat(npc, "position_y"_hot) - y;
        npc.GetVariable("walk_x"_hot)->SetFloat(walkX);
        npc.GetVariable("walk_y"_hot)->SetFloat(walkY);
        if (std::fabs(walkX) > kWalkOffsetReach || std::fabs(walkY) > kWalkOffsetReach) {
            done = false;
            WalkNpc(level, npc, x + walkX, y + walkY, kOwnSpeed);
        } else {
            StandNormal(level, npc);
        }
    }
    // Direction n turns to n eighths of a full turn, so 2 is a quarter turn. Zero and negative
    // values mean no request, which is why completion resets the value to 0.
    if (const int direction = VariableInt(npc, "rotate_direction"_hot); direction > 0)
        TurnTo(npc, static_cast<float>(direction) * kPi / 4.0f);
    if (!done)
        return;
    // Every part of the request is met here. Rotations take effect in a single pass, so only walks
    // keep "script" set.
    npc.GetVariable("script"_hot)->SetBool(false);
    for (const char* const name : {"next_state", "walk_to", "rotate_to"}) {
        if (CVariable* const variable = npc.FindVariable(name))
            variable->Clear();
    }
    for (const char* const name : {"walk_x", "walk_y", "rotate_direction"}) {
        if (CVariable* const variable = npc.FindVariable(name))
            variable->SetInt(0);
    }
}

// The cone's half-angle in degrees is 2700 divided by the distance: 45 at 60 units and 90 at 30.
bool IsInFacingCone(CLevel&, CEntity& npc, CEntity& target) {
    const float dx = target.GetPositionX() - npc.GetPositionX();
    const float dy = target.GetPositionY() - npc.GetPositionY();
    const float distance = std::sqrt(dx * dx + dy * dy);
    // Also true when the distance is not a number, since that comparison fails as well.
    if (!(distance > 0.0f))
        return true;
    float halfDegrees = std::fmod(kConeDegreeUnits / distance, 360.0f);
    // At 7.5 units the quotient is exactly 360 and fmod gives 0, so the half-angle is put back to
    // a full turn.
    if (halfDegrees == 0.0f && kConeDegreeUnits / distance >= 360.0f)
        halfDegrees = 360.0f;
    const float half = halfDegrees * kPi / 180.0f;
    const float facing = WrapAngle(npc.GetRotationX());
    // Subtracting a quarter turn makes a target lying straight along +y give a bearing of 0.
    const float toward = WrapAngle(std::atan2(dy, dx) - kPi / 2.0f);
    if (std::fabs(toward - facing) < half)
        return true;
    // Otherwise the two angles may lie on either side of the wrap point. Facing 0.1 and bearing
    // 6.2 differ by 6.1 directly but by about 0.18 the other way round, which is inside the
    // half-angle of about 0.79 at 60 units.
    if (toward > facing)
        return kTwoPi - toward + facing < half;
    return kTwoPi - facing + toward < half;
}
