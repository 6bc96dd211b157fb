// The minimal OpenGL loop the benchmarks hold the engine's drawing against:
// the sample sprite's directional frame (an alpha-ramped texture) drawn as
// plain quads at many places by the platform's fixed-function loop, each
// frame presented. Needs the sample data in the working folder, the
// resource caches, and a window whose OpenGL context is current.
#pragma once

#include "core/maths/random.h"
#include "core/resources/renderer.h"
#include "core/resources/renderer_cache.h"
#include "platform/graphics/plain_quads.h"
#include "platform/image/image.h"
#include "platform/image/texture_image.h"
#include "platform/window.h"

#include <array>
#include <chrono>
#include <ctime>
#include <memory>
#include <utility>
#include <vector>

// Wall-clock and processor seconds (of every thread of the program: the
// software renderer draws on threads of its own).
struct SFrameTimes {
    double wall = 0, processor = 0;
    SFrameTimes& operator+=(const SFrameTimes& more) {
        wall += more.wall;
        processor += more.processor;
        return *this;
    }
};

template <class Draw> SFrameTimes TimeFrames(int frames, Draw draw) {
    timespec cpuStart{}, cpuEnd{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuStart);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        draw();
    const auto end = std::chrono::steady_clock::now();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuEnd);
    return {std::chrono::duration<double>(end - start).count(),
            static_cast<double>(cpuEnd.tv_sec - cpuStart.tv_sec) +
                static_cast<double>(cpuEnd.tv_nsec - cpuStart.tv_nsec) * 1e-9};
}

// count places for 64-pixel sprites inside a width x height view centred on
// 0, the same for every loop that asks.
inline std::vector<std::pair<float, float>> SpritePlaces(int count, int width, int height) {
    SeedRandom(1);
    std::vector<std::pair<float, float>> places;
    for (int i = 0; i < count; ++i)
        places.emplace_back(static_cast<float>(Random() % (width - 64) - (width - 64) / 2),
                            static_cast<float>(Random() % (height - 64) - (height - 64) / 2));
    return places;
}

class CPlainGLLoop {
public:
    CPlainGLLoop(platform::Window& window, int count, int width, int height)
        : window_(window), places_(SpritePlaces(count, width, height)) {
        platform::TextureImage image;
        platform::TextureRequest request;
        if (platform::LoadTextureImage("data/textures/test.png", request, image) != platform::ImageStatus::Ok)
            return;
        // The vertices of the sprite's directional frame, as the entities show it.
        CRenderer* const renderer = g_rendererCache->GetRenderer(kSprite);
        const CRendererSubFrame* const sub = renderer ? renderer->GetSubFrame(2, 0) : nullptr;
        std::array<std::array<float, 5>, 4> quad{};
        const bool whole = sub && sub->vertices.size() >= 4;
        for (std::size_t v = 0; whole && v < 4; ++v) {
            const CRendererVertex& from = sub->vertices[v];
            quad[v] = {from.x, from.y, 0.0f, from.u, from.v};
        }
        if (renderer)
            g_rendererCache->ReleaseRenderer(kSprite);
        if (whole)
            loop_ = std::make_unique<platform::PlainQuads>(quad, image.levels[0], width, height);
    }
    // False without the sample texture or the sprite's frame.
    bool IsReady() const { return loop_ != nullptr; }
    void DrawFrame() {
        loop_->DrawFrame(places_);
        window_.SwapBuffers();
    }

    static constexpr const char* kSprite = "data/specialfx/test_sprite.rs";

private:
    platform::Window& window_;
    std::vector<std::pair<float, float>> places_;
    std::unique_ptr<platform::PlainQuads> loop_;
};
