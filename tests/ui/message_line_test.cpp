// The HUD's message line in the sample game: the quick save's "saved"
// stands in its pale ink over a black shadow, as the menus print their
// message line. Its large font has no outline of its own, and at dusk the
// line once stood pale on the pale ground round the player, unread.
#include "core/entities/entity.h"
#include "tests/support/contrast.h"
#include "tests/ui/sample_game_fixture.h"
#include "tests/ui/scan_codes.h"
#include "tests/ui/screen_fixture.h"

#include <cmath>
#include <optional>
#include <string>

namespace {

class MessageLine : public SampleGameIn {
protected:
    MessageLine() : SampleGameIn("village") {}
    void Tick() {
        TakeDownLoadingPicture(*engine);
        Ticks(1);
    }
};

// The first glyph of the line printed from `first` on, and its ink.
struct SPrintedLine {
    int first = -1;
    CScreenBox box;
    SrgbColour ink{};
};
std::optional<SPrintedLine> FindLine(const CTextProcess& text, const std::string& line, int first) {
    const std::optional<CScreenBox> box = FindPrinted(text, line, first);
    if (!box)
        return std::nullopt;
    for (int at = first; at < text.GetPrintedCount(); ++at)
        if (PrintedCharacter(text, at) == line.front()) {
            const CEntity& glyph = *text.GetGlyphEntity(at);
            return SPrintedLine{at, *box, {glyph.GetRed(), glyph.GetGreen(), glyph.GetBlue()}};
        }
    return std::nullopt;
}

} // namespace

// At dusk, F5: the line says the game was saved, first in black a little
// below and right of where it stands, then in its pale ink over it; the
// ink reads on its shadow at well over 3:1.
TEST_F(MessageLine, TheQuickSavesLineStandsInItsInkOverABlackShadow) {
    SetGlobal("time_hour", "19");
    SetGlobal("time_minute", "15");
    Tick();
    device.PushKey(kScanF5, true);
    Tick();
    device.PushKey(kScanF5, false);
    for (int tick = 0; tick < 5; ++tick)
        Tick();
    const std::string line = hud->GetVariable("message")->GetString();
    ASSERT_NE(line.find("saved"), std::string::npos) << line;
    const CTextProcess& text = *engine->GetText();

    const std::optional<SPrintedLine> shadow = FindLine(text, line, 0);
    ASSERT_TRUE(shadow) << "the line is not printed";
    const std::optional<SPrintedLine> ink = FindLine(text, line, shadow->first + 1);
    ASSERT_TRUE(ink) << "the line is printed once: no shadow under its ink";
    EXPECT_LT(Luminance(shadow->ink), 0.01) << "the shadow is not black";
    // A little apart, not on top of each other.
    const float across = shadow->box.left - ink->box.left, down = shadow->box.bottom - ink->box.bottom;
    EXPECT_GT(std::hypot(across, down), 1.0f) << shadow->box << " under " << ink->box;
    EXPECT_LT(std::hypot(across, down), 6.0f) << shadow->box << " under " << ink->box;
    EXPECT_GE(Contrast(ink->ink, shadow->ink), 3.0);
    std::printf("the quick save's line: ink (%.2f, %.2f, %.2f) over a shadow (%.2f, %.2f, %.2f), %.1f:1\n",
                ink->ink[0], ink->ink[1], ink->ink[2], shadow->ink[0], shadow->ink[1], shadow->ink[2],
                Contrast(ink->ink, shadow->ink));
}
