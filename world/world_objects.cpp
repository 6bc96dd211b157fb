// World objects in the level's tick ("obj" keys): their own routine, and
// the senses of objects and traps after the moves.
#include "world/level.h"

// Stand-in until the world objects' rule is built: nothing.
void CLevel::UpdateWorldObject(CEntity& object, bool cursorEntity) {
    (void)object;
    (void)cursorEntity;
}

// Stand-in until the sensing of trapped objects is built: nothing.
void CLevel::UpdateTrapSense(CEntity& object) { (void)object; }

// Stand-in until the sensing of hidden traps is built: nothing.
void CLevel::UpdateTriggerSense(CEntity& trap) { (void)trap; }
