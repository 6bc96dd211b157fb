// The HUD's message line in the sample game, as the screen draws it: the
// quick save's "saved" stands once, in its pale ink, bare on whatever lies
// round the player, and reads there. The large font's glyphs carry a dark
// edge of their own for it: at dusk the ground round the player is as pale
// as the ink, and the bare line once stood there unread. The line that
// rises over the player as Maren teaches him her skill, in the awards'
// pale green on the square's pale cobbles, reads as well: it once read at
// 2.2:1, the small font's outline too thin to show beside its strokes.
#include "core/entities/entity.h"
#include "tests/support/contrast.h"
#include "tests/ui/drawn_game_fixture.h"
#include "tests/ui/scan_codes.h"
#include "tests/ui/screen_fixture.h"
#include "world/level/level.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

struct SLineHour {
    const char* label;
    const char* hour;
    const char* minute;
};
void PrintTo(const SLineHour& hour, std::ostream* out) { *out << hour.label; }

class MessageLine : public DrawnSampleGame, public ::testing::WithParamInterface<SLineHour> {
protected:
    MessageLine() : DrawnSampleGame("village") {}

    // What the line's ink and what lies right round its strokes show on
    // the screen, as relative luminances.
    struct SMeasure {
        double ink = 0.0, round = 0.0, ground = 0.0;
        int inkPixels = 0;
        double Contrast() const { return (ink + 0.05) / (round + 0.05); }
        double OnTheGround() const { return (ink + 0.05) / (ground + 0.05); }
    };

    static double LuminanceAt(const platform::Image& frame, int x, int y) {
        const Rgb pixel = PixelAt(frame, x, y);
        return Luminance({pixel[0] / 255.0, pixel[1] / 255.0, pixel[2] / 255.0});
    }

    // The frame shown with the line, and where its strokes lie: the same
    // frame drawn again with the line's glyphs in pure red finds the pixels
    // its ink covers whole, whatever the ground. The pixels beside them,
    // not ink, are what the eye reads the strokes against; the frame drawn
    // without the text tells what the ground there is.
    SMeasure Measure(const CScreenBox& box, const char* process = "text") {
        const platform::Image shown = Shown();
        CTextProcess& text = *static_cast<CTextProcess*>(engine->FindProcess(process));
        for (int i = 0; i < text.GetPrintedCount(); ++i)
            text.GetGlyphEntity(i)->SetColor(1.0f, 0.0f, 0.0f);
        const platform::Image red = Redrawn();
        const platform::Image bare = RedrawnWithout(process);

        const int left = static_cast<int>(box.left * kWidth / 1024.0f);
        const int right = static_cast<int>(box.right * kWidth / 1024.0f);
        const int top = static_cast<int>(-box.top * kHeight / 768.0f);
        const int bottom = static_cast<int>(-box.bottom * kHeight / 768.0f);
        const int width = right - left + 1, height = bottom - top + 1;
        std::vector<bool> ink(static_cast<std::size_t>(width * height), false);
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                const Rgb pixel = PixelAt(red, x, y);
                ink[(y - top) * width + (x - left)] = pixel[0] >= 200 && pixel[1] <= 40 && pixel[2] <= 40;
            }
        const auto isInk = [&](int x, int y) {
            return x >= left && x <= right && y >= top && y <= bottom && ink[(y - top) * width + (x - left)];
        };
        SMeasure measure;
        int roundPixels = 0;
        for (int y = top - 1; y <= bottom + 1; ++y)
            for (int x = left - 1; x <= right + 1; ++x) {
                if (isInk(x, y)) {
                    measure.ink += LuminanceAt(shown, x, y);
                    ++measure.inkPixels;
                    continue;
                }
                bool beside = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        beside = beside || isInk(x + dx, y + dy);
                if (!beside)
                    continue;
                measure.round += LuminanceAt(shown, x, y);
                measure.ground += LuminanceAt(bare, x, y);
                ++roundPixels;
            }
        if (measure.inkPixels > 0 && roundPixels > 0) {
            measure.ink /= measure.inkPixels;
            measure.round /= roundPixels;
            measure.ground /= roundPixels;
        }
        return measure;
    }
};

} // namespace

