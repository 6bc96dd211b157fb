// Scripted control: the commands of the player entity carried out through
// his actions and his motion, one tick at a time. A command still under way
// keeps control; the first tick in which none is ends it.
#include "player/script_control.h"

#include "core/entities/entity.h"
#include "core/maths/geometry.h"
#include "core/variables/variable.h"
#include "player/action_state.h"
#include "player/player_actions.h"
#include "player/player_turns.h"
#include "world/level/level.h"
#include "world/paths/path_grid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

constexpr float kWalkSpeed = 9.0f;
// A followed entity with a look is reached at this distance; one without
// (a marker) is walked onto.
constexpr float kFollowReach = 120.0f;
constexpr float kMarkerReach = 1.0f;
constexpr int kApproachTries = 10;
constexpr int kApproachTurn = 40; // degrees between tries
// An offset walk ends when less than this is left on both axes.
constexpr float kWalkDone = 0.4f;
// Ticks under control after getting up.
constexpr int kGetUpTicks = 28;
constexpr int kAnimLying = 16;
constexpr float kDodgeStep = 32.0f;
constexpr float kDodgeSpeed = 4.0f;
// Squared distances of the route rules: closer than this he walks without
// asking for the walk animation; a goal this near the route's keeps it; the
// goal is near enough to stand still; a goal this far always re-plans.
constexpr float kWalkAnimationNear = 75.0f;
constexpr float kRouteGoalKept = 2500.0f;
constexpr float kStandNear = 10000.0f;
constexpr float kRouteGoalMoved = 40000.0f;
constexpr float kFollowTargetNear = 100.0f;
constexpr int kReplanFailures = 2;

// The get-up countdown: one count for the program, used only for the player.
int g_getUpCountdown = 0;

float Squared(float x1, float y1, float x2, float y2) {
    const float dx = x1 - x2, dy = y1 - y2;
    return dx * dx + dy * dy;
}

int RendererSet() { return VariableInt(LevelGlobals(), "renderer_index"); }
std::string State() { return std::string(VariableText(LevelGlobals(), "state")); }

// The entity a command variable names; never made.
CEntity* Named(CLevel& level, CEntity& player, const char* variable) {
    const std::string_view key = VariableText(player, variable);
    return key.empty() ? nullptr : level.FindEntity(key);
}

float SpeedFactor(CEntity& player) { return VariableFloat(player, "speedfactor"); }

// Stand in the set he shows: the normal set stands, the fight set idles.
void Stand(CLevel& level) {
    if (RendererSet() == kSetNormal)
        SetPlayerAction(level, kPlayerStand);
    else if (RendererSet() == kSetFight)
        SetPlayerAction(level, kPlayerFightIdle);
}

// Follow an entity until within reach of it. True while it keeps control.
bool Follow(CLevel& level, CEntity& player, CEntity& leader) {
    const float reach = leader.GetRenderer() ? kFollowReach : kMarkerReach;
    const float lx = leader.GetPositionX(), ly = leader.GetPositionY();
    if (player.DistanceSquared(lx, ly) <= reach * reach) {
        Stand(level);
        return false;
    }
    // The route's goal still next to the leader and free: go on toward it.
    const float tx = VariableFloat(player, "targetx"), ty = VariableFloat(player, "targety");
    if (!player.TestMoveTo(tx, ty, false) && Squared(tx, ty, lx, ly) <= kFollowTargetNear) {
        FollowPlayerWaypoints(level, player, tx, ty, SpeedFactor(player) * kWalkSpeed);
        return true;
    }
    // Otherwise a free point on the leader's reach, first on the side he
    // comes from, then every 40 degrees round.
    int degree = DegreeIndexOfRadians(std::atan2(player.GetPositionY() - ly, player.GetPositionX() - lx));
    const auto point = [&](float& px, float& py) {
        px = lx + (reach - 1.0f) * g_cosTable[degree];
        py = ly + (reach - 1.0f) * g_sinTable[degree];
    };
    float px = 0, py = 0;
    point(px, py);
    if (px == player.GetPositionX() && py == player.GetPositionY())
        return true;
    for (int attempt = 0; attempt < kApproachTries; ++attempt) {
        if (!player.TestMoveTo(px, py, false)) {
            FollowPlayerWaypoints(level, player, px, py, kWalkSpeed);
            break;
        }
        degree = (degree + kApproachTurn) % 360;
        point(px, py);
    }
    return true;
}

