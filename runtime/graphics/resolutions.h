// The display resolutions the DisplayResolution setting indexes.
#pragma once

#include <array>

constexpr int kResolutionCount = 8;
// The video screen offers the first of them, 640 x 480 to 1280 x 960; the
// others are reached only by a setting written by hand.
constexpr int kOfferedResolutionCount = 5;

extern const std::array<int, kResolutionCount> g_resolutionWidths;
extern const std::array<int, kResolutionCount> g_resolutionHeights;

// "640x480" to "2048x1536" for indices 0 to 7, "n/a" otherwise.
const char* GetResolutionName(int index);
