// The one pseudo-random generator of the game logic: a 32-bit linear
// congruential state (state * 214013 + 2531011 at each draw) whose bits 16
// to 30 are the result, 0 to 32767. The engine seeds it with the time in
// seconds when it is created. Main thread only.
#pragma once

#include <cstdint>

constexpr int kRandomMax = 32767;

void SeedRandom(std::uint32_t seed);
// 0 to kRandomMax.
int Random();
// The game rules' draw: Random() % n, so 0 to n - 1 for a positive n and
// 0 to |n| - 1 for a negative one (the remainder keeps the sign of the
// draw). 0 gives 0 without drawing.
int rnd(int n);
// low + rnd(high - low), the rolls from a lowest value up to one below a
// highest, with the span and the sum in 64 bits and the result held within
// the int range: the same draw and result as rnd's for every span an int
// holds.
int RollBetween(int low, int high);

// Draws for what is only seen and heard (a light's flicker, the ambient
// stream's swell), from a generator of the same kind with a state of its
// own: how many frames a machine draws, or how many ticks a load makes the
// game wait, never moves the game's own dice. Main thread only.
void SeedPresentationRandom(std::uint32_t seed);
int PresentationRandom();
