#include "player/conditions.h"

#include "core/variable.h"
#include "core/variable_table.h"
#include "player/player_entity.h"
#include "world/level.h"

void ClearPlayerConditions(CLevel& level) {
    CVariableTable& globals = LevelGlobals();
    for (const char* const name : {"state_focus", "state_avoid", "state_sense", "state_curse", "state_poison",
                                   "state_read", "state_reversal", "is_charged", "charged_skill"})
        globals.GetVariable(name)->Clear();
    RecalcPlayerStats(level);
}

void TickPlayerSkillStates(CLevel&) {
    CVariableTable& globals = LevelGlobals();
    for (const char* const name :
         {"state_focus", "state_avoid", "state_sense", "state_read", "state_reversal"}) {
        CVariable* const state = globals.GetVariable(name);
        if (state->GetInt() > 0)
            state->SubInt(1);
    }
}
