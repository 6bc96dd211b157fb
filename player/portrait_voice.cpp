/*
 * Each tick this sets the global portrait number, and it also plays random voice lines and empties
 * the cursor when the player is clicked. UpdatePlayerPortrait checks the cursor process before the
 * state, so pointing overrides every state. Health counts against a maximum built from
 * constitution. PlayerSay sizes its array by probing indexes and then picks one entry with rnd.
 * ReturnCursorItem hands the cursor's items over, then zeroes the count.
 */
#include "player/portrait_voice.h"

#include "core/entities/entity.h"
#include "core/maths/random.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "player/action_state.h"
#include "runtime/screens/cursor_process.h"
#include "runtime/engine.h"
#include "world/game/game_screens.h"
#include "world/level/level.h"

#include <string>

namespace {

// Cursor frames over something the player can act on.
constexpr int kPointingFrameA = 6;
constexpr int kPointingFrameB = 8;
// The flinch of the fight set.
constexpr int kFlinchAnimation = 5;

// True only when there is an engine, its process named "cursor" is a CCursorProcess, and that
// process shows one of the two pointing frames.
bool CursorPoints() {
    auto* const cursor = g_engine ? dynamic_cast<CCursorProcess*>(g_engine->FindProcess("cursor")) : nullptr;
    if (!cursor)
        return false;
    const int frame = cursor->GetCursorFrame();
    return frame == kPointingFrameA || frame == kPointingFrameB;
}

} // namespace

void UpdatePlayerPortrait(CLevel&, CEntity& player) {
    CVariableTable& globals = LevelGlobals();
    // Unrounded maximum: 0 gives infinity (healthy) or, at health 0, not a
    // number (hurt), as the comparisons below are written.
    const float ratio = VariableFloat(globals, "health_total") /
                        (static_cast<float>(VariableInt(globals, "stat_cur_constitution")) *
                         static_cast<float>(VariableInt(globals, "health_totalmult")) / 10.0f);
    // Health must be strictly above half. For example, constitution 12 and multiplier 20 give a
    // maximum of 24, so a health_total of 12 is hurt and 13 is healthy.
    const bool healthy = ratio > 0.5f;
    CVariable* const portrait = globals.GetVariable("portrait");
    // This runs before the state test, so pointing wins even in states whose portrait is otherwise
    // left unchanged.
    if (CursorPoints()) {
        portrait->SetInt(kPortraitPointing);
        return;
    }
    const std::string_view state = VariableText(globals, "state");
    // Hurt comes first. A healthy player shows calm while state_sleep is above 0, and tired
    // otherwise.
    if (state == "normal") {
        if (!healthy)
            portrait->SetInt(kPortraitHurt);
        else
            portrait->SetInt(VariableInt(globals, "state_sleep") > 0 ? kPortraitCalm : kPortraitTired);
    } else if (state == "fighting" || state == "bowaim") {
        // The hit face needs both the fight set and its flinch animation, so the bow stance never
        // shows it.
        if (VariableInt(globals, "renderer_index") == kSetFight && player.GetAnimation() == kFlinchAnimation)
            portrait->SetInt(kPortraitHit);
        else
            portrait->SetInt(healthy ? kPortraitFighting : kPortraitFightingHurt);
    }
}

void PlayerSay(CLevel& level, std::string_view array) {
    CVariableTable& globals = LevelGlobals();
    int lines = 0;
    while (globals.FindVariable(array, lines))
        ++lines;
    if (lines == 0)
        return;
    const std::string line(globals.FindVariable(array, rnd(lines))->GetString());
    if (CEntity* const voice = level.FindEntity("sfxCharge"))
        voice->PlaySound(std::string(VariableText(globals, "player_directory")) + "voices/" + line, true,
                         false, false);
}

void ReturnCursorItem(CLevel& level, CEntity&, int) {
    CVariableTable& globals = LevelGlobals();
    CVariable* const count = globals.GetVariable("cursor_count");
    if (count->GetInt() == 0) {
        PlayerSay(level, "say_datsme");
        return;
    }
    const std::string item(VariableText(globals, "cursor_item"));
    const int n = count->GetInt();
    // Without an engine no money is added, yet the count is still zeroed below.
    if (item == "coins" || item == "money_pouch") {
        if (g_engine)
            AddMoney(*g_engine, n);
    } else {
        level.AddToInventory(item, n);
    }
    globals.GetVariable("cursor_count")->SetInt(0);
}