// A sidestep of 32 units to the left (facing + pi) or right (facing).
void Sidestep(CLevel& level, CEntity& player, int action, float facing) {
    SetPlayerAction(level, action);
    const int degree = DegreeIndexOfRadians(facing);
    player.MoveTo(player.GetPositionX() + kDodgeStep * g_cosTable[degree],
                  player.GetPositionY() + kDodgeStep * g_sinTable[degree], 0.0f, kDodgeSpeed, 0.0f);
}

// The outcome of an action word for this tick.
enum class Word { Leave, Clear, Keep };

// A request asked for every tick until it is done.
Word UntilDone(CLevel& level, int action) {
    return SetPlayerAction(level, action) ? Word::Clear : Word::Keep;
}

Word BackToNormal(CLevel& level, CEntity& player) {
    switch (RendererSet()) {
    case kSetBow:
        SetPlayerAction(level, kPlayerBowLower);
        return Word::Keep;
    case kSetGun:
        SetPlayerAction(level, kPlayerGunLower);
        return Word::Keep;
    case kSetSlash:
    case kSetThrust:
        return Word::Keep; // the attack finishes first
    case kSetFight:
        SetPlayerAction(level, kPlayerChangeStance);
        return Word::Leave;
    case kSetNormal:
        if (player.GetAnimation() == kAnimLying) {
            SetPlayerAction(level, kPlayerGetUp);
            g_getUpCountdown = kGetUpTicks;
        }
        if (g_getUpCountdown > 0) {
            --g_getUpCountdown;
            return Word::Keep;
        }
        player.SetCollisionGroup(0);
        return Word::Clear;
    default:
        return Word::Leave;
    }
}

// A combo: the first attack while the fight set shows, the combo once the
// attack set reaches the first tick of its animation 1.
Word Combo(CLevel& level, CEntity& player, int attack) {
    if (State() != "fighting")
        return Word::Leave;
    if (RendererSet() == kSetFight) {
        SetPlayerAction(level, attack);
        return Word::Keep;
    }
    if (RendererSet() == kSetSlash || RendererSet() == kSetThrust) {
        if (player.GetAnimation() == 1 && player.GetFrame() == 0 && player.GetFrameTime() == 0) {
            SetPlayerAction(level, kPlayerCombo);
            return Word::Leave;
        }
        return Word::Keep;
    }
    return Word::Leave;
}

Word Attack(CLevel& level, int attack) {
    if (State() == "fighting")
        SetPlayerAction(level, attack);
    else if (State() == "bowaim")
        SetPlayerAction(level, kPlayerBowFire);
    return Word::Leave;
}

Word InBowStance(CLevel& level, int action) {
    if (State() == "bowaim")
        SetPlayerAction(level, action);
    return Word::Clear;
}

