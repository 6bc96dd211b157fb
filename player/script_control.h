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

// Ends scripted control of the level's player: "script" false and every
// command cleared. The route of the last walk stays.
void EndPlayerScriptControl(CLevel& level);
