/*
 * Holds the eight resolution widths, heights and names, matched by index; GetResolutionName
 * returns "n/a" for any index below 0 or from kResolutionCount up.
 */
#include "runtime/graphics/resolutions.h"

const std::array<int, kResolutionCount> g_resolutionWidths = {640, 800, 1024, 1152, 1280, 1600, 1920, 2048};
const std::array<int, kResolutionCount> g_resolutionHeights = {480, 600, 768, 864, 960, 1200, 1440, 1536};

namespace {

constexpr std::array<const char*, kResolutionCount> kResolutionNames = {
    "640x480", "800x600", "1024x768", "1152x864", "1280x960", "1600x1200", "1920x1440", "2048x1536"};

} // namespace

const char* GetResolutionName(int index) {
    if (index < 0 || index >= kResolutionCount)
        return "n/a";
    return kResolutionNames[index];
}
