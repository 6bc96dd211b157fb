#include "player/skill_hotkeys.h"

#include "core/variable.h"
#include "world/level.h"

void UpdateSkillHotkeys(CLevel&) {}

void StopSkillCharge(CLevel&) {
    CVariableTable& globals = LevelGlobals();
    globals.GetVariable("is_charging")->SetBool(false);
    globals.GetVariable("is_casting")->SetBool(false);
}
