#include "core/script/tick_script_work.h"

#include "core/services.h"

#include <algorithm>

namespace {

// The bounds as the log line names them, in the order of EBound.
constexpr const char* kBoundNames[] = {"the tick's allowance", "the debt of work done beyond earlier ticks"};

} // namespace

// The tick repays what it can of the debt, but never the room it keeps.
std::int64_t CTickScriptWork::BeginTick() {
    repaid_ = std::min(debt_, kMostRepaidInATick);
    debt_ -= repaid_;
    tickSteps_ = kTickSteps - repaid_;
    return tickSteps_;
}

void CTickScriptWork::EndTick() {
    tickSteps_ = kTickSteps;
    repaid_ = 0;
}

// The turn moves on to follow the last that ran; when no one from the start
// on had to wait, it comes round to the first.
void CTickScriptWork::BeginTurns() {
    if (putOff_)
        after_ = lastRan_;
    else
        after_.clear();
    lastRan_ = after_;
    putOff_ = false;
    turnsTick_ = CScriptWork::GetTicks();
}

bool CTickScriptWork::TakeTurn(std::string_view key) {
    if (!CScriptWork::IsBounded())
        return true;
    if (CScriptWork::GetTicks() != turnsTick_)
        BeginTurns();
    if (!after_.empty() && key <= after_)
        return false;
    const std::int64_t left = CScriptWork::GetLeft();
    if (script_steps::RoomForRuns(left) >= 1) {
        lastRan_.assign(key);
        return true;
    }
    putOff_ = true;
    // The debt refused it when the tick would have held it but for what it repaid.
    const EBound bound = script_steps::RoomForRuns(left + repaid_) >= 1 ? EBound::Debt : EBound::Allowance;
    if (!reported_[static_cast<int>(bound)])
        Refuse(bound, "the turn of " + std::string(key) +
                          ", and the scripted characters past it take their turns on later ticks");
    return false;
}

bool CTickScriptWork::MayTakeOnWork(std::string_view what) {
    if (debt_ <= 0 || !CScriptWork::IsBounded())
        return true;
    Refuse(EBound::Debt, what);
    return false;
}

void CTickScriptWork::PayOrOwe(std::int64_t steps) {
    if (steps <= 0)
        return;
    const std::int64_t paid =
        CScriptWork::IsBounded() ? std::clamp(CScriptWork::GetLeft() - kKeptForOthers, std::int64_t{0}, steps)
                                 : steps;
    CScriptWork::Charge(paid);
    debt_ += steps - paid;
}

void CTickScriptWork::Refuse(EBound bound, std::string_view what) {
    bool& reported = reported_[static_cast<int>(bound)];
    if (reported)
        return;
    reported = true;
    LogPrintf(
        "Tick work: %s refused %.*s; this tick: %lld steps (%lld repaid of a debt, %lld still owed), %lld "
        "kept for its other scripts, %lld left (said once)\n",
        kBoundNames[static_cast<int>(bound)], static_cast<int>(what.size()), what.data(),
        static_cast<long long>(tickSteps_), static_cast<long long>(repaid_), static_cast<long long>(debt_),
        static_cast<long long>(kKeptForOthers), static_cast<long long>(CScriptWork::GetLeft()));
}
