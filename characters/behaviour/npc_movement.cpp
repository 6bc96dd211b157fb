/*
 * Moves characters about the level by setting move targets on the entity rather than stepping them
 * itself. WalkNpc resolves the speed and picks the walk or stand animation. FollowWaypoints walks
 * straight when the line is open; otherwise it follows, or asks the path grid for, a route kept in
 * "waypoint_x"/"waypoint_y", "num_waypoints" and "nth_waypoint", with "targetx"/"targety" and
 * "pathfailed_cnt" carried between ticks. MoveNpcTo picks a spot at a given distance from a point
 * and hands it to FollowWaypoints. NpcWalkPoints walks a circuit of named entities, resuming from
 * "current_walkpoint".
 */
#include "characters/behaviour/npc_movement.h"

#include "characters/behaviour/npc_animation.h"
#include "characters/fighting/target_choice.h"
#include "core/entities/entity.h"
#include "core/maths/geometry.h"
#include "core/maths/random.h"
#include "core/variables/variable.h"
#include "player/player_turns.h"
#include "world/level/area_bounds.h"
#include "world/level/level.h"
#include "world/paths/path_grid.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t kWalkLineColour = 0xff0000ffu;
constexpr std::uint32_t kRouteLineColour = 0xff00ff00u;
// Applied only when the leg multiplier is 0 and the character is spooked; a speed of 4 becomes
// 3.2.
constexpr float kSpookedSpeedFactor = 0.8f;
// A failing route is asked for again while it failed fewer times than this,
// or when the goal moved farther than the near distance; any route when the
// goal moved farther than the far distance.
constexpr int kRouteRetries = 5;
constexpr float kGoalMovedNear = 50.0f;
constexpr float kGoalMovedFar = 200.0f;
// The spot search: 24 tries around the circle in 15-degree steps, then the
// circle widened by 50 for the rest.
constexpr int kSpotTries = 48;
constexpr int kSpotTriesPerCircle = 24;
constexpr int kSpotStepDegrees = 15;
constexpr float kSpotWidening = 50.0f;
// How far a present goal may stray from the wanted distance to the point and still be kept.
constexpr float kKeepGoalSlack = 10.0f;
// A circuit with more than 100 points is treated as none.
constexpr int kWalkPointsMax = 100;
// A walk point counts as reached within 0.2 units on each axis.
constexpr float kWalkPointReach = 0.2f;

float Squared(float value) { return value * value; }

// Stops the character by moving it to its own position at the given speed.
void Stand(CEntity& npc, float speed) {
    npc.MoveTo(npc.GetPositionX(), npc.GetPositionY(), npc.GetPositionZ(), speed, 0.0f);
}

// Removes the stored route's indexed waypoints, at most the grid's maximum, and zeroes the
// counters only where they exist.
void DropRoute(CEntity& npc) {
    const int count = VariableInt(npc, "num_waypoints"_hot);
    for (int i = 0; i < count && i < CPathGrid::kMaxWaypoints; ++i) {
        npc.RemoveVariable("waypoint_x", i);
        npc.RemoveVariable("waypoint_y", i);
    }
    if (npc.FindVariable("num_waypoints"_hot))
        npc.GetVariable("num_waypoints"_hot)->SetInt(0);
    if (npc.FindVariable("nth_waypoint"_hot))
        npc.GetVariable("nth_waypoint"_hot)->SetInt(0);
}

// Walks toward waypoint n of the stored route; false when there is none
// left or the way to it is blocked.
bool WalkStoredRoute(CLevel& level, CEntity& npc, int n) {
    // The stored count is capped at the grid's maximum, so a larger value never reads past it.
    const int count = std::min(VariableInt(npc, "num_waypoints"_hot), CPathGrid::kMaxWaypoints);
    if (n < 0 || n >= count)
        return false;
    const float wx = VariableFloat(npc, JoinNameIndex("waypoint_x", n));
    const float wy = VariableFloat(npc, JoinNameIndex("waypoint_y", n));
    // A blocked way ends the stored route for this call, which lets FollowWaypoints ask for a new
    // one.
    if (npc.IsPathBlocked(wx, wy, false))
        return false;
    WalkNpc(level, npc, wx, wy, kOwnSpeed);
    // Within 1 unit (a squared distance below 1), the next call aims at the following waypoint.
    if (npc.DistanceSquared(wx, wy) < 1.0f)
        npc.GetVariable("nth_waypoint"_hot)->SetInt(n + 1);
    // Draws the rest of the route as debug lines from the character through each remaining
    // waypoint.
    float fromX = npc.GetPositionX(), fromY = npc.GetPositionY();
    const float z = npc.GetPositionZ();
    for (int i = n; i < count; ++i) {
        const float toX = VariableFloat(npc, JoinNameIndex("waypoint_x", i));
        const float toY = VariableFloat(npc, JoinNameIndex("waypoint_y", i));
        level.AddDebugLine(fromX, fromY, z, toX, toY, z, kRouteLineColour);
        fromX = toX;
        fromY = toY;
    }
    return true;
}

