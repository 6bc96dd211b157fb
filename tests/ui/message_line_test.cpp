// The HUD's message line in the sample game: the quick save's "saved"
// stands in its pale ink on the font's dark panel. Its large font has no
// outline of its own, and at dusk the line once stood pale on the pale
// ground round the player, unread.
#include "core/entities/entity.h"
#include "core/resources/renderer.h"
#include "core/resources/texture.h"
#include "platform/image/image.h"
#include "tests/support/contrast.h"
#include "tests/ui/sample_game_fixture.h"
#include "tests/ui/scan_codes.h"
#include "tests/ui/screen_fixture.h"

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

// How much of what lies under it the panel glyph hides: the alpha of the
// middle texel of its cell in the atlas the text process draws with.
std::optional<double> PanelCover(const CTextProcess& text, const CEntity& panel) {
    const CRenderer* const renderer = panel.GetRenderer();
    const CRendererAnimation* const animation =
        renderer ? renderer->GetAnimation(panel.GetAnimation()) : nullptr;
    if (!animation || animation->frames.empty())
        return std::nullopt;
    const CRendererFrame* const frame = renderer->GetFrame(animation->frames.front().frame);
    const CTexture* const atlas = renderer->GetTexture(text.GetTextureSet(), 0);
    if (!frame || frame->subFrames.empty() || !atlas)
        return std::nullopt;
    platform::DecodedImage decoded;
    if (platform::LoadImageFile(atlas->GetName(), decoded) != platform::ImageStatus::Ok ||
        decoded.levels.empty() || decoded.levels[0].format != platform::PixelFormat::RGBA8)
        return std::nullopt;
    const platform::Image& image = decoded.levels[0];
    const CRendererSubFrame& cell = frame->subFrames.front();
    const int x = (cell.left + cell.right) / 2, y = (cell.top + cell.bottom) / 2;
    const std::uint8_t* const texel = &image.data[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return texel[3] / 255.0 * (1.0 - texel[0] / 255.0);
}

} // namespace

// At dusk, F5: the line says the game was saved, once, in its pale ink, on
// the font's panel, which lies behind all of it and darkens the pale dusk
// ground enough that the ink reads at well over 3:1.
TEST_F(MessageLine, TheQuickSavesLineStandsInItsInkOnTheFontsPanel) {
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

    const std::optional<CScreenBox> box = FindPrinted(text, line);
    ASSERT_TRUE(box) << "the line is not printed";
    EXPECT_FALSE(FindPrinted(
        text, line,
        1 +
            [&] {
                for (int at = 0; at < text.GetPrintedCount(); ++at)
                    if (PrintedCharacter(text, at) == line.front())
                        return at;
                return 0;
            }()))
        << "the line is printed twice";

    // The panel: the glyph printed just before the line's letters.
    const int panelGlyph = text.GetCharacterMap().panelGlyph;
    ASSERT_NE(panelGlyph, CCharacterMap::kNoGlyph) << "the font has no panel";
    int panelAt = -1;
    for (int at = 0; at < text.GetPrintedCount() && panelAt < 0; ++at)
        if (text.GetGlyphEntity(at)->GetAnimation() == panelGlyph)
            panelAt = at;
    ASSERT_GE(panelAt, 0) << "the line has no panel behind it";
    const CEntity* const panel = text.GetGlyphEntity(panelAt);
    const CScreenBox panelBox = PrintedBox(text, panelAt, panelAt + 1);
    EXPECT_LE(panelBox.left, box->left);
    EXPECT_GE(panelBox.right, box->right);

    const std::optional<double> cover = PanelCover(text, *panel);
    ASSERT_TRUE(cover) << "the panel's cell is not in the atlas";
    // The pale ground of the village road at dusk, as a screenshot shows it.
    const SrgbColour ground{215 / 255.0, 211 / 255.0, 201 / 255.0};
    const SrgbColour ink{text.GetRed(), text.GetGreen(), text.GetBlue()};
    EXPECT_LT(Contrast(ink, ground), 1.5) << "on the bare ground the line does not read";
    EXPECT_GE(Contrast(ink, UnderOutline(ground, *cover)), 3.0);
    std::printf(
        "the quick save's line: ink (%.2f, %.2f, %.2f) on a panel hiding %.0f%% of the ground, %.1f:1\n",
        ink[0], ink[1], ink[2], *cover * 100.0, Contrast(ink, UnderOutline(ground, *cover)));
}
