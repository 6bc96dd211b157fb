// The skill chart's sample art on a real window: once its parts have slid
// in, the colour discs stand in their colours down the body's spine, the
// four skill blocks fill the right with their name strips, lights and
// upgrade buttons, and the chosen colour's lights show the skills' levels.
#include "core/variables/variable.h"
#include "tests/support/globals_only_game.h"
#include "tests/ui/overlay_art_fixture.h"
#include "ui/game/chart/skill_chart_screen.h"

namespace {

// The blocks slide in over 11 ticks, the colours fade in over 15.
constexpr int kChartInTicks = 16;
constexpr float kDiscX = 540.0f;
constexpr float kLightY = -41.0f;
constexpr float kFirstLightX = 672.0f, kLightSpacing = 18.0f;

class SkillChartArt : public OverlayArt {
protected:
    void Set(const char* name, const char* value) {
        globals_.GetGlobals().GetVariable(name)->SetString(value);
    }
    CGlobalsOnlyGame globals_;
};

bool IsDark(const Pixel& pixel) { return pixel[0] < 60 && pixel[1] < 60 && pixel[2] < 70 && !IsBlack(pixel); }

} // namespace

TEST_F(SkillChartArt, TheColoursStandDownTheMiddleAndTheBlocksOnTheRight) {
    Set("chakra_redmult", "10");
    Set("chakra_bluemult", "10");
    Set("ui_chakra", "red");
    Set("skill_level_red0", "2");
    DrawEntered(new CSkillChartScreen, kChartInTicks);

    const Pixel red = At(kDiscX, -371.0f);
    EXPECT_GT(red[0], 150);
    EXPECT_LT(red[1], 60);
    const Pixel blue = At(kDiscX, -180.0f);
    EXPECT_GT(blue[2], 150);
    EXPECT_LT(blue[0], 60);
    const Pixel brown = At(kDiscX, -664.0f);
    EXPECT_GT(brown[0], brown[2] + 20);
    const Pixel yellow = At(kDiscX, -289.0f); // not the player's: the body shows
    EXPECT_FALSE(yellow[0] > 150 && yellow[1] > 150 && yellow[2] < 60);
    EXPECT_TRUE(IsBlack(At(kDiscX, -50.0f))); // above the crown

    for (int n = 0; n < 4; ++n) {
        const float top = -180.0f * static_cast<float>(n);
        EXPECT_TRUE(IsDark(At(900.0f, top - 130.0f))) << n;  // under the description
        EXPECT_FALSE(IsDark(At(900.0f, top - 76.0f))) << n;  // the name strip
        EXPECT_TRUE(IsSand(At(670.0f, top - 112.0f))) << n;  // the upgrade button
        EXPECT_TRUE(IsBlack(At(1022.0f, top - 90.0f))) << n; // right of the blocks
    }
    // Red skill 0 at level 2: two lights lit in red, the third a grey socket.
    for (int k = 0; k < 2; ++k) {
        const Pixel lit = At(kFirstLightX + kLightSpacing * static_cast<float>(k), kLightY);
        EXPECT_GT(lit[0], 150) << k;
        EXPECT_LT(lit[2], 100) << k;
    }
    const Pixel socket = At(kFirstLightX + 2.0f * kLightSpacing, kLightY);
    EXPECT_EQ(socket[0], socket[2]);
    EXPECT_GT(socket[0], 60);
}
