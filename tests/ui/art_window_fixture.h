// The sample art of a screen drawn on a real window (Mesa's software
// renderer under the test run's virtual display; tests skip without one)
// and read back: what colour stands at a point of the 1024 x 768 screen
// frame.
#pragma once

#include "runtime/engine.h"
#include "runtime/graphics/graphics_system.h"
#include "runtime/graphics/scene.h"
#include "tests/runtime/scene_fixture.h"
#include "tests/support/program_window.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>

constexpr int kArtWidth = 640, kArtHeight = 480;
using Pixel = std::array<int, 3>;

inline bool IsBlack(const Pixel& pixel) { return pixel == Pixel{0, 0, 0}; }

class ArtWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasDisplay())
            GTEST_SKIP() << "no DISPLAY";
        ASSERT_NE(ProgramWindow(kArtWidth, kArtHeight), nullptr);
        dir_.LinkData();
        engine_ = std::make_unique<CEngine>();
        engine_->GetSettings().SetDisplaySettings(0, 0, 2, 1, 0,
                                                  0); // 640x480 windowed, 32-bit textures, point filter
        engine_->CreateProcessTable();
        CreateResourceCaches();
        graphics_ = std::make_unique<CGraphicsSystem>(*engine_, ProgramWindow(kArtWidth, kArtHeight));
        ASSERT_TRUE(graphics_->Start());
        graphics_->Resume();
        g_graphics = graphics_.get();
    }
    void TearDown() override {
        if (engine_)
            engine_->DestroyProcesses();
        g_graphics = nullptr;
        graphics_.reset();
        DestroyResourceCaches();
        engine_.reset();
    }

    // Draws the process in a frame of its own and reads the frame back.
    void DrawProcess(CProcess& process) { DrawProcesses({&process}); }
    // Draws the processes one over the other in one frame, as the program
    // draws its process table, and reads the frame back.
    void DrawProcesses(std::initializer_list<CProcess*> processes) {
        graphics_->BeginFrame();
        for (CProcess* const process : processes) {
            BeginProcessScene(*process);
            process->Draw();
            EndProcessScene();
        }
        ASSERT_TRUE(graphics_->GetDevice()->ReadBackBuffer(frame_));
    }

    // The pixel at a point of the screen frame (x 0 to 1024, y 0 to -768).
    Pixel At(float x, float y) const {
        const int px = static_cast<int>(x * kArtWidth / 1024.0f);
        const int py = static_cast<int>(-y * kArtHeight / 768.0f);
        const std::size_t at = (static_cast<std::size_t>(py) * frame_.width + px) * 4;
        return {frame_.data[at], frame_.data[at + 1], frame_.data[at + 2]};
    }

    CSaveFolder dir_;
    std::unique_ptr<CEngine> engine_;
    std::unique_ptr<CGraphicsSystem> graphics_;
    CDrawingHooksScope hooks_;
    platform::Image frame_;
};
