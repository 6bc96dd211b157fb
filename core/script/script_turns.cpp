#include "core/script/script_turns.h"

#include "core/script/script_steps.h"
#include "core/script/script_work.h"
#include "core/services.h"

// The turn moves on to follow the last that ran; when no one from the start
// on had to wait, it comes round to the first.
void CScriptTurns::BeginTick() {
    if (putOff_)
        after_ = lastRan_;
    else
        after_.clear();
    lastRan_ = after_;
    putOff_ = false;
    tick_ = CScriptWork::GetTicks();
}

bool CScriptTurns::TakeTurn(std::string_view key) {
    if (!CScriptWork::IsBounded())
        return true;
    if (CScriptWork::GetTicks() != tick_)
        BeginTick();
    if (!after_.empty() && key <= after_)
        return false;
    if (script_steps::RoomForRuns(CScriptWork::GetLeft()) >= 1) {
        lastRan_.assign(key);
        return true;
    }
    putOff_ = true;
    if (!reported_) {
        reported_ = true;
        LogPrintf("Script work: the tick's allowance of %lld steps is taken; scripted characters past it "
                  "take their turns on later ticks\n",
                  static_cast<long long>(CScriptAllowance::kTickSteps));
    }
    return false;
}
