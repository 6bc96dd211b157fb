// The display resolutions the DisplayResolution setting indexes.
#pragma once

#include <array>

constexpr int kResolutionCount = 8;

extern const std::array<int, kResolutionCount> g_resolutionWidths;
extern const std::array<int, kResolutionCount> g_resolutionHeights;

// "640x480" to "2048x1536" for indices 0 to 7, "n/a" otherwise.
const char* GetResolutionName(int index);
