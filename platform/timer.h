// Clocks and sleeps for the main loop: the high-resolution performance
// counter (ticks are counted in its units), the millisecond tick count and
// a short sleep. None of these needs the window; they work headless.
#pragma once

#include <cstdint>

namespace platform {

std::uint64_t GetPerformanceCounter();
// Counter units per second; never 0.
std::uint64_t GetPerformanceFrequency();
// Milliseconds since an arbitrary start, for coarse deadlines.
std::uint64_t GetTickCountMs();
void SleepMs(unsigned milliseconds);

} // namespace platform
