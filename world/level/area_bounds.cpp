/*
 * Checks points, and entities' motion targets, against the level's bound rectangle: with
 * g_lightingFlag set only its edges count, otherwise the margins push the limits inwards.
 */
#include "world/level/area_bounds.h"

#include "core/entities/entity.h"
#include "world/level/level_globals.h"

bool IsPointOutsideArea(float x, float y) {
    const float x1 = g_levelBoundX1, x2 = g_levelBoundX2, y1 = g_levelBoundY1, y2 = g_levelBoundY2;
    if (g_lightingFlag)
        return x <= x1 || x >= x2 || y <= y1 || y >= y2;
    // With x1 = 0, any x below 50 is outside.
    return x < x1 + kAreaMarginAcross || x >= x2 - kAreaMarginAcross || y < y1 + kAreaMarginUpDown ||
           y > y2 - kAreaMarginUpDown;
}

bool IsOutsideArea(CEntity& entity) {
    if (!IsPointOutsideArea(entity.GetTargetX(), entity.GetTargetY()))
        return false;
    // Setting the position to its current place halts the entity where it stands.
    entity.SetPosition(entity.GetPositionX(), entity.GetPositionY(), entity.GetPositionZ());
    return true;
}
