// A minimal fixed-function OpenGL loop: one textured quad drawn at many
// places with one texture, one state and a translation per quad. The
// yardstick the sprite benchmark holds the engine's drawing against. It
// keeps OpenGL's states aside while it lives and gives them back after.
#pragma once

#include "platform/image/image.h"

#include <array>
#include <utility>
#include <vector>

namespace platform {

class PlainQuads {
public:
    // The quad's four corners as x, y, z, u, v in strip order; the picture
    // in RGBA8; an orthographic view of width x height pixels centred on 0.
    PlainQuads(const std::array<std::array<float, 5>, 4>& quad, const Image& picture, int width, int height);
    ~PlainQuads();
    PlainQuads(const PlainQuads&) = delete;
    PlainQuads& operator=(const PlainQuads&) = delete;

    // Clears to black and draws the quad at each place (the caller swaps).
    void DrawFrame(const std::vector<std::pair<float, float>>& places);

private:
    std::array<std::array<float, 5>, 4> quad_;
    unsigned texture_ = 0;
};

} // namespace platform
