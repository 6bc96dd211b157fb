#include "core/script/script_turns.h"

#include "core/script/script.h"
#include "core/script/script_work.h"
#include "core/services.h"

#include <algorithm>

namespace {

// The room a run may need: the step limit of a character's script.
constexpr std::int64_t kRun = CScript::kDefaultStepLimit;
// Kept besides for the tick's other scripts.
constexpr std::int64_t kKept = kRun;
// Left besides when those before the start ask: the tick's other work may
// take a little of the room kept for those from the start on.
constexpr std::int64_t kSlack = kRun / 2;

} // namespace

// The next turn starts at the first that could not run, in turn order: past
// those from the start on, the ones before the start come last. When all
// ran, the turn stays where it was.
void CScriptTurns::BeginTick(std::int64_t room) {
    if (firstPutOffFromStart_ >= 0)
        start_ = firstPutOffFromStart_;
    else if (firstPutOffBeforeStart_ >= 0)
        start_ = firstPutOffBeforeStart_;
    if (start_ >= asked_)
        start_ = 0;
    // The characters from the start on, as many as the tick before asked
    // about, go first: as many runs as the allowance holds of them are kept.
    const std::int64_t first = std::max(asked_ - start_, 0);
    kept_ = std::min(first, std::max<std::int64_t>(room, 0));
    asked_ = 0;
    firstPutOffFromStart_ = firstPutOffBeforeStart_ = -1;
    tick_ = CScriptWork::GetTicks();
}

bool CScriptTurns::TakeTurn() {
    if (!CScriptWork::IsBounded())
        return true;
    // Whole runs the allowance holds besides the one kept for other scripts,
    // and the same with some room left for the tick's other work.
    const std::int64_t left = CScriptWork::GetLeft() - kKept;
    const std::int64_t room = left / kRun;
    const std::int64_t strictRoom = (left - kSlack) / kRun;
    if (CScriptWork::GetTicks() != tick_)
        BeginTick(strictRoom);
    const int index = asked_++;
    const bool beforeStart = index < start_;
    if (beforeStart ? strictRoom < 1 + kept_ : room < 1) {
        int& first = beforeStart ? firstPutOffBeforeStart_ : firstPutOffFromStart_;
        if (first < 0)
            first = index;
        if (!reported_) {
            reported_ = true;
            LogPrintf("Script work: the tick's allowance of %lld steps is taken; scripted characters past it "
                      "take their turns on later ticks\n",
                      static_cast<long long>(CScriptAllowance::kTickSteps));
        }
        return false;
    }
    return true;
}
