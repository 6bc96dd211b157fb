/*
 * Both summoning entry points ignore their arguments and only call EndCasting.
 */
#include "characters/summon.h"

#include "characters/skill_catalogue.h"

void StartSummon(CLevel&, CEntity&, int) { EndCasting(); }

void ApplySummon(CLevel&, CEntity&) { EndCasting(); }
