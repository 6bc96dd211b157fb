/*
 * Raw counter over counts per second, giving seconds as a double.
 */
#include "runtime/shell/performance_clock.h"

#include "platform/timer.h"

double PerformanceSeconds() {
    return static_cast<double>(platform::GetPerformanceCounter()) /
           static_cast<double>(platform::GetPerformanceFrequency());
}
