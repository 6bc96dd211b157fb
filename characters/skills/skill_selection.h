// Choosing the skill to cast while the skill key is held (the world waits
// meanwhile): the left and right keys step through the colours that hold
// energy, forward and back through the usable slots of the colour, the
// mouse over the HUD's slot panel picks a slot, and the hot keys store
// the selection.
#pragma once

class CLevel;

void UpdateSkillSelection(CLevel& level);
