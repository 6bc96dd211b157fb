// The work of scripts, counted in steps (what each piece of work costs is
// core/script/script_steps.h): a statement run, each operand an expression
// reads and each operator between two operands, also where the expression
// is only walked, so that an expression of thousands of terms costs
// thousands of steps; and the making of a script from its text.
//
// Scripts come with levels and saved games and may loop for ever, so each
// run stops with an error after a bound of steps (CScript's step limit),
// and the level's tick runs all of its scripts and makes all that it makes
// within one allowance (CScriptAllowance), far above what the shipped
// levels need. A run that meets the end of the allowance stops with an
// error as it would at its own limit, and a script whose making the
// allowance cannot hold is not made in that tick. Runs that repeat on every
// tick (a scripted character's) wait for a tick with room instead of being
// cut, and the level's ticks keep room for their other scripts
// (core/script/tick_script_work.h).
//
// Main thread only, like the scripts themselves.
#pragma once

#include "core/script/script_steps.h"

#include <algorithm>
#include <cstdint>
#include <limits>

class CScriptWork {
public:
    // Steps taken since the program started.
    static std::int64_t GetSpent() { return spent_; }
    // Steps left in the allowance in force (none in force: the largest number).
    static std::int64_t GetLeft() {
        return limit_ == kNoLimit ? kNoLimit : std::max<std::int64_t>(limit_ - spent_, 0);
    }
    // Whether an allowance is in force.
    static bool IsBounded() { return limit_ != kNoLimit; }
    // Tick allowances begun since the program started.
    static std::int64_t GetTicks() { return ticks_; }
    // The most steps one tick's allowance and one outermost run took since
    // the last forgetting (for measurements and fuzz targets).
    static std::int64_t GetMostInTick() { return mostInTick_; }
    static std::int64_t GetMostInRun() { return mostInRun_; }
    static void ForgetMost() { mostInTick_ = mostInRun_ = 0; }

    // Work done outside the executor's own counting (the making of a
    // script; a built-in that starts the level again, passes time or reads
    // a file), counted as so many steps of the running script, if any, and
    // of the allowance in force. True, with the steps taken, when the
    // allowance holds them (or none is in force); false, with nothing
    // taken, when it does not: the work is then left undone. Only the
    // allowance refuses work: a running script meets its own limit at its
    // next step, so a run may end up to one piece of such work past it.
    static bool Charge(std::int64_t steps) {
        if (steps <= 0)
            return true;
        if (steps > GetLeft())
            return false;
        spent_ += steps;
        return true;
    }

private:
    friend class CScript;
    friend class CScriptAllowance;
    static constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();
    static inline std::int64_t spent_ = 0;
    // Where the allowance in force ends.
    static inline std::int64_t limit_ = kNoLimit;
    static inline std::int64_t ticks_ = 0;
    static inline std::int64_t mostInTick_ = 0;
    static inline std::int64_t mostInRun_ = 0;
};

// An allowance of script work: every script run while it lives shares its
// steps. The level's ticks begin theirs through CTickScriptWork.
class CScriptAllowance {
public:
    // Five runs at the step limit and a quarter of one for the tick's other
    // work (the making of scripts, triggers); the busiest tick of the shipped
    // game takes some thousands of steps. The steps' costs are set so that
    // the heaviest work a tick's scripts can ask for keeps the tick within a
    // quarter of a second of processor time.
    static constexpr std::int64_t kTickSteps = 5 * script_steps::kRun + script_steps::kRun / 4;

    explicit CScriptAllowance(std::int64_t steps = kTickSteps)
        : start_(CScriptWork::spent_), outerLimit_(CScriptWork::limit_) {
        CScriptWork::limit_ = std::min(outerLimit_, start_ + steps);
        ++CScriptWork::ticks_;
    }
    ~CScriptAllowance() {
        CScriptWork::limit_ = outerLimit_;
        CScriptWork::mostInTick_ = std::max(CScriptWork::mostInTick_, GetSpent());
    }
    CScriptAllowance(const CScriptAllowance&) = delete;
    CScriptAllowance& operator=(const CScriptAllowance&) = delete;

    // The steps taken while it lived.
    std::int64_t GetSpent() const { return CScriptWork::spent_ - start_; }

private:
    const std::int64_t start_;
    const std::int64_t outerLimit_;
};
