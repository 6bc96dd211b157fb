// How the player faces and turns. His facing is the first component of
// his rotation; facing a point (dx, dy) away is atan2(dy, dx) - pi/2, so a
// facing of 0 looks along +y, and every turn goes a tenth of pi a tick.
#pragma once

#include <numbers>

class CEntity;

inline constexpr float kPi = std::numbers::pi_v<float>;
// A turn's step per tick.
inline constexpr float kTurnStep = kPi / 10.0f;

// The facing that looks from (x, y) toward (toX, toY).
float FacingToward(float x, float y, float toX, float toY);
// Starts a turn to the facing (wrapped into a full turn by the motion).
void TurnTo(CEntity& entity, float facing);
// Starts a turn toward the point.
void TurnToward(CEntity& entity, float x, float y);
// Stops a move where the entity stands.
void StopWhereItStands(CEntity& entity);