Word RunWord(CLevel& level, CEntity& player, std::string_view word) {
    if (word == "normal")
        return BackToNormal(level, player);
    if (word == "dodgeleft") {
        Sidestep(level, player, kPlayerDodgeLeft, player.GetRotationX() + kPi);
        return Word::Clear;
    }
    if (word == "dodgeright") {
        Sidestep(level, player, kPlayerDodgeRight, player.GetRotationX());
        return Word::Clear;
    }
    if (word == "fighting") {
        if (State() == "normal")
            SetPlayerAction(level, kPlayerChangeStance);
        return Word::Clear;
    }
    if (word == "attack1")
        return Attack(level, kPlayerAttack1);
    if (word == "attack2")
        return Attack(level, kPlayerAttack2);
    if (word == "combo1")
        return Combo(level, player, kPlayerAttack1);
    if (word == "combo2")
        return Combo(level, player, kPlayerAttack2);
    if (word == "aim")
        return InBowStance(level, kPlayerBowDraw);
    if (word == "aimdown")
        return InBowStance(level, kPlayerBowLower);
    if (word == "dead") {
        SetPlayerAction(level, kPlayerDie);
        return Word::Clear;
    }
    if (word == "climb")
        return UntilDone(level, kPlayerClimb);
    if (word == "climbdown")
        return UntilDone(level, kPlayerClimbDown);
    if (word == "asleep")
        return UntilDone(level, kPlayerLieDown);
    if (word == "sit")
        return UntilDone(level, kPlayerSit);
    return Word::Leave; // "cast", "custom" and any other word
}

// Walk onto an entity, in the normal set. True while it keeps control.
bool WalkTo(CLevel& level, CEntity& player, CEntity& goal) {
    if (State() != "normal") {
        SetPlayerAction(level, kPlayerChangeStance);
        return true;
    }
    if (RendererSet() != kSetNormal)
        return true; // the stance change is still running
    const float gx = goal.GetPositionX(), gy = goal.GetPositionY();
    if (Fabs(gx - player.GetPositionX()) > 1.0f || Fabs(gy - player.GetPositionY()) > 1.0f) {
        player.MoveTo(gx, gy, 0.0f, SpeedFactor(player) * kWalkSpeed, 0.0f);
        TurnToward(player, gx, gy);
        SetPlayerAction(level, kPlayerWalk);
        return true;
    }
    SetPlayerAction(level, kPlayerStand);
    return false;
}

// Walk by the offset still left, less what he walked since the last frame
// update. True while it keeps control.
bool WalkBy(CLevel& level, CEntity& player) {
    float wx = VariableFloat(player, "walk_x"), wy = VariableFloat(player, "walk_y");
    if (Fabs(wx) <= kWalkDone && Fabs(wy) <= kWalkDone)
        return false;
    const float x = player.GetPositionX(), y = player.GetPositionY();
    wx += VariableFloat(player, "position_x") - x;
    wy += VariableFloat(player, "position_y") - y;
    player.GetVariable("walk_x")->SetFloat(wx);
    player.GetVariable("walk_y")->SetFloat(wy);
    if (Fabs(wx) > kWalkDone || Fabs(wy) > kWalkDone) {
        player.MoveTo(x + wx, y + wy, player.GetPositionZ(), SpeedFactor(player) * kWalkSpeed, 0.0f);
        TurnTo(player, std::atan2(wy, wx) - 0.5f * kPi);
        SetPlayerAction(level, kPlayerWalk);
        return true;
    }
    SetPlayerAction(level, kPlayerStand);
    return false;
}

// The route's waypoints gone (at most as many as a route can hold: the
// count comes from saved games).
void ForgetRoute(CEntity& player) {
    const int count = std::min(VariableInt(player, "num_waypoints"), CPathGrid::kMaxWaypoints);
    for (int i = 0; i < count; ++i) {
        player.RemoveVariable("waypoint_x", i);
        player.RemoveVariable("waypoint_y", i);
    }
    player.GetVariable("num_waypoints")->SetInt(0);
    player.GetVariable("nth_waypoint")->SetInt(0);
}

} // namespace

