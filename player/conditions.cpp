/*
 * Resets and counts down the player's timed conditions in the level globals. Clearing zeroes all
 * seven counters, drops any charge and recomputes the statistics; the tick lowers only the five
 * skill counters.
 */
#include "player/conditions.h"

#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "player/player_stats.h"
#include "world/level/level.h"

void ClearPlayerConditions(CLevel& level) {
    CVariableTable& globals = LevelGlobals();
    for (const char* const name : {"state_focus", "state_avoid", "state_sense", "state_curse", "state_poison",
                                   "state_read", "state_reversal"})
        globals.GetVariable(name)->SetInt(0);
    globals.GetVariable("is_charged")->SetBool(false);
    globals.GetVariable("charged_skill")->Clear();
    // Runs last, after every state is zeroed, so the statistics see none of them.
    RecalcPlayerStats(level);
}

void TickPlayerSkillStates(CLevel&) {
    CVariableTable& globals = LevelGlobals();
    for (const char* const name :
         {"state_focus", "state_avoid", "state_sense", "state_read", "state_reversal"}) {
        CVariable* const state = globals.GetVariable(name);
        // Only positive counters fall: zero stays zero, and a negative saved value is left as it
        // is.
        if (state->GetInt() > 0)
            state->SubInt(1);
    }
}
