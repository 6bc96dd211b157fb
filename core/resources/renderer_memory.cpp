// The renderer's memory estimate for the console statistics. It counts the
// parts by the fixed sizes they had in the original data layout (a 20-byte
// vertex, a 4 KB animation name buffer), not by what this build allocates,
// so the figures stay comparable between builds.
#include "core/resources/renderer.h"

namespace {

constexpr std::size_t kRendererBytes = 208;
constexpr std::size_t kWallBytes = 24;
constexpr std::size_t kFrameBytes = 8;
constexpr std::size_t kSubFrameBytes = 12;
constexpr std::size_t kPrimitiveBytes = 60; // three 20-byte vertices
constexpr std::size_t kNamedAnimationBytes = 4132;
constexpr std::size_t kAnimationBytes = 36;

} // namespace

std::size_t CRenderer::GetMemorySize() const {
    std::size_t bytes = kRendererBytes + kWallBytes * walls_.size();
    const std::size_t primitives = static_cast<std::size_t>(primitivesPerFrame_);
    for (const CRendererFrame& frame : frames_)
        bytes += kFrameBytes + static_cast<std::size_t>(frame.subFrameCount) *
                                   (kPrimitiveBytes * primitives + kSubFrameBytes);
    for (const CRendererAnimation& animation : animations_)
        bytes += animation.hasName ? kNamedAnimationBytes : kAnimationBytes;
    return bytes;
}
