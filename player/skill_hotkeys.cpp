#include "player/skill_hotkeys.h"

void UpdateSkillHotkeys(CLevel&) {}
