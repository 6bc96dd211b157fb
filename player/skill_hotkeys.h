// The skill hot keys: a key bound to a skill slot selects and casts it.
#pragma once

class CLevel;

// Once a tick. Stand-in until the hot keys are built: does nothing.
void UpdateSkillHotkeys(CLevel& level);
// Ends any charging or casting after the selection changed. Stand-in
// until the hot keys are built: the holders keep their renderers.
void StopSkillCharge(CLevel& level);
