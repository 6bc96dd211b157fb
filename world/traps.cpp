// Traps of the level ("trap" keys) in the level's tick.
#include "world/level.h"

// Stand-in until the traps' rule is built: nothing.
void CLevel::UpdateTrapObject(CEntity& trap) { (void)trap; }