void RunPlayerScriptControl(CLevel& level, CEntity& player) {
    bool done = true;
    if (CEntity* const leader = Named(level, player, "follow_entity"))
        done = !Follow(level, player, *leader) && done;
    if (CVariable* const word = player.FindVariable("next_state"); word && !word->IsEmpty()) {
        const Word outcome = RunWord(level, player, std::string(word->GetString()));
        if (outcome == Word::Clear)
            word->Clear();
        else if (outcome == Word::Keep)
            done = false;
    }
    if (CEntity* const goal = Named(level, player, "walk_to"))
        done = !WalkTo(level, player, *goal) && done;
    if (CEntity* const sight = Named(level, player, "rotate_to"))
        TurnToward(player, sight->GetPositionX(), sight->GetPositionY());
    if (WalkBy(level, player))
        done = false;
    if (const int direction = VariableInt(player, "rotate_direction"); direction > 0)
        TurnTo(player, static_cast<float>(direction) * kPi / 4.0f);
    if (done)
        EndPlayerScriptControl(level);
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

void WalkPlayerToward(CLevel& level, CEntity& player, float x, float y, float speed) {
    const float distance = player.DistanceSquared(x, y);
    if (distance == 0.0f) {
        SetPlayerAction(level, kPlayerStand);
        player.MoveTo(player.GetPositionX(), player.GetPositionY(), 0.0f, speed, 0.0f);
        return;
    }
    if (distance > kWalkAnimationNear)
        SetPlayerAction(level, kPlayerWalk);
    player.MoveTo(x, y, 0.0f, speed, 0.0f);
    TurnToward(player, x, y);
}

bool FollowPlayerWaypoints(CLevel& level, CEntity& player, float x, float y, float speed) {
    const float routeX = VariableFloat(player, "targetx"), routeY = VariableFloat(player, "targety");
    const int next = VariableInt(player, "nth_waypoint");
    const int count = VariableInt(player, "num_waypoints");
    if (player.GetPositionX() == x && player.GetPositionY() == y)
        return true;
    if (!player.IsPathBlocked(x, y, false)) {
        WalkPlayerToward(level, player, x, y, speed);
        player.GetVariable("targetx")->SetFloat(x);
        player.GetVariable("targety")->SetFloat(y);
        ForgetRoute(player);
        return true;
    }

    bool failed = false;
    if (next >= 0 && next < count) {
        const float wx = VariableFloat(player, JoinNameIndex("waypoint_x", next));
        const float wy = VariableFloat(player, JoinNameIndex("waypoint_y", next));
        if (!player.IsPathBlocked(wx, wy, false)) {
            WalkPlayerToward(level, player, wx, wy, speed);
            if (player.GetPositionX() == wx && player.GetPositionY() == wy)
                player.GetVariable("nth_waypoint")->SetInt(next + 1);
        } else {
            failed = true;
        }
    } else if (next == 0 && count == 0) {
        // No route: near enough to the route's goal he stands.
        if (Squared(x, y, routeX, routeY) <= kRouteGoalKept && player.DistanceSquared(x, y) <= kStandNear)
            WalkPlayerToward(level, player, player.GetPositionX(), player.GetPositionY(), speed);
        else
            failed = true;
    } else {
        failed = true; // the route is used up
    }

    const float goalMoved = Squared(x, y, routeX, routeY);
    const bool replan =
        (failed && (VariableInt(player, "pathfailed_cnt") < kReplanFailures || goalMoved > kRouteGoalKept)) ||
        goalMoved > kRouteGoalMoved;
    if (!replan) {
        if (player.GetTargetX() == player.GetPositionX() && player.GetTargetY() == player.GetPositionY())
            SetPlayerAction(level, kPlayerStand);
        return true;
    }
    player.GetVariable("targetx")->SetFloat(x);
    player.GetVariable("targety")->SetFloat(y);
    CPathGrid* const grid = level.GetPathGrid();
    if (grid && grid->FindPath(&player, x, y)) {
        player.GetVariable("nth_waypoint")->SetInt(0);
        player.GetVariable("pathfailed_cnt")->SetInt(0);
        return true;
    }
    SetPlayerAction(level, kPlayerStand);
    player.GetVariable("pathfailed_cnt")->AddInt(1);
    return false;
}
