// The work of the collision tests, counted in wall steps: one wall of
// another entity looked at for a segment of a test (a comparison of boxes,
// and the segment test when the boxes meet), one wall or cell filed or
// looked up in a renderer's index of its walls
// (core/collision/wall_index.h), one entity looked at by a test.
//
// Levels, saved games and renderers bring walls of any number and shape,
// and characters ask the tests every tick, so the work is bounded: a test,
// a path search and the level's tick each run within an allowance
// (CCollisionAllowance), far above what the shipped levels need. Work
// asked for once the allowance in force is spent is refused, and the test
// that asked answers that it did not finish (CCollisionAnswer), which
// counts as a collision, a blocked way. The first time on a level that an
// allowance of each kind runs out, the log says so.
//
// The allowances in force stand in a stack, the innermost on top; the
// rules of how one bounds the work within another are in one place,
// CCollisionWork::Push.
//
// Main thread only, like the tests themselves.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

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
    // once the allowance in force is spent. The last steps taken may go
    // past it.
    static bool Take(std::int64_t steps) {
        if (IsSpent())
            return false;
        spent_ += steps;
        return true;
    }
    // The allowance in force is spent (none in force: never).
    static bool IsSpent() { return spent_ >= limit_; }
    // A new level: the log tells again of the first allowance of each kind
    // that runs out.
    static void ForgetReports();
    // The most steps one allowance of the kind spent since the last
    // forgetting (for measurements).
    static std::int64_t GetMostSpent(ECollisionAllowance kind);
    static void ForgetMostSpent();

private:
    friend class CCollisionAllowance;

    static constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();

    // One allowance in force.
    struct Frame {
        ECollisionAllowance kind = ECollisionAllowance::Test;
        std::int64_t start = 0;    // the steps spent when it began
        std::int64_t ownLimit = 0; // where its own steps end
        std::int64_t limit = 0;    // where work is refused while it is on top
    };

    // An allowance of the kind begins (steps: its size; below 0, the
    // kind's own): false when it is part of the one around it, which
    // bounds its work alone. Pop ends the innermost pushed.
    static bool Push(ECollisionAllowance kind, std::int64_t steps);
    static void Pop();
    // Tells the log when the allowance ran out (not one around it).
    static void Report(const Frame& frame, std::int64_t outerLimit);

    static inline std::int64_t spent_ = 0;
    // The limit of the allowance on top, kept beside the stack for Take.
    static inline std::int64_t limit_ = kNoLimit;
    // The frames in force, the innermost last.
    static inline std::vector<Frame> stack_;
    static inline std::int64_t mostSpent_[static_cast<int>(ECollisionAllowance::Count)] = {};
};

// Bounds the work done while it lives to the steps of its kind, within the
// allowances around it as CCollisionWork::Push tells.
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
        : start_(CCollisionWork::spent_), pushed_(CCollisionWork::Push(kind, steps)) {}
    ~CCollisionAllowance() {
        if (pushed_)
            CCollisionWork::Pop();
    }
    CCollisionAllowance(const CCollisionAllowance&) = delete;
    CCollisionAllowance& operator=(const CCollisionAllowance&) = delete;

    // This allowance, or one around it, is spent.
    bool IsSpent() const { return CCollisionWork::IsSpent(); }
    // The steps spent while it lived.
    std::int64_t GetSpent() const { return CCollisionWork::spent_ - start_; }

private:
    const std::int64_t start_;
    const bool pushed_;
};

// How one allowance bounds the work within another:
// - each ends where the one around it ends, so that a test within a search
//   within the tick stops when the tick's work is done;
// - a test within a test (a path test's test of the place it goes to) is
//   part of the outer one: it ends where that one ends, and only the outer
//   one counts as a test (unless a size is given it);
// - the player's is his own: his moves and searches are not refused for
//   the work the characters did before him in the tick (his work still
//   counts against the tick's).
inline bool CCollisionWork::Push(ECollisionAllowance kind, std::int64_t steps) {
    const Frame* const outer = stack_.empty() ? nullptr : &stack_.back();
    if (kind == ECollisionAllowance::Test && steps < 0 && outer && outer->kind == ECollisionAllowance::Test)
        return false;
    const std::int64_t outerLimit = outer ? outer->limit : kNoLimit;
    const std::int64_t own = steps >= 0 ? steps : CCollisionAllowance::GetSteps(kind);
    Frame frame{kind, spent_, spent_ > kNoLimit - own ? kNoLimit : spent_ + own, 0};
    frame.limit = kind == ECollisionAllowance::Player ? frame.ownLimit : std::min(outerLimit, frame.ownLimit);
    limit_ = frame.limit;
    stack_.push_back(frame);
    return true;
}

inline void CCollisionWork::Pop() {
    const Frame frame = stack_.back();
    stack_.pop_back();
    const std::int64_t outerLimit = stack_.empty() ? kNoLimit : stack_.back().limit;
    limit_ = outerLimit;
    std::int64_t& most = mostSpent_[static_cast<int>(frame.kind)];
    most = std::max(most, spent_ - frame.start);
    if (spent_ >= frame.ownLimit)
        Report(frame, outerLimit);
}
