// The log's word when an allowance of collision work runs out, and the
// most that each kind spent.
#include "core/collision/collision_work.h"

#include "core/services.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

namespace {

struct AllowanceKind {
    const char* what;
    const char* then;
};

constexpr std::array<AllowanceKind, static_cast<std::size_t>(ECollisionAllowance::Count)> kKinds = {{
    {"a collision test", "what it left untested counts as blocked"},
    {"a path search", "the mover stands as when no way is found"},
    {"the level's tick", "its tests left count as blocked"},
    {"the player's part of the tick", "his tests left count as blocked"},
}};

std::array<bool, kKinds.size()> g_reported{};

const AllowanceKind& KindOf(ECollisionAllowance kind) { return kKinds[static_cast<std::size_t>(kind)]; }

} // namespace

void CCollisionWork::ForgetReports() { g_reported.fill(false); }

std::int64_t CCollisionWork::GetMostSpent(ECollisionAllowance kind) {
    return mostSpent_[static_cast<int>(kind)];
}

void CCollisionWork::ForgetMostSpent() { std::fill(std::begin(mostSpent_), std::end(mostSpent_), 0); }

void CCollisionWork::Report(const Frame& frame, std::int64_t outerLimit) {
    // Only the allowance that ran out says so, not one within it that ended
    // where it did.
    const bool ownRanOut = frame.kind == ECollisionAllowance::Player || frame.ownLimit <= outerLimit;
    bool& reported = g_reported[static_cast<std::size_t>(frame.kind)];
    if (ownRanOut && !reported) {
        reported = true;
        LogPrintf("Collision work: %s stopped at its limit of %lld wall steps; %s\n", KindOf(frame.kind).what,
                  static_cast<long long>(frame.ownLimit - frame.start), KindOf(frame.kind).then);
    }
}
