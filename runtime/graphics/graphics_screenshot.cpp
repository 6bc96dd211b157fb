// Screenshots: the last presented frame (kept aside before each present)
// written as a 24-bit uncompressed TGA file. The file is made by the core's
// file opening: below save/ no link is followed, and a numbered screenshot
// is a new file, never one that something already stands for.
#include "core/files/files.h"
#include "core/files/link_free_names.h"
#include "platform/image/tga_writer.h"
#include "runtime/graphics/graphics_system.h"

namespace {

constexpr const char* kScreenshotFolder = "save/screenshots";
constexpr int kMostScreenshots = 1000000;

// "save/screenshots/screenshot%d.tga" with the first number that nothing
// stands for (a link or a pipe there takes its number too), made new; null
// when every number is taken or the folder is not the game's own.
UniqueFile MakeNextScreenshot(std::string& path) {
    if (!MakeFolders(kScreenshotFolder))
        return nullptr;
    for (int n = 1; n <= kMostScreenshots; ++n) {
        path = std::string(kScreenshotFolder) + "/screenshot" + std::to_string(n) + ".tga";
        if (LookAtName(path) == ENameKind::kNone)
            return OpenFile(path, "wbx");
    }
    return nullptr;
}

} // namespace

std::optional<std::string> CGraphicsSystem::SaveScreenshot(std::string_view path) {
    if (!device_)
        return std::nullopt;
    std::string target(path);
    UniqueFile file = target.empty() ? MakeNextScreenshot(target) : OpenFile(target, "wb");
    if (!file)
        return std::nullopt;
    platform::Image frame;
    // Without a kept frame (nothing presented yet, or no card behind the
    // device) the file holds one black pixel, as for an empty window.
    if (!device_->ReadKeptFrame(frame))
        frame = platform::Image{};
    const bool written = platform::WriteTga24(file.get(), frame.width, frame.height, frame.data);
    if (std::fclose(file.release()) != 0 || !written)
        return std::nullopt;
    return target;
}
