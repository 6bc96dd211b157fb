// A level drawn as the game draws it, on the test program's real window
// (Mesa's software renderer under the test run's virtual display): the
// graphics system started 640 x 480 windowed with the 16-bit textures of
// the default settings and point filter, the drawing hooks in place, and
// each frame drawn on its own and read back.
#pragma once

#include "core/entities/process.h"
#include "platform/image/image.h"
#include "runtime/engine.h"
#include "runtime/graphics/graphics_system.h"
#include "runtime/graphics/scene.h"
#include "tests/runtime/scene_fixture.h"
#include "tests/support/program_window.h"

#include <gtest/gtest.h>

#include <memory>

class CFrameDrawing {
public:
    static constexpr int kWidth = 640, kHeight = 480;

    CFrameDrawing() = default;
    CFrameDrawing(const CFrameDrawing&) = delete;
    CFrameDrawing& operator=(const CFrameDrawing&) = delete;
    ~CFrameDrawing() {
        g_graphics = nullptr;
        if (graphics_)
            graphics_->Shutdown();
    }

    // With the shadows and reflections setting given; false (and a test
    // failure) when the window or the device cannot be made.
    bool Start(CEngine& engine, int shadowReflect) {
        platform::Window* const window = ProgramWindow(kWidth, kHeight);
        EXPECT_NE(window, nullptr);
        if (!window)
            return false;
        engine.GetSettings().SetDisplaySettings(0, 0, 1, 1, 0, 0);
        engine.GetSettings().SetShadowReflect(shadowReflect);
        graphics_ = std::make_unique<CGraphicsSystem>(engine, window);
        const bool started = graphics_->Start();
        EXPECT_TRUE(started);
        if (!started)
            return false;
        graphics_->Resume();
        g_graphics = graphics_.get();
        return true;
    }

    // The level drawn in a frame of its own, with whatever `over` draws
    // after it.
    template <class Over = void (*)()>
    platform::Image Draw(
        CProcess& level, Over over = [] {}) {
        graphics_->BeginFrame();
        BeginProcessScene(level);
        level.Draw();
        EndProcessScene();
        over();
        platform::Image frame;
        EXPECT_TRUE(graphics_->GetDevice()->ReadBackBuffer(frame));
        return frame;
    }

private:
    std::unique_ptr<CGraphicsSystem> graphics_;
    CDrawingHooksScope hooks_;
};
