// Scripted control of the player: level scripts and cutscenes set his
// "script" true and command variables on him (follow an entity, walk to
// one, turn toward one, walk by an offset, turn to a direction, one action
// word), and while "script" is true the frame update hands each tick to
// RunPlayerScriptControl instead of the keyboard and mouse. Control ends by
// itself on the first tick in which no command is still in progress, and
// with the end of a cutscene.
#pragma once

class CEntity;
class CLevel;

// One tick of scripted control.
void RunPlayerScriptControl(CLevel& level, CEntity& player);
// Ends scripted control of the level's player: "script" false and every
// command cleared. The route of the last walk stays.
void EndPlayerScriptControl(CLevel& level);
// One tick of walking toward (x, y): straight when the way is free, else
// along a route from the level's path grid, planned again when it fails or
// the goal has moved. False only when no route was found.
bool FollowPlayerWaypoints(CLevel& level, CEntity& player, float x, float y, float speed);
// One walk step toward the point (standing when he is on it).
void WalkPlayerToward(CLevel& level, CEntity& player, float x, float y, float speed);
