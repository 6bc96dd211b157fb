// SUMMON: allied creatures called to the caster's side, one per skill
// level, each a fighting character of a grade drawn around the level that
// follows the caster and vanishes after a while. Only lit levels answer.
#pragma once

class CEntity;
class CLevel;

// The casting: the summoning circle and its lights, the world frozen.
void StartSummon(CLevel& level, CEntity& caster, int skillLevel);
// The creatures made (or a second cast's refreshed) around the view.
void ApplySummon(CLevel& level, CEntity& effect);
