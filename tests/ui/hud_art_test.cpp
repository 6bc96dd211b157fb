// The HUD's sample art drawn on a real window (Mesa's software renderer
// under the test run's virtual display; skipped without one): with full
// health and a full red bar the dashboard reads as the player sees it, the
// full moon in its hole, the red bar in its window, the skill tab above the
// plate and the empty bar slots' wells on it; the selected skill's name
// reads on the tab in every chakra colour, followed by the key that picks
// it.
#include "core/resources/renderer.h"
#include "core/resources/texture.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "platform/image/image.h"
#include "runtime/screens/text_process.h"
#include "tests/support/contrast.h"
#include "tests/support/globals_only_game.h"
#include "tests/ui/art_window_fixture.h"
#include "ui/game/hud/game_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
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
// The skill tab's light sand: red well above blue.
bool IsTabSand(const Pixel& pixel) { return pixel[0] > 180 && pixel[0] > pixel[2] + 30; }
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
    EXPECT_TRUE(IsTabSand(At(517, -600)));    // the skill tab above the plate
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

// The selected skill's name stands on the skill tab in its chakra's colour
// (the dark blue of SENSE among them): every colour reads at 3:1 or more,
// the dark ones on the tab, the pale ones on the small text's outline over
// it.
TEST_F(HudArt, TheSkillsNameReadsOnTheSkillTabInEveryChakraColour) {
    engine_->CreateProcesses();
    for (const auto& [name, value] : {std::pair{"chakra_bluemult", "10"}, std::pair{"stat_cur_wisdom", "10"},
                                      std::pair{"chakraselected_color", "blue"}})
        Set(name, value);
    DrawSettled();
    const Pixel tab = At(440, -600);
    ASSERT_TRUE(IsTabSand(tab));
    const SrgbColour ground{tab[0] / 255.0, tab[1] / 255.0, tab[2] / 255.0};
    const double outline = OutlineShare(*engine_->GetSmallText());
    // Red, orange, yellow, green, blue and white.
    const SrgbColour inks[] = {{1.0, 0.1, 0.1}, {1.0, 0.5, 0.1}, {1.0, 1.0, 0.1},
                               {0.1, 1.0, 0.1}, {0.1, 0.1, 1.0}, {1.0, 1.0, 1.0}};
    for (const SrgbColour& ink : inks)
        EXPECT_GE(std::max(Contrast(ink, ground), Contrast(ink, UnderOutline(ground, outline))), 3.0)
            << ink[0] << ", " << ink[1] << ", " << ink[2];
}

// After a skill's name the closed tab shows the hot key that chooses it:
// the tags of hot keys 1 to 3 are a blank and "F1" to "F3" as the font
// writes them (they were digits in a frame, a dark blot at the text's size).
TEST_F(HudArt, TheHotKeyTagAfterASkillsNameNamesItsKey) {
    engine_->CreateProcesses();
    const CTextProcess& text = *engine_->GetSmallText();
    const CRenderer* const font = text.GetGlyphEntity(0)->GetRenderer();
    ASSERT_NE(font, nullptr);
    platform::DecodedImage decoded;
    ASSERT_EQ(platform::LoadImageFile(font->GetTexture(0, 0)->GetName(), decoded), platform::ImageStatus::Ok);
    const platform::Image& atlas = decoded.levels.at(0);
    ASSERT_EQ(atlas.format, platform::PixelFormat::RGBA8);
    // The picture of a character, and its coverage at a point of it.
    const auto picture = [&](int code) {
        const int glyph = text.GetCharacterMap().GetGlyph(code);
        const CRendererAnimation* const animation = font->GetAnimation(glyph);
        EXPECT_NE(animation, nullptr) << code;
        return animation ? font->GetSubFrame(animation->frames.at(0).frame, 0) : nullptr;
    };
    const auto coverage = [&](const CRendererSubFrame& sub, int x, int y) {
        if (x >= sub.right - sub.left || y >= sub.bottom - sub.top)
            return 0;
        return static_cast<int>(
            atlas.data[(static_cast<std::size_t>(sub.top + y) * atlas.width + sub.left + x) * 4 + 3]);
    };
    const CRendererSubFrame* const letter = picture('F');
    ASSERT_NE(letter, nullptr);
    const int advance = static_cast<int>(text.GetGlyphWidth());
    for (int key = 1; key <= 3; ++key) {
        SCOPED_TRACE("hot key " + std::to_string(key));
        const CRendererSubFrame* const tag = picture(199 + key);
        const CRendererSubFrame* const digit = picture('0' + key);
        ASSERT_TRUE(tag && digit);
        int differ = 0;
        for (int y = 0; y < tag->bottom - tag->top; ++y)
            for (int x = 0; x < tag->right - tag->left; ++x) {
                const int written = x < advance       ? 0
                                    : x < 2 * advance ? coverage(*letter, x - advance, y)
                                                      : coverage(*digit, x - 2 * advance, y);
                differ += coverage(*tag, x, y) != written;
            }
        EXPECT_EQ(differ, 0);
    }
}

} // namespace
