/*
 * Each function forwards straight to SDL's timer calls, which need neither the video subsystem nor
 * a window.
 */
#include "platform/timer.h"

#include <SDL.h>

namespace platform {

std::uint64_t GetPerformanceCounter() { return SDL_GetPerformanceCounter(); }

std::uint64_t GetPerformanceFrequency() { return SDL_GetPerformanceFrequency(); }

std::uint64_t GetTickCountMs() { return SDL_GetTicks64(); }

void SleepMs(unsigned milliseconds) { SDL_Delay(milliseconds); }

} // namespace platform
