// The world frozen while a skill is cast: as long as the level's "wait"
// is above 0 the level's tick is this one. The caster's effects play on,
// the fighting or aiming player and a running cutscene move, nothing else
// does, and the scene darkens and brightens again around the cast: in a
// lit level through the sun's light (slot 60), in a tinted level through
// the entities' tints. Each frozen tick counts "wait" down through the
// level (CLevel::CountDownFreeze), which tells the ticks the game's own
// casts hold still from those scripts hold still.
#pragma once

class CLevel;

void UpdateSkillWait(CLevel& level);