// A spot from which a projectile attack reaches the point; any melee
// attack reaches from everywhere.
bool HasClearShot(CLevel& level, CEntity& npc, float fromX, float fromY, float toX, float toY) {
    // An attack with no "attack_rs" counts as melee and accepts any spot. With no attacks at all,
    // no spot qualifies.
    const int attacks = VariableInt(npc, "num_attacks"_hot);
    for (int i = 0; i < attacks; ++i) {
        if (VariableText(npc, JoinNameIndex("attack_rs", i)).empty() ||
            !IsLineBlocked(level, npc, fromX, fromY, toX, toY))
            return true;
    }
    return false;
}

} // namespace

// Resolves the speed first: kOwnSpeed takes the character's "speed", and a 0 there takes
// kDefaultNpcSpeed.
void WalkNpc(CLevel& level, CEntity& npc, float x, float y, float speed) {
    if (speed == kOwnSpeed)
        speed = VariableFloat(npc, "speed"_hot);
    if (speed == 0.0f)
        speed = kDefaultNpcSpeed;
    // With a leg multiplier set, only legs at 0 health slow the character, by the global torso
    // penalty, and spooking is then ignored.
    if (VariableInt(npc, "health_legsmult"_hot) != 0) {
        if (VariableInt(npc, "health_legs"_hot) <= 0)
            speed *= VariableFloat(LevelGlobals(), "part_torso_penalty"_hot);
    } else if (VariableInt(npc, "state_spook"_hot) > 0) {
        speed *= kSpookedSpeedFactor;
    }
    const float x0 = npc.GetPositionX(), y0 = npc.GetPositionY(), z = npc.GetPositionZ();
    // Walking to where it already stands is a stop: the guarded switch to standing and a move to
    // its own position.
    if (x == x0 && y == y0) {
        SetNpcAnimation(level, npc, npc_anim::kStand);
        npc.MoveTo(x0, y0, z, speed, 0.0f);
        return;
    }
    level.AddDebugLine(x0, y0, z, x, y, z, kWalkLineColour);
    npc.MoveTo(x, y, z, speed, 0.0f);
    TurnToward(npc, x, y);
    // Outside its area the character still moves and turns, but the walk animation is not started.
    if (!IsOutsideArea(npc))
        SetNpcAnimation(level, npc, npc_anim::kWalk);
}

bool FollowWaypoints(CLevel& level, CEntity& npc, float x, float y) {
    const float z = npc.GetPositionZ();
    level.AddDebugLine(VariableFloat(npc, "targetx"_hot), VariableFloat(npc, "targety"_hot), z,
                       npc.GetPositionX(), npc.GetPositionY(), z, kWalkLineColour);
    if (npc.GetPositionX() == x && npc.GetPositionY() == y)
        return true;
    // A renderer with no walls is sent straight at the point first; the steps below may still set
    // a different move in the same tick.
    if (npc.GetRendererWallCount() == 0)
        WalkNpc(level, npc, x, y, kOwnSpeed);
    const int n = VariableInt(npc, "nth_waypoint"_hot);
    // An open line makes the point the new target and discards any stored route.
    if (!npc.IsPathBlocked(x, y, false)) {
        WalkNpc(level, npc, x, y, kOwnSpeed);
        npc.GetVariable("targetx"_hot)->SetFloat(x);
        npc.GetVariable("targety"_hot)->SetFloat(y);
        DropRoute(npc);
        return true;
    }
    const float tx = VariableFloat(npc, "targetx"_hot), ty = VariableFloat(npc, "targety"_hot);
    const bool failed = !WalkStoredRoute(level, npc, n);
    // moved is the squared distance the goal has shifted since the last target was stored.
    const float moved = Squared(x - tx) + Squared(y - ty);
    // After 5 failures a route is asked for again only if the goal moved more than 50 units, so a
    // goal shifted 60 asks. A goal that moved 250 asks even while the stored route still works.
    const bool ask = (failed && (VariableInt(npc, "pathfailed_cnt"_hot) < kRouteRetries ||
                                 moved > Squared(kGoalMovedNear))) ||
                     moved > Squared(kGoalMovedFar);
    if (ask) {
        npc.GetVariable("targetx"_hot)->SetFloat(x);
        npc.GetVariable("targety"_hot)->SetFloat(y);
        CPathGrid* const grid = level.GetPathGrid();
        // A found route restarts at waypoint 0 and clears the failure count. A missing grid counts
        // as a failure.
        if (grid && grid->FindRoute(&npc, x, y)) {
            npc.GetVariable("nth_waypoint"_hot)->SetInt(0);
            npc.GetVariable("pathfailed_cnt"_hot)->SetInt(0);
            return true;
        }
        SetNpcAnimation(level, npc, npc_anim::kStand);
        npc.GetVariable("pathfailed_cnt"_hot)->AddInt(1);
        return false;
    }
    // If nothing in this call left a move pending, the character is shown standing.
    if (npc.GetTargetX() == npc.GetPositionX() && npc.GetTargetY() == npc.GetPositionY())
        SetNpcAnimation(level, npc, npc_anim::kStand);
    return true;
}

