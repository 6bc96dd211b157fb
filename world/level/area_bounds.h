// The level's play area as walkers see it: a point is outside when it lies
// beyond the area's rectangle (on tinted levels) or within the margin of its
// edges (on lit levels, whose tilted camera shows more of the edges). The
// player's and the characters' movement keep walkers inside with these.
#pragma once

class CEntity;

// Across and up-down margins of lit levels.
inline constexpr float kAreaMarginAcross = 50.0f;
inline constexpr float kAreaMarginUpDown = 25.0f;

// The point against the level's area (g_levelBound*), without side effect.
bool IsPointOutsideArea(float x, float y);
// The entity's motion target against the area; an entity heading outside
// stops where it stands (target, speeds and position set to its own place).
bool IsOutsideArea(CEntity& entity);
