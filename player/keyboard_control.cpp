// The keyboard's part of the player's free control. Each tick the walk
// target is worked out afresh from where he stands and the keys held: the
// motion carries him toward it between ticks, so he walks while the keys
// are held and stops when they are let go.
#include "player/player_controls.h"

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "player/action_state.h"
#include "player/player_actions.h"
#include "player/player_turns.h"
#include "runtime/engine.h"
#include "world/level/area_bounds.h"
#include "world/level/level.h"
#include "world/level/level_globals.h"
#include "world/level/level_services.h"

#include <cmath>
#include <string>

namespace {

// Steps a tick: wider across than up and down in the normal and astral
// forms, even in the fight stances.
constexpr float kWalkStepX = 9.0f;
constexpr float kWalkStepY = 7.2f;
constexpr float kWalkSpeed = 9.0f;
constexpr float kFightStep = 6.0f;
constexpr float kFightSpeed = 6.0f;

bool Held(int action) { return g_engine && g_engine->GetInput().IsHeld(action); }
bool Pressed(int action) { return g_engine && g_engine->GetInput().WasPressed(action); }

// The walk target after the movement keys held this tick.
void StepTarget(float& tx, float& ty, float stepX, float stepY) {
    if (Held(kActionMoveForward))
        ty += stepY;
    if (Held(kActionMoveBack))
        ty -= stepY;
    if (Held(kActionMoveRight))
        tx += stepX;
    if (Held(kActionMoveLeft))
        tx -= stepX;
}

bool IsFightStance(std::string_view state) {
    return state == "fighting" || state == "bowaim" || state == "gunaim";
}

// Legs in state 1 slow him by their penalty.
float LegsFactor(CVariableTable& globals) {
    return VariableInt(globals, "health_legsstate") == 1 ? VariableFloat(globals, "part_legs_penalty") : 1.0f;
}

// In a fight stance the player faces the entity scripts name in the
// level's "cursor_entity", or else the cursor.
void FaceFoe(CLevel& level, CEntity& player) {
    const std::string_view named = VariableText(level, "cursor_entity");
    if (const CEntity* const foe = named.empty() ? nullptr : level.FindEntity(named))
        TurnToward(player, foe->GetPositionX(), foe->GetPositionY());
    else
        TurnToward(player, g_mouseWorldX, g_mouseWorldY - kCursorAimLift);
}

// Stepping in a fight stance: forward, or backward when moving away from
// the cursor (a parry instead with a shield when the foe under the cursor
// is striking). True when the tick counts as moving.
bool StepInFightStance(CLevel& level, CEntity& player) {
    CVariableTable& globals = LevelGlobals();
    const float x = player.GetPositionX(), y = player.GetPositionY();
    float tx = x, ty = y;
    StepTarget(tx, ty, kFightStep, kFightStep);
    const int set = VariableInt(globals, "renderer_index");
    if (tx == x && ty == y) {
        SetPlayerAction(level, kPlayerFightIdle);
        if (player.GetAnimation() == 0)
            StopWhereItStands(player);
        FaceFoe(level, player);
        return false;
    }
    if (set == kSetBow) {
        SetPlayerAction(level, kPlayerBowLower);
        return true;
    }
    if (set == kSetGun) {
        SetPlayerAction(level, kPlayerGunLower);
        return true;
    }
    const float moving = std::atan2(ty - y, tx - x);
    const float cursor = std::atan2(g_mouseWorldY - kCursorAimLift - y, g_mouseWorldX - x);
    float apart = cursor - moving;
    if (apart < 0.0f)
        apart += kTwoPi;
    else if (apart > kTwoPi)
        apart -= kTwoPi;
    const float speed = kFightSpeed * LegsFactor(globals);

    if (apart >= 0.75f * kPi && apart <= 1.25f * kPi) {
        CEntity* const foe = level.FindEntity(VariableText(level, "cursorentity"));
        if (KeyBeginsWith(VariableText(globals, "sec_type"), "shield") && foe &&
            LevelServices().IsNpcAttacking(level, foe)) {
            SetPlayerAction(level, kPlayerParry);
            TurnToward(player, g_mouseWorldX, g_mouseWorldY - kCursorAimLift);
        } else if (CVariable* const lag = player.FindVariable("parry_lag"); lag && lag->GetInt() > 0) {
            // Just after a blocked blow he holds his ground.
            lag->SubInt(1);
        } else if (set == kSetFight) {
            TurnTo(player, moving - 1.5f * kPi); // his back toward the way he steps
            player.MoveTo(tx, ty, 0.0f, speed, 0.0f);
            SetPlayerAction(level, kPlayerFightMove2);
        }
    } else if (set == kSetFight) {
        TurnTo(player, moving - 0.5f * kPi);
        player.MoveTo(tx, ty, 0.0f, speed, 0.0f);
        SetPlayerAction(level, kPlayerFightMove1);
    }
    return true;
}

// Walking, and floating in the astral form (no walk animation, no slowing).
bool Walk(CLevel& level, CEntity& player, bool astral) {
    CVariableTable& globals = LevelGlobals();
    const float x = player.GetPositionX(), y = player.GetPositionY();
    float tx = x, ty = y;
    StepTarget(tx, ty, kWalkStepX, kWalkStepY);
    if (tx == x && ty == y) {
        if (!astral)
            SetPlayerAction(level, kPlayerStand);
        return false;
    }
    float factor = 1.0f;
    if (!astral) {
        // A speed factor of its own is not slowed further by the legs.
        factor = VariableFloat(player, "speedfactor");
        if (factor == 1.0f)
            factor = LegsFactor(globals);
        SetPlayerAction(level, kPlayerWalk);
    }
    TurnTo(player, std::atan2(ty - y, tx - x) - 0.5f * kPi);
    player.MoveTo(tx, ty, 0.0f, kWalkSpeed * factor, 0.0f);
    return true;
}

} // namespace

void UpdatePlayerKeyboard(CLevel& level, CEntity& player) {
    CVariableTable& globals = LevelGlobals();
    const std::string state(VariableText(globals, "state"));
    bool moving = false;
    if (Pressed(kActionStateChange)) {
        if (state == "astral")
            LevelServices().StartSelfSkill(level, player, "ASTRAL", 1); // ends the astral form
        else
            SetPlayerAction(level, kPlayerChangeStance);
        StopWhereItStands(player);
    } else if (Pressed(kActionStance) && IsFightStance(state)) {
        if (SetPlayerAction(level, kPlayerSwitchWeapon)) {
            StopWhereItStands(player);
            CVariable* const active = globals.GetVariable("weapon_active");
            active->SetInt(active->GetInt() == 1 ? 2 : 1);
        }
    } else if (IsFightStance(state)) {
        moving = StepInFightStance(level, player);
    } else if (state == "normal" || state == "astral") {
        moving = Walk(level, player, state == "astral");
    }
    // A walk may not take him out of the play area (the walkers' shared
    // rule): heading outside, he stops where he stands.
    if (moving)
        IsOutsideArea(player);
    // Ends a casting pose that has run its course.
    SetPlayerAction(level, kPlayerCastEnd);
}
