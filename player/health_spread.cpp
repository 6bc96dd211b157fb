#include "player/health_spread.h"

#include "core/maths/random.h"

#include <algorithm>
#include <numeric>

namespace {

// Every heal of up to this many points gives one point a draw.
constexpr long long kMostHealDraws = 1 << 16;

// The part the draw falls on, or the end when none misses anything there.
std::size_t DrawnPart(const BodyPartAmounts& missing, long long draw) {
    for (std::size_t i = 0; i < missing.size(); ++i) {
        // The legs, last, take what the others leave only while they miss points.
        const bool last = i + 1 == missing.size();
        if (last ? missing[i] > 0 : draw < missing[i])
            return i;
        draw -= missing[i];
    }
    return missing.size();
}

} // namespace

BodyPartAmounts SpreadHealing(BodyPartAmounts missing, int points) {
    BodyPartAmounts given{};
    long long left = std::max(points, 0);
    const long long batch = std::max(1LL, (left + kMostHealDraws - 1) / kMostHealDraws);
    // Each part misses at most about 2^32 points: the sum stays far inside 64 bits.
    long long sum = std::accumulate(missing.begin(), missing.end(), 0LL);
    while (left > 0 && sum >= 1) {
        // The game's draw, Random() % sum, for a sum of any size.
        const std::size_t part = DrawnPart(missing, Random() % sum);
        if (part == missing.size())
            break;
        // The drawn part misses at least a point; it takes no more than it
        // misses, nor than the parts miss together.
        const long long amount = std::min({batch, left, missing[part], sum});
        given[part] += amount;
        missing[part] -= amount;
        sum -= amount;
        left -= amount;
    }
    return given;
}
