// SUMMON: allied creatures called to the caster's side, one per level,
// fighting beside it until they vanish.
#pragma once

class CEntity;
class CLevel;

// Stand-in until summoning is built: the cast ends with nothing made.
void StartSummon(CLevel& level, CEntity& caster, int skillLevel);
void ApplySummon(CLevel& level, CEntity& effect);
