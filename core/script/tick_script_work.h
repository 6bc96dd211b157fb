// The script work of a level's ticks, in one object that the level holds
// (what each piece of work costs is core/script/script_steps.h, the count of
// the steps taken core/script/script_work.h):
//
// - The tick's allowance. Every script run and every script made in one
//   tick of the level shares it (CTickScriptWork::CTick, in force while the
//   tick runs).
// - The room kept for the tick's other scripts. Runs that come again on
//   every tick (each scripted character's script, with the loading of it)
//   start only while the tick still holds a whole run beyond one more run
//   kept for the scripts that run once (a trigger's, a death's, an
//   object's, the player's), so that no run of either kind is cut short by
//   the others'.
// - The debt. Work a script asks for that the tick cannot pay (a start of
//   the level once more) is done whole, paid out of what the tick holds
//   beyond its room kept, and the rest is owed: the ticks after it repay it
//   out of their allowances, never out of the room each keeps, so that a
//   run that comes once finds that room in every tick while the repeating
//   runs wait for their turns. No more such work is taken on while any is
//   owed: a script that asks for it again and again gets no more of it
//   than the allowance holds, on average.
// - The turns' key. When a tick cannot hold every repeating run, they take
//   turns round the characters in the order in which the level's walk asks
//   about them, the order of their keys, which a turn must not change. The
//   characters from the turn's start on run while the tick holds their
//   room; those before it, whom the walk asks first, wait for the turn to
//   come round to them. The next tick's start follows the last that ran,
//   and once every character from the start on has run, the turn comes
//   round to the first. The start is a key, not a place in the walk:
//   characters that come or go before it move it to no one else.
//
// When one of these bounds refuses something, one line of the log says
// which bound refused what, with the tick's figures: the first time for
// each bound in the object's life (a level's).
//
// Outside a tick (no allowance in force) every run starts and all work is
// paid at once. Main thread only, like the scripts themselves.
#pragma once

#include "core/script/script_steps.h"
#include "core/script/script_work.h"

#include <cstdint>
#include <string>
#include <string_view>

class CTickScriptWork {
public:
    // The whole allowance of a tick, and the room it keeps for its other
    // scripts, which repaying never takes.
    static constexpr std::int64_t kTickSteps = CScriptAllowance::kTickSteps;
    static constexpr std::int64_t kKeptForOthers = script_steps::kKeptForOthers;
    static constexpr std::int64_t kMostRepaidInATick = kTickSteps - kKeptForOthers;

    // The bounds that refuse, as the log line names them.
    enum class EBound { Allowance, Debt, Count };

    // While it lives the tick's allowance is in force: the whole allowance,
    // less what the tick repays of the debt.
    class CTick {
    public:
        explicit CTick(CTickScriptWork& work) : work_(work), allowance_(work.BeginTick()) {}
        ~CTick() { work_.EndTick(); }
        CTick(const CTick&) = delete;
        CTick& operator=(const CTick&) = delete;
        std::int64_t GetSpent() const { return allowance_.GetSpent(); }

    private:
        CTickScriptWork& work_;
        const CScriptAllowance allowance_;
    };

    // Whether the repeating run of the character under `key` may start now.
    // False puts it off to a later tick.
    bool TakeTurn(std::string_view key);

    // Whether work that may leave a debt may be taken on now: not in a tick
    // while any is owed (the refusal logged as the debt's, naming `what`).
    bool MayTakeOnWork(std::string_view what);
    // Work already done: what the tick holds beyond its room kept pays for
    // it (all of it outside a tick), the rest is owed.
    void PayOrOwe(std::int64_t steps);
    std::int64_t GetDebt() const { return debt_; }

private:
    std::int64_t BeginTick();
    void EndTick();
    void BeginTurns();
    // The log line of a refusal, the first time for the bound.
    void Refuse(EBound bound, std::string_view what);

    std::int64_t debt_ = 0;
    // The tick in progress: its allowance, and what it repaid.
    std::int64_t tickSteps_ = kTickSteps;
    std::int64_t repaid_ = 0;
    bool reported_[static_cast<int>(EBound::Count)] = {};

    // The tick the turns are taken in (CScriptWork::GetTicks()).
    std::int64_t turnsTick_ = -1;
    // The turn starts after this key; empty: at the first character.
    std::string after_;
    // The last that ran from the start on in this tick, and whether one from
    // the start on was put off.
    std::string lastRan_;
    bool putOff_ = false;
};
