// The overlay screens' sample art drawn on a real window (Mesa's software
// renderer under the test run's virtual display; tests skip without one),
// with the pixel tests of the art: what colour stands at a point of the
// 1024 x 768 screen frame.
#pragma once

#include "runtime/engine.h"
#include "runtime/graphics/graphics_system.h"
#include "runtime/graphics/scene.h"
#include "tests/runtime/scene_fixture.h"
#include "tests/support/program_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

// Ticks the protocol screens' panel takes to swing in.
constexpr int kArtSwingInTicks = 16;
constexpr int kArtWidth = 640, kArtHeight = 480;
using Pixel = std::array<int, 3>;

class OverlayArt : public ::testing::Test {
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

    // Opens the screen, lets it swing in (or slide in) and draws it.
    void DrawEntered(CProcess* screen, int ticks = kArtSwingInTicks + 1) {
        engine_->AddProcess("overlay", screen);
        for (int i = 0; i < ticks; ++i)
            screen->Update();
        graphics_->BeginFrame();
        BeginProcessScene(*screen);
        screen->Draw();
        EndProcessScene();
        ASSERT_TRUE(graphics_->GetDevice()->ReadBackBuffer(frame_));
    }

    // The pixel at a point of the screen frame (x 0 to 1024, y 0 to -768).
    Pixel At(float x, float y) const {
        const int px = static_cast<int>(x * kArtWidth / 1024.0f);
        const int py = static_cast<int>(-y * kArtHeight / 768.0f);
        const std::size_t at = (static_cast<std::size_t>(py) * frame_.width + px) * 4;
        return {frame_.data[at], frame_.data[at + 1], frame_.data[at + 2]};
    }

    // The heading plate between x left and right (y -30 to -98) carries its
    // screen's name: gold letters spread across the middle of the plate.
    void ExpectWordOnHeading(float left, float right) const {
        const float middle = (left + right) / 2.0f;
        float first = right, last = left;
        int gold = 0;
        for (float y = -44.0f; y >= -84.0f; y -= 2.0f)
            for (float x = left; x <= right; x += 1.0f)
                if (IsGold(At(x, y))) {
                    ++gold;
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        EXPECT_GT(gold, 100);
        EXPECT_LT(first, middle - 40.0f);
        EXPECT_GT(last, middle + 40.0f);
    }
    static bool IsGold(const Pixel& pixel) { return pixel[0] > 190 && pixel[1] > 150 && pixel[2] < 140; }

    CSaveFolder dir_;
    std::unique_ptr<CEngine> engine_;
    std::unique_ptr<CGraphicsSystem> graphics_;
    CDrawingHooksScope hooks_;
    platform::Image frame_;
};

inline bool IsBlack(const Pixel& pixel) { return pixel == Pixel{0, 0, 0}; }
// The sand of a plain button: red well above blue.
inline bool IsSand(const Pixel& pixel) { return pixel[0] > 150 && pixel[0] > pixel[2] + 30; }
// The slate of a preview: blue at least red.
inline bool IsSlate(const Pixel& pixel) { return !IsBlack(pixel) && pixel[2] >= pixel[0]; }
// The pale page of the panel, on which the screens print in dark ink.
inline bool IsPanel(const Pixel& pixel) { return pixel[0] > 150 && pixel[2] >= pixel[0]; }
// A binding or slot row, tinted dark grey.
inline bool IsRow(const Pixel& pixel) { return pixel[0] == pixel[2] && pixel[0] > 20 && pixel[0] < 80; }
