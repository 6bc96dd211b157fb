// The level's drawing.
#include "world/level.h"

// Stand-in until the level's own drawing is built: every entity in key order.
void CLevel::Draw() { CProcess::Draw(); }
