/*
 * Both projection entry points only end the cast and create nothing.
 */
#include "characters/projection.h"

#include "characters/skill_catalogue.h"

void StartProjection(CLevel&, CEntity&, int) { EndCasting(); }

void ApplyProjection(CLevel&, CEntity&) { EndCasting(); }