void MoveNpcTo(CLevel& level, CEntity& npc, float px, float py, float distance, bool hold, bool clearShot) {
    // Hesitation: on every fourth tick there is a further chance of skipping the whole move.
    if (VariableInt(LevelGlobals(), "time_tic"_hot) % 4 == 0 && rnd(8) == 0)
        return;
    const float x = npc.GetPositionX(), y = npc.GetPositionY();
    const float fromPoint = Squared(x - px) + Squared(y - py);
    // Close enough, with no hold and no clear shot needed: it stops where it is.
    if (fromPoint <= Squared(distance) && !hold && !clearShot) {
        WalkNpc(level, npc, x, y, kOwnSpeed);
        return;
    }
    const float tx = VariableFloat(npc, "targetx"_hot), ty = VariableFloat(npc, "targety"_hot);
    const float goalFromPoint = Squared(tx - px) + Squared(ty - py);
    const bool goalNear = goalFromPoint <= Squared(distance + kKeepGoalSlack);
    // Squared on purpose: under a distance of 10 the bound does not vanish
    // but becomes 10 - distance, so a goal right by the point is given up.
    const bool goalFar = !hold || goalFromPoint >= Squared(distance - kKeepGoalSlack);
    // The present goal is kept while the way to it tests free. With a distance of 100 and hold
    // set, a goal 90 to 110 units from the point is kept.
    if (goalNear && goalFar && !npc.TestMoveTo(tx, ty, true)) {
        FollowWaypoints(level, npc, tx, ty);
        return;
    }
    // The search starts on the circle at the character's own bearing from the point, which is the
    // spot on the circle nearest to it.
    int degree = DegreeIndex(std::atan2(y - py, x - px) * 180.0f / kPi);
    float radius = distance;
    float cx = px + radius * g_cosTable[degree], cy = py + radius * g_sinTable[degree];
    // Standing exactly on that spot already leaves nothing to do.
    if (cx == x && cy == y)
        return;
    // A spot qualifies when it is inside the area, the move to it tests free and, when asked, it
    // has a clear shot at the point. If no try qualifies, no move is set this tick.
    for (int tried = 1; tried <= kSpotTries; ++tried) {
        if (!IsPointOutsideArea(cx, cy) && !npc.TestMoveTo(cx, cy, true) &&
            (!clearShot || HasClearShot(level, npc, cx, cy, px, py))) {
            FollowWaypoints(level, npc, cx, cy);
            return;
        }
        degree = (degree + kSpotStepDegrees) % 360;
        cx = px + radius * g_cosTable[degree];
        cy = py + radius * g_sinTable[degree];
        if (tried == kSpotTriesPerCircle)
            radius += kSpotWidening;
    }
}

// A pause plays pauseAnimation through the guarded switch and stops in place.
void NpcWalkPoints(CLevel& level, CEntity& npc, bool walking, int pauseAnimation) {
    const float speed = VariableFloat(npc, "speed"_hot);
    if (!walking) {
        SetNpcAnimation(level, npc, pauseAnimation);
        Stand(npc, speed);
        return;
    }
    const int count = VariableInt(npc, "walk_num_points"_hot);
    const int current = VariableInt(npc, "current_walkpoint"_hot);
    // The index is wrapped into 0 to count−1 even when negative: current −1 with 4 points names
    // point 3.
    CEntity* const point = count >= 1 && count <= kWalkPointsMax
                               ? level.FindEntity(VariableText(
                                     npc, JoinNameIndex("walk_point", (current % count + count) % count)))
                               : nullptr;
    if (!point) {
        // No circuit, or one that names no point: the walker stands.
        SetNpcAnimation(level, npc, npc_anim::kStand);
        Stand(npc, speed);
        return;
    }
    const float x0 = npc.GetPositionX(), y0 = npc.GetPositionY();
    WalkNpc(level, npc, point->GetPositionX(), point->GetPositionY(), kOwnSpeed);
    // Reaching is judged on the position before this tick's walk. The next point follows in a
    // circle, so point 3 of 4 leads to point 0.
    if (std::fabs(x0 - point->GetPositionX()) <= kWalkPointReach &&
        std::fabs(y0 - point->GetPositionY()) <= kWalkPointReach) {
        npc.GetVariable("current_walkpoint"_hot)->SetInt(((current % count + count) % count + 1) % count);
        Stand(npc, speed);
    }
}
