// Screenshots: the last presented frame (kept aside before each present)
// written as a 24-bit uncompressed TGA file.
#include "core/files.h"
#include "platform/image/tga_writer.h"
#include "runtime/graphics/graphics_system.h"

#include <filesystem>

namespace {

constexpr int kMostScreenshots = 1000000;

// "save/screenshots/screenshot%d.tga" with the first number whose file
// does not open; empty when every number is taken.
std::string NextScreenshotPath() {
    std::error_code ignored;
    std::filesystem::create_directories("save/screenshots", ignored);
    for (int n = 1; n <= kMostScreenshots; ++n) {
        std::string path = "save/screenshots/screenshot" + std::to_string(n) + ".tga";
        if (!OpenFile(path, "rb"))
            return path;
    }
    return {};
}

} // namespace

std::optional<std::string> CGraphicsSystem::SaveScreenshot(std::string_view path) {
    if (!device_)
        return std::nullopt;
    std::string target = path.empty() ? NextScreenshotPath() : std::string(path);
    if (target.empty())
        return std::nullopt;
    platform::Image frame;
    // Without a kept frame (nothing presented yet, or no card behind the
    // device) the file holds one black pixel, as for an empty window.
    if (!device_->ReadKeptFrame(frame))
        frame = platform::Image{};
    if (!platform::WriteTga24(target, frame.width, frame.height, frame.data))
        return std::nullopt;
    return target;
}
