// The per-tick life of an effect entity: its timer counted down, its
// "effex" behaviour (following, auras, arrows, trails, curve flights,
// camera shake and screen flash), the fade over its last ticks, and at the
// end the skill it carries applied and the entity removed.
#pragma once

class CEntity;
class CLevel;

// Once a tick for every entity keyed "sfxSkill...", also while the world
// is frozen for a cast. The effect may be gone afterwards.
void UpdateEffects(CLevel& level, CEntity& effect);
