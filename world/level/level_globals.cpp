/*
 * Defines the level-wide globals, each starting false or zero, and answers the camera tilt from
 * the lighting flag.
 */
#include "world/level/level_globals.h"

bool g_lightingFlag = false;
bool g_isNight = false;
bool g_minuteTicked = false;
float g_levelBoundX1 = 0, g_levelBoundX2 = 0, g_levelBoundY1 = 0, g_levelBoundY2 = 0;
float g_mouseWorldX = 0, g_mouseWorldY = 0;
bool g_cursorOnGround = false;
int g_musicChangeTicks = 0;

float GetCameraTilt() { return g_lightingFlag ? 0.0f : kTiltedCameraAngle; }

bool IsFightingOrAiming(std::string_view state) {
    const std::size_t aim = state.find("aim");
    // Example: "bowaim" passes, since its "aim" sits at 3 and 3 + 3 == 6; "aimaim" fails, since
    // its first "aim" sits at 0.
    return state == "fighting" || (aim != std::string_view::npos && aim + 3 == state.size());
}
