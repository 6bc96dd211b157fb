// The HUD's sample art drawn on a real window (Mesa's software renderer
// under the test run's virtual display; skipped without one): with full
// health and a full red bar the dashboard reads as the player sees it, the
// full moon in its hole, the red bar in its window, the skill tab above the
// plate and the empty bar slots' wells on it.
#include "core/variable.h"
#include "core/variable_table.h"
#include "runtime/engine.h"
#include "runtime/graphics/graphics_system.h"
#include "runtime/graphics/scene.h"
#include "tests/runtime/scene_fixture.h"
#include "tests/support/globals_only_game.h"
#include "tests/support/program_window.h"
#include "ui/game/game_ui.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 640, kHeight = 480;
using Pixel = std::array<int, 3>;

class HudArt : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasDisplay())
            GTEST_SKIP() << "no DISPLAY";
        ASSERT_NE(ProgramWindow(kWidth, kHeight), nullptr);
        dir_.LinkData();
        engine_ = std::make_unique<CEngine>();
        engine_->GetSettings().SetDisplaySettings(0, 0, 2, 1, 0, 0); // 640x480 windowed, point filter
        engine_->CreateProcessTable();
        CreateResourceCaches();
        graphics_ = std::make_unique<CGraphicsSystem>(*engine_, ProgramWindow(kWidth, kHeight));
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

    void Set(const char* name, const char* value) {
        globals_.GetGlobals().GetVariable(name)->SetString(value);
    }

    // Builds the HUD, lets its gauges settle and draws it.
    void DrawSettled() {
        auto* const hud = new CGameUi;
        engine_->AddProcess("ui", hud);
        for (int i = 0; i < 90; ++i)
            hud->Update();
        graphics_->BeginFrame();
        BeginProcessScene(*hud);
        hud->Draw();
        EndProcessScene();
        ASSERT_TRUE(graphics_->GetDevice()->ReadBackBuffer(frame_));
    }

    // The pixel at a point of the HUD's frame (x 0 to 1024, y 0 to -768).
    Pixel At(float x, float y) const {
        const int px = static_cast<int>(x * kWidth / 1024.0f);
        const int py = static_cast<int>(-y * kHeight / 768.0f);
        const std::size_t at = (static_cast<std::size_t>(py) * frame_.width + px) * 4;
        return {frame_.data[at], frame_.data[at + 1], frame_.data[at + 2]};
    }

    CSaveFolder dir_;
    CGlobalsOnlyGame globals_;
    std::unique_ptr<CEngine> engine_;
    std::unique_ptr<CGraphicsSystem> graphics_;
    CDrawingHooksScope hooks_;
    platform::Image frame_;
};

bool IsBright(const Pixel& pixel) { return pixel[0] > 200 && pixel[1] > 200 && pixel[2] > 200; }
bool IsRed(const Pixel& pixel) { return pixel[0] > 200 && pixel[1] < 60 && pixel[2] < 60; }
// The plate's slate and the wells: dark, blue at least red.
bool IsSlate(const Pixel& pixel) { return pixel[0] < 110 && pixel[2] >= pixel[0] && pixel[2] > 20; }
bool IsBlack(const Pixel& pixel) { return pixel == Pixel{0, 0, 0}; }

TEST_F(HudArt, TheDashboardShowsTheFullMoonTheRedBarAndTheSkillTab) {
    for (const auto& [name, value] :
         {std::pair{"health_totalmult", "10"}, std::pair{"stat_cur_constitution", "10"},
          std::pair{"health_total", "10"}, std::pair{"health_head", "10"}, std::pair{"chakra_redmult", "10"},
          std::pair{"stat_cur_wisdom", "10"}, std::pair{"chakra_red", "10"},
          std::pair{"chakraselected_color", "red"}})
        Set(name, value);
    DrawSettled();

    EXPECT_TRUE(IsBright(At(130, -700))); // the full moon in its hole
    EXPECT_TRUE(IsBright(At(160, -700)));
    EXPECT_TRUE(IsSlate(At(30, -750))); // the mask around it
    for (float x : {300.0f, 480.0f, 670.0f})
        EXPECT_TRUE(IsRed(At(x, -657))) << x; // the bar through its window
    EXPECT_TRUE(IsSlate(At(517, -600)));      // the skill tab above the plate
    EXPECT_TRUE(IsBlack(At(517, -520)));      // the world above the closed tab
    for (int i : {0, 9})
        EXPECT_TRUE(IsSlate(At(330.5f + 39.5f * i, -684))) << i; // empty slots' wells
    EXPECT_TRUE(IsSlate(At(700, -750)));                         // the plate
}

// An empty red bar and a dead player's moon: the window and the hole show
// what lies under them.
TEST_F(HudArt, AnEmptyBarAndNoHealthLeaveTheWindowAndTheHoleDark) {
    for (const auto& [name, value] :
         {std::pair{"health_totalmult", "10"}, std::pair{"stat_cur_constitution", "10"},
          std::pair{"health_total", "1"}, std::pair{"health_head", "10"}, std::pair{"chakra_redmult", "10"},
          std::pair{"stat_cur_wisdom", "10"}, std::pair{"chakra_red", "0"},
          std::pair{"chakraselected_color", "red"}})
        Set(name, value);
    DrawSettled();
    EXPECT_FALSE(IsRed(At(480, -657)));
    EXPECT_FALSE(IsBright(At(130, -700)));
}

} // namespace
