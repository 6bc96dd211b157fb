// PROJECT: copies of the caster spreading out in a ring to act as decoys.
#pragma once

class CEntity;
class CLevel;

// Stand-in until projection is built: the cast ends with nothing made.
void StartProjection(CLevel& level, CEntity& caster, int skillLevel);
void ApplyProjection(CLevel& level, CEntity& effect);
