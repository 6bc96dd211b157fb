// How a character moves: one straight walking command, walking toward a
// goal around walls on the level's path grid, finding a spot at some
// distance from a point (to approach, keep away or have a clear shot), and
// a circuit of walk points. Each call only sets the motion target, facing
// and animation; the entity's motion takes the steps.
#pragma once

class CEntity;
class CLevel;

// The speed of a walk when none is given: the character's own.
inline constexpr float kOwnSpeed = -1.0f;
// A character's speed when its "speed" reads 0.
inline constexpr float kDefaultNpcSpeed = 6.0f;

// Walks straight toward (x, y); to its own place it stands.
void WalkNpc(CLevel& level, CEntity& npc, float x, float y, float speed);
// Walks toward the goal, straight when the way is clear, otherwise along a
// route planned by the path grid. False when a route request found none.
bool FollowWaypoints(CLevel& level, CEntity& npc, float x, float y);
// Goes to a spot at the distance from the point. Without flags it stands
// when already within it; hold also backs off to it; clearShot wants a spot
// from which a projectile attack reaches the point.
void MoveNpcTo(CLevel& level, CEntity& npc, float x, float y, float distance, bool hold, bool clearShot);
// Walks the circuit of "walk_point<n>" entities while walking, standing in
// the pause animation otherwise.
void NpcWalkPoints(CLevel& level, CEntity& npc, bool walking, int pauseAnimation);
