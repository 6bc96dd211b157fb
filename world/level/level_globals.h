// Level-wide values kept outside the level object: one level runs at a
// time, and the clock, the drawing and the cursor code read them without
// holding the level. StartLevel and the spawn set them; the clock switches
// the night flag.
#pragma once

#include <string_view>

// Set when the level's "angle" is 0: entities then take their day tints,
// otherwise the night tint.
extern bool g_lightingFlag;
// The clock's night flag (19:30 to 05:29).
extern bool g_isNight;
// True in a tick in which a game minute passed.
extern bool g_minuteTicked;
// The level bounds in world units (y runs downward into negative values).
extern float g_levelBoundX1, g_levelBoundX2, g_levelBoundY1, g_levelBoundY2;
// The cursor's position on the level's ground and whether it could be
// computed this tick; written by the level's tick.
extern float g_mouseWorldX, g_mouseWorldY;
extern bool g_cursorOnGround;

// Ticks since a music change began (0: none under way; 1 to 20: fading
// out). Kept for the whole program run: a level load does not reset it.
extern int g_musicChangeTicks;

// The tint of unlit things at night and on tilted levels (red, green, blue).
inline constexpr float kNightTintRed = 0.1f;
inline constexpr float kNightTintGreen = 0.25f;
inline constexpr float kNightTintBlue = 0.45f;

// 19:30 to 05:29 is night.
constexpr bool IsNightTime(int hour, int minute) {
    return hour > 19 || (hour == 19 && minute >= 30) || hour < 5 || (hour == 5 && minute < 30);
}

// The camera's tilt in radians: none on flat levels, 20 degrees on tilted
// ones (every level whose lighting flag is clear, so any "angle" but 0).
inline constexpr float kTiltedCameraAngle = 0.34906585f; // pi / 9
float GetCameraTilt();

// The player's state is "fighting" or ends in "aim" (the first "aim" in it
// is its last three letters).
bool IsFightingOrAiming(std::string_view state);
