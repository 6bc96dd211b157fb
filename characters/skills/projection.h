// PROJECT: copies of the caster that fly out in a ring and then act as
// characters, decoys that look and move like the caster but deal no
// damage. A character casting it flies to a new spot among its copies, so
// that it and they are shuffled; while they fly they are effects.
#pragma once

class CEntity;
class CLevel;

void StartProjection(CLevel& level, CEntity& caster, int skillLevel);
// A flying copy ("PROJECT") or the casting character ("PROJECT_NPC")
// becomes a character once its spot is free; until then it tries again
// every tick.
void ApplyProjection(CLevel& level, CEntity& effect);
