/*
 * Turns facings into rotations: FacingToward derives a facing, and TurnTo starts a rotation at
 * kTurnStep per tick.
 */
#include "player/player_turns.h"

#include "core/entities/entity.h"

#include <cmath>

float FacingToward(float x, float y, float toX, float toY) {
    // A target straight along +y gives atan2(1, 0) = pi/2, minus pi/2 gives 0.
    return std::atan2(toY - y, toX - x) - kPi / 2.0f;
}

void TurnTo(CEntity& entity, float facing) { entity.RotateTo(facing, 0.0f, 0.0f, kTurnStep, 0.0f, 0.0f); }

void TurnToward(CEntity& entity, float x, float y) {
    TurnTo(entity, FacingToward(entity.GetPositionX(), entity.GetPositionY(), x, y));
}

void StopWhereItStands(CEntity& entity) {
    // Sets the entity to its own position, with no move speed, to end a move in progress.
    entity.SetPosition(entity.GetPositionX(), entity.GetPositionY(), entity.GetPositionZ());
}
