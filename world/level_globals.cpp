/*
 * Level state shared by the level's files: lighting and night flags, level bounds, and the
 * cursor's ground point.
 */
#include "world/level_globals.h"

#include <numbers>

bool g_lightingFlag = false;
bool g_isNight = false;
float g_levelBoundX1 = 0, g_levelBoundX2 = 0, g_levelBoundY1 = 0, g_levelBoundY2 = 0;
float g_mouseWorldX = 0, g_mouseWorldY = 0;
bool g_cursorOnGround = false;

// No tilt while g_lightingFlag is set, else pi/9, twenty degrees.
float GetCameraTilt() { return g_lightingFlag ? 0.0f : static_cast<float>(std::numbers::pi / 9.0); }