// F5 on the village square: the line says the game was saved, once, and
// reads at 3:1 or better against what the screen shows round its strokes,
// at dusk, when the square is as pale as the ink, and by night.
TEST_P(MessageLine, TheQuickSavesLineReadsOnTheSquare) {
    SetGlobal("time_hour", GetParam().hour);
    SetGlobal("time_minute", GetParam().minute);
    Step(60);
    device.PushKey(kScanF5, true);
    Step(1);
    device.PushKey(kScanF5, false);
    Step(5);
    const std::string line = hud->GetVariable("message")->GetString();
    ASSERT_EQ(line, "Game 'Quick Save' saved");
    const CTextProcess& text = *engine->GetText();
    const std::optional<CScreenBox> box = FindPrinted(text, line);
    ASSERT_TRUE(box) << "the line is not printed";
    int letters = 0;
    for (int at = 0; at < text.GetPrintedCount(); ++at)
        letters += PrintedCharacter(text, at) != 0;
    EXPECT_EQ(letters, static_cast<int>(line.size()) - 3) << "the line is printed twice, or more beside it";

    const SMeasure measure = Measure(*box);
    ASSERT_GT(measure.inkPixels, 50) << "the line's ink does not show";
    EXPECT_GE(measure.Contrast(), 3.0);
    std::printf("the quick save's line %s: ink %.3f, round its strokes %.3f (%.1f:1), the ground there %.3f "
                "(%.1f:1)\n",
                GetParam().label, measure.ink, measure.round, measure.Contrast(), measure.ground,
                measure.OnTheGround());
}

// What the message line reads round its strokes on the square, at dusk and
// by night (the test above prints it).
constexpr double kMessageLineReads = 4.4;

// Beside Maren on the square, the line of her gift rises over the player
// ("New skill learned: K shows it", as the built-in her conversation runs
// announces it) and reads round its strokes as well as the message line.
TEST_P(MessageLine, MarensGiftsLineReadsAsWellAsTheMessageLine) {
    SetGlobal("time_hour", GetParam().hour);
    SetGlobal("time_minute", GetParam().minute);
    CEntity& player = *Level()->FindPlayer();
    const CEntity& maren = *Level()->FindEntity("npc_maren");
    const float x = maren.GetPositionX() + 60.0f, y = maren.GetPositionY() - 40.0f;
    player.SetPosition(x, y, 0.0f);
    player.MoveTo(x, y, 0.0f, 1.0f, 0.0f);
    Step(60);
    ASSERT_TRUE(Level()->RunScriptText("gift", "NewSkill('yellow', 0);"));
    Step(3);
    const std::string line = Global("msg_newskill");
    ASSERT_FALSE(line.empty());
    const std::optional<CScreenBox> box = FindPrinted(*engine->GetSmallText(), line);
    ASSERT_TRUE(box) << "the line is not printed";

    const SMeasure measure = Measure(*box, "smalltext");
    ASSERT_GT(measure.inkPixels, 50) << "the line's ink does not show";
    EXPECT_GE(measure.Contrast(), kMessageLineReads);
    std::printf("Maren's gift's line %s: ink %.3f, round its strokes %.3f (%.2f:1), the ground there %.3f "
                "(%.1f:1)\n",
                GetParam().label, measure.ink, measure.round, measure.Contrast(), measure.ground,
                measure.OnTheGround());
}

INSTANTIATE_TEST_SUITE_P(Hours, MessageLine,
                         ::testing::Values(SLineHour{"AtDusk", "19", "15"}, SLineHour{"ByNight", "23", "0"}),
                         [](const ::testing::TestParamInfo<SLineHour>& info) {
                             return std::string(info.param.label);
                         });
