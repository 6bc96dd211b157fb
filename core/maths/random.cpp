#include "core/maths/random.h"

#include "core/variables/numbers.h"

namespace {

std::uint32_t g_randomState = 1;

} // namespace

void SeedRandom(std::uint32_t seed) { g_randomState = seed; }

int Random() {
    g_randomState = g_randomState * 214013u + 2531011u;
    return static_cast<int>((g_randomState >> 16) & 0x7FFFu);
}

int rnd(int n) { return n == 0 ? 0 : Random() % n; }

int RollBetween(int low, int high) {
    const long long span = static_cast<long long>(high) - low;
    const long long roll = span == 0 ? 0 : Random() % span;
    return ClampToInt(low + roll);
}
