// A new game of the sample played and drawn as the program draws it: every
// standard process in its order, on the test program's real window (Mesa's
// software renderer under the test run's virtual display; tests skip
// without one), 640 x 480 windowed with 32-bit textures and point filter.
// Each step is a tick and the frame drawn after it, presented, so that a
// save's screenshot reads the last frame shown as the program's would.
#pragma once

#include "platform/graphics/graphics_device.h"
#include "platform/image/image.h"
#include "runtime/graphics/graphics_system.h"
#include "runtime/screens/loading_process.h"
#include "runtime/shell/shell_seams.h"
#include "tests/runtime/scene_fixture.h"
#include "tests/support/program_window.h"
#include "tests/ui/sample_game_fixture.h"

#include <array>
#include <memory>

class DrawnSampleGame : public SampleGameIn {
protected:
    static constexpr int kWidth = 640, kHeight = 480;
    using Rgb = std::array<int, 3>;

    explicit DrawnSampleGame(const char* level) : SampleGameIn(level) {}

    void SetUp() override {
        if (!HasDisplay())
            GTEST_SKIP() << "no DISPLAY";
        platform::Window* const window = ProgramWindow(kWidth, kHeight);
        ASSERT_NE(window, nullptr);
        engine->GetSettings().SetDisplaySettings(0, 0, 2, 1, 0, 0);
        engine->GetSettings().SetShadowReflect(0);
        graphics_ = std::make_unique<CGraphicsSystem>(*engine, window);
        ASSERT_TRUE(graphics_->Start());
        graphics_->Resume();
        g_graphics = graphics_.get();
    }
    void TearDown() override {
        g_graphics = nullptr;
        if (graphics_)
            graphics_->Shutdown();
    }

    // A tick, then the frame drawn after it and presented. Nothing streams
    // textures in here: a loading screen waits for none, as if a stream had
    // read every picture. While a change is still to come, the loading
    // screen of a change from a tilted level comes up (the change happens
    // under it); once a level stands, its loading screen ends at once and
    // its picture fades out as the program's does.
    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            if (engine->IsLoadingScreenOn()) {
                engine->GetLoadingScreen()->GetVariable("loadtexturesflag")->SetBool(false);
                if (Global("nextlevel").empty())
                    engine->EndLoadingScreen();
            }
            Ticks(1);
            graphics_->BeginFrame();
            RenderStandardProcesses(*engine);
            graphics_->EndFrame();
        }
    }
    // The last frame presented, as a screenshot reads it.
    platform::Image Shown() {
        platform::Image frame;
        EXPECT_TRUE(graphics_->GetDevice()->ReadKeptFrame(frame));
        return frame;
    }
    // The frame drawn again as the processes stand now, not presented.
    platform::Image Redrawn() {
        graphics_->BeginFrame();
        RenderStandardProcesses(*engine);
        platform::Image frame;
        EXPECT_TRUE(graphics_->GetDevice()->ReadBackBuffer(frame));
        return frame;
    }
    // The same with the text process named emptied, as if nothing had been
    // printed on it: what lies under its text.
    platform::Image RedrawnWithout(const char* textProcess) {
        if (auto* const text = dynamic_cast<CTextProcess*>(engine->FindProcess(textProcess)))
            text->Clear();
        return Redrawn();
    }
    static Rgb PixelAt(const platform::Image& frame, int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y) * frame.width + x) * 4;
        return {frame.data[at], frame.data[at + 1], frame.data[at + 2]};
    }

private:
    std::unique_ptr<CGraphicsSystem> graphics_;
    CDrawingHooksScope hooks_;
};
