// The skill hot keys: a key bound to a skill slot selects and casts it.
#pragma once

class CLevel;

// Once a tick. Stand-in until the hot keys are built: does nothing.
void UpdateSkillHotkeys(CLevel& level);
