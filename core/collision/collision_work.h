// The work of the collision tests, counted in wall steps: one wall of
// another entity looked at for a segment of a test (a comparison of boxes,
// and the segment test when the boxes meet), one wall or cell filed or
// looked up in a renderer's index of its walls (core/wall_index.h), one
// entity looked at by a test.
//
// Levels, saved games and renderers bring walls of any number and shape,
// and characters ask the tests every tick, so the work is bounded: a test,
// a path search and the level's tick each run within an allowance
// (CCollisionAllowance), far above what the shipped levels need. A test
// that runs out of its allowance, or of one around it, gives the cautious
// answer: the entity collides, the way is blocked. The first time on a
// level that an allowance of each kind runs out, the log says so.
//
// Main thread only, like the tests themselves.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// What an allowance is for; each kind has its size.
enum class ECollisionAllowance {
    Test,   // one collision test, sliding included
    Search, // one path search
    Tick,   // the level's tick
    Player, // the player's own part of the tick, apart from the others'
    Count
};

class CCollisionWork {
public:
    // Wall steps spent since the program started.
    static std::int64_t GetSpent() { return spent_; }
    // Work that is done whatever the allowance (walls placed after a move).
    static void Spend(std::int64_t steps) { spent_ += steps; }
    // Takes steps for work that may be left undone: false, taking nothing,
    // once the allowance in force is spent.
    static bool Take(std::int64_t steps) {
        if (spent_ >= limit_) {
            ++refusals_;
            return false;
        }
        spent_ += steps;
        return true;
    }
    // Whether work may go on: false, noting the refusal, once the
    // allowance in force is spent. (A loop that stopped on IsSpent alone
    // would leave work undone without its test knowing.)
    static bool GoOn() { return Take(0); }
    // The allowance in force is spent (none in force: never).
    static bool IsSpent() { return spent_ >= limit_; }
    // Work refused since the program started.
    static std::int64_t GetRefusals() { return refusals_; }
    // The last collision test that ended left work undone for want of
    // allowance, so that its answer is the cautious one (a segment test's
    // hits are those found until then).
    static bool WasLastTestCut() { return lastTestCut_; }
    // A new level: the log tells again of the first allowance of each kind
    // that runs out.
    static void ForgetReports();
    // The most steps one allowance of the kind spent since the last
    // forgetting (for measurements).
    static std::int64_t GetMostSpent(ECollisionAllowance kind);
    static void ForgetMostSpent();

private:
    friend class CCollisionAllowance;
    static inline std::int64_t spent_ = 0;
    static inline std::int64_t limit_ = std::numeric_limits<std::int64_t>::max();
    static inline std::int64_t refusals_ = 0;
    static inline bool lastTestCut_ = false;
    // The kind of the innermost allowance in force (Count: none).
    static inline ECollisionAllowance innermost_ = ECollisionAllowance::Count;
    static inline std::int64_t mostSpent_[static_cast<int>(ECollisionAllowance::Count)] = {};
};

// Bounds the work done while it lives to the steps of its kind. Within
// another allowance it ends where that one ends, unless it is the player's:
// his moves and searches are not refused for the work the characters did
// before him in the tick (his work still counts against the tick's).
class CCollisionAllowance {
public:
    static constexpr std::int64_t kTestSteps = std::int64_t{1} << 18;
    static constexpr std::int64_t kSearchSteps = std::int64_t{1} << 20;
    static constexpr std::int64_t kTickSteps = std::int64_t{1} << 22;
    static constexpr std::int64_t kPlayerSteps = std::int64_t{1} << 20;
    static constexpr std::int64_t GetSteps(ECollisionAllowance kind) {
        switch (kind) {
        case ECollisionAllowance::Test:
            return kTestSteps;
        case ECollisionAllowance::Search:
            return kSearchSteps;
        case ECollisionAllowance::Tick:
            return kTickSteps;
        default:
            return kPlayerSteps;
        }
    }

    // steps: the kind's own size unless given (tests give smaller ones).
    explicit CCollisionAllowance(ECollisionAllowance kind, std::int64_t steps = -1)
        : kind_(kind), start_(CCollisionWork::spent_), outerLimit_(CCollisionWork::limit_),
          refusalsAtStart_(CCollisionWork::refusals_), outerKind_(CCollisionWork::innermost_),
          // A test within a test (a path test's test of the place it goes
          // to) would end where the outer one ends: it only counts.
          passive_(kind == ECollisionAllowance::Test && outerKind_ == ECollisionAllowance::Test &&
                   steps < 0) {
        if (passive_)
            return;
        const std::int64_t own = steps >= 0 ? steps : GetSteps(kind);
        ownLimit_ = start_ > std::numeric_limits<std::int64_t>::max() - own
                        ? std::numeric_limits<std::int64_t>::max()
                        : start_ + own;
        CCollisionWork::limit_ =
            kind == ECollisionAllowance::Player ? ownLimit_ : std::min(outerLimit_, ownLimit_);
        CCollisionWork::innermost_ = kind;
    }
    ~CCollisionAllowance() {
        if (kind_ == ECollisionAllowance::Test)
            CCollisionWork::lastTestCut_ = WasCut();
        if (passive_)
            return;
        CCollisionWork::limit_ = outerLimit_;
        CCollisionWork::innermost_ = outerKind_;
        std::int64_t& most = CCollisionWork::mostSpent_[static_cast<int>(kind_)];
        most = std::max(most, GetSpent());
        if (CCollisionWork::spent_ >= ownLimit_)
            Report();
    }
    CCollisionAllowance(const CCollisionAllowance&) = delete;
    CCollisionAllowance& operator=(const CCollisionAllowance&) = delete;

    // This allowance, or one around it, is spent.
    bool IsSpent() const { return CCollisionWork::IsSpent(); }
    // Work was refused while it lived.
    bool WasCut() const { return CCollisionWork::refusals_ != refusalsAtStart_; }
    // The steps spent while it lived.
    std::int64_t GetSpent() const { return CCollisionWork::spent_ - start_; }

private:
    // Tells the log when this allowance ran out (not one around it).
    void Report() const;

    const ECollisionAllowance kind_;
    const std::int64_t start_;
    const std::int64_t outerLimit_;
    const std::int64_t refusalsAtStart_;
    const ECollisionAllowance outerKind_;
    const bool passive_;
    std::int64_t ownLimit_ = 0;
};
