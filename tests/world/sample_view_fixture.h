// A sample level as the game draws it on a real window (Mesa's software
// renderer under the test run's virtual display; tests skip without one):
// entered at an hour with the player at a place and the camera at rest on
// him, then drawn in a frame of its own and read back.
#pragma once

#include "core/entities/entity.h"
#include "platform/image/image.h"
#include "runtime/graphics/graphics_system.h"
#include "runtime/graphics/scene.h"
#include "tests/runtime/scene_fixture.h"
#include "tests/support/program_window.h"
#include "tests/world/level_fixture.h"

#include <filesystem>
#include <memory>
#include <string>

class SampleViewTest : public LevelTest {
protected:
    static constexpr int kWidth = 640, kHeight = 480;

    void SetUp() override {
        if (!HasDisplay())
            GTEST_SKIP() << "no DISPLAY";
        ASSERT_NE(ProgramWindow(kWidth, kHeight), nullptr);
        // 640x480 windowed, the 16-bit textures of the default settings, point
        // filter.
        engine->GetSettings().SetDisplaySettings(0, 0, 1, 1, 0, 0);
        engine->GetSettings().SetShadowReflect(0);
        graphics_ = std::make_unique<CGraphicsSystem>(*engine, ProgramWindow(kWidth, kHeight));
        ASSERT_TRUE(graphics_->Start());
        graphics_->Resume();
        g_graphics = graphics_.get();
    }
    void TearDown() override {
        g_graphics = nullptr;
        if (graphics_)
            graphics_->Shutdown();
    }

    // The sample level of that name entered at the hour.
    CLevel* Enter(const std::string& name, const char* hour) {
        const std::string file = "data/levels/" + name + ".ls";
        if (!std::filesystem::exists(dir.Path() / file))
            std::filesystem::create_symlink(SourcePath(file.c_str()), dir.Path() / file);
        SetGlobals({{"player_directory", "data/characters/player/"},
                    {"camera_zoom", "400"},
                    {"time_hour", hour},
                    {"time_minute", "0"},
                    {"spawnx", "0"}});
        return EnterLevel(file);
    }
    // The same with the player at (x, y), the camera at rest on him.
    CLevel* EnterAt(const std::string& name, const char* hour, float x, float y) {
        CLevel* const level = Enter(name, hour);
        CEntity* const him = level->FindPlayer();
        him->SetPosition(x, y, 0.0f);
        him->Update(false);
        for (int tick = 0; tick < 60; ++tick)
            level->Update();
        return level;
    }

    // The level drawn in a frame of its own, with whatever `over` draws
    // after it.
    template <class Over = void (*)()>
    platform::Image Draw(
        CLevel& level, Over over = [] {}) {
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
