// The level's tick, its drawing and its triggers are built on their own;
// until then these hooks keep the level running as a plain process: the
// camera keeps its motion step and the entities are drawn in key order.
#include "world/level.h"

#include "world/level_globals.h"

void CLevel::Update() { CProcess::Update(); }

void CLevel::Draw() { CProcess::Draw(); }

void CLevel::CheckTriggers(CEntity& player) { (void)player; }

bool CLevel::GetCursorGroundPoint(float& x, float& y) const {
    if (!g_cursorOnGround)
        return false;
    x = g_mouseWorldX;
    y = g_mouseWorldY;
    return true;
}
