// Seconds on the performance counter, from an arbitrary start: for
// measuring how long something took (the playing time), never for the
// game's own ticks.
#pragma once

double PerformanceSeconds();
