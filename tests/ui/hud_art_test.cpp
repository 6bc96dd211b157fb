// The HUD's sample art drawn on a real window (Mesa's software renderer
// under the test run's virtual display; skipped without one): with full
// health and a full red bar the dashboard reads as the player sees it, the
// full moon in its hole, the red bar in its window, the skill tab above the
// plate and the empty bar slots' wells on it.
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "tests/support/globals_only_game.h"
#include "tests/ui/art_window_fixture.h"
#include "ui/game/hud/game_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

class HudArt : public ArtWindowTest {
protected:
    void Set(const char* name, const char* value) {
        globals_.GetGlobals().GetVariable(name)->SetString(value);
    }

    // Builds the HUD, lets its gauges settle and draws it.
    void DrawSettled() {
        auto* const hud = new CGameUi;
        engine_->AddProcess("ui", hud);
        for (int i = 0; i < 90; ++i)
            hud->Update();
        DrawProcess(*hud);
    }

    CGlobalsOnlyGame globals_;
};

bool IsBright(const Pixel& pixel) { return pixel[0] > 200 && pixel[1] > 200 && pixel[2] > 200; }
bool IsRed(const Pixel& pixel) { return pixel[0] > 200 && pixel[1] < 60 && pixel[2] < 60; }
// The plate's slate and the wells: dark, blue at least red.
bool IsHudSlate(const Pixel& pixel) { return pixel[0] < 110 && pixel[2] >= pixel[0] && pixel[2] > 20; }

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
    EXPECT_TRUE(IsHudSlate(At(30, -750))); // the mask around it
    for (float x : {300.0f, 480.0f, 670.0f})
        EXPECT_TRUE(IsRed(At(x, -657))) << x; // the bar through its window
    EXPECT_TRUE(IsHudSlate(At(517, -600)));   // the skill tab above the plate
    EXPECT_TRUE(IsBlack(At(517, -520)));      // the world above the closed tab
    for (int i : {0, 9})
        EXPECT_TRUE(IsHudSlate(At(330.5f + 39.5f * i, -684))) << i; // empty slots' wells
    EXPECT_TRUE(IsHudSlate(At(700, -750)));                         // the plate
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
