/*
 * Two generators share one draw step but keep separate states, so presentation draws never shift
 * the game's sequence; each starts from 1 until seeded.
 */
#include "core/maths/random.h"

#include "core/variables/numbers.h"

namespace {

std::uint32_t g_randomState = 1;
std::uint32_t g_presentationState = 1;

int Draw(std::uint32_t& state) {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

} // namespace

void SeedRandom(std::uint32_t seed) { g_randomState = seed; }

int Random() { return Draw(g_randomState); }

void SeedPresentationRandom(std::uint32_t seed) { g_presentationState = seed; }

int PresentationRandom() { return Draw(g_presentationState); }

int rnd(int n) { return n == 0 ? 0 : Random() % n; }

int RollBetween(int low, int high) {
    const long long span = static_cast<long long>(high) - low;
    // The 64-bit span stays whole for any pair of ints; Random() is at most 32767, so for spans
    // above that the draw comes back unreduced.
    const long long roll = span == 0 ? 0 : Random() % span;
    return ClampToInt(low + roll);
}
