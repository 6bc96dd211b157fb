#include "core/script/script_turns.h"

#include "core/script/script.h"
#include "core/script/script_work.h"
#include "core/services.h"

#include <algorithm>
#include <vector>

namespace {

// The room a run may need: the step limit of a character's script.
constexpr std::int64_t kRun = CScript::kDefaultStepLimit;
// Kept besides for the tick's other scripts.
constexpr std::int64_t kKept = kRun;

} // namespace

void CScriptTurns::BeginTick() {
    const std::int64_t previous = tick_;
    tick_ = CScriptWork::GetTicks();
    std::vector<std::string> gone;
    for (const auto& [key, waiting] : waiting_)
        if (waiting.asked != previous)
            gone.push_back(key);
    for (const std::string& key : gone) {
        const auto found = waiting_.find(key);
        queue_.erase(found->second.order);
        waiting_.erase(found);
    }
    // The longest waiting runs that the allowance holds go first.
    const std::int64_t runs = std::max<std::int64_t>((CScriptWork::GetLeft() - kKept) / kRun, 1);
    chosenLeft_ = 0;
    chosenEnd_ = nextOrder_;
    for (const auto& [order, key] : queue_) {
        if (static_cast<std::int64_t>(chosenLeft_) == runs) {
            chosenEnd_ = order;
            break;
        }
        ++chosenLeft_;
    }
}

bool CScriptTurns::TakeTurn(std::string_view key) {
    if (!CScriptWork::IsBounded())
        return true;
    if (CScriptWork::GetTicks() != tick_)
        BeginTick();
    const std::int64_t left = CScriptWork::GetLeft();
    const auto found = waiting_.find(key);
    if (found == waiting_.end()) {
        if (left - kKept >= kRun * (1 + static_cast<std::int64_t>(chosenLeft_)))
            return true;
        return Wait(key);
    }
    SWaiting& waiting = found->second;
    if (waiting.asked == tick_ || waiting.order >= chosenEnd_) {
        waiting.asked = tick_;
        return false;
    }
    waiting.asked = tick_;
    --chosenLeft_;
    // Chosen, but the tick's other scripts took the room: it stays first.
    if (left - kKept < kRun)
        return false;
    queue_.erase(waiting.order);
    waiting_.erase(found);
    return true;
}

bool CScriptTurns::Wait(std::string_view key) {
    if (!reported_) {
        reported_ = true;
        LogPrintf(
            "Script work: the tick's allowance of %lld steps is taken; scripted characters past it take "
            "their turns on later ticks\n",
            static_cast<long long>(CScriptAllowance::kTickSteps));
    }
    const std::uint64_t order = nextOrder_++;
    waiting_.emplace(std::string(key), SWaiting{order, tick_});
    queue_.emplace(order, std::string(key));
    return false;
}
