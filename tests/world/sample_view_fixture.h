// A sample level as the game draws it on a real window (Mesa's software
// renderer under the test run's virtual display; tests skip without one):
// entered at an hour with the player at a place and the camera at rest on
// him, then drawn in a frame of its own and read back.
#pragma once

#include "core/entities/entity.h"
#include "platform/image/image.h"
#include "tests/support/program_window.h"
#include "tests/world/frame_drawing.h"
#include "tests/world/level_fixture.h"

#include <filesystem>
#include <string>

class SampleViewTest : public LevelTest {
protected:
    static constexpr int kWidth = CFrameDrawing::kWidth, kHeight = CFrameDrawing::kHeight;

    void SetUp() override {
        if (!HasDisplay())
            GTEST_SKIP() << "no DISPLAY";
        // Without shadows.
        ASSERT_TRUE(frames_.Start(*engine, 0));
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
        return frames_.Draw(level, over);
    }

private:
    CFrameDrawing frames_;
};
