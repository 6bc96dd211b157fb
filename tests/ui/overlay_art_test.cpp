// The sample art of the overlay screens drawn on a real window (Mesa's
// software renderer under the test run's virtual display; skipped without
// one): once the panel has swung in, the panel, the post and the choices
// stand where the screens place them, inside the screen, under a heading
// that names the screen in words.
#include "runtime/engine.h"
#include "runtime/graphics/graphics_system.h"
#include "runtime/graphics/scene.h"
#include "tests/runtime/scene_fixture.h"
#include "tests/support/program_window.h"
#include "ui/menus/audio_screen.h"
#include "ui/menus/controls_screen.h"
#include "ui/menus/hints_screen.h"
#include "ui/menus/load_screen.h"
#include "ui/menus/movies_screen.h"
#include "ui/menus/options_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kSwingInTicks = 16;
using Pixel = std::array<int, 3>;

class OverlayArt : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasDisplay())
            GTEST_SKIP() << "no DISPLAY";
        ASSERT_NE(ProgramWindow(kWidth, kHeight), nullptr);
        dir_.LinkData();
        engine_ = std::make_unique<CEngine>();
        engine_->GetSettings().SetDisplaySettings(0, 0, 2, 1, 0,
                                                  0); // 640x480 windowed, 32-bit textures, point filter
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

    // Opens the screen, lets it swing in and draws it.
    void DrawEntered(CProcess* screen) {
        engine_->AddProcess("overlay", screen);
        for (int i = 0; i < kSwingInTicks + 1; ++i)
            screen->Update();
        graphics_->BeginFrame();
        BeginProcessScene(*screen);
        screen->Draw();
        EndProcessScene();
        ASSERT_TRUE(graphics_->GetDevice()->ReadBackBuffer(frame_));
    }

    // The pixel at a point of the screen frame (x 0 to 1024, y 0 to -768).
    Pixel At(float x, float y) const {
        const int px = static_cast<int>(x * kWidth / 1024.0f);
        const int py = static_cast<int>(-y * kHeight / 768.0f);
        const std::size_t at = (static_cast<std::size_t>(py) * frame_.width + px) * 4;
        return {frame_.data[at], frame_.data[at + 1], frame_.data[at + 2]};
    }

    // The heading plate between x left and right (y -30 to -98) carries its
    // screen's name: gold letters spread across the middle of the plate.
    void ExpectWordOnHeading(float left, float right) const {
        const float middle = (left + right) / 2.0f;
        float first = right, last = left;
        int gold = 0;
        for (float y = -44.0f; y >= -84.0f; y -= 2.0f)
            for (float x = left; x <= right; x += 1.0f)
                if (IsGold(At(x, y))) {
                    ++gold;
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        EXPECT_GT(gold, 100);
        EXPECT_LT(first, middle - 40.0f);
        EXPECT_GT(last, middle + 40.0f);
    }
    static bool IsGold(const Pixel& pixel) { return pixel[0] > 190 && pixel[1] > 150 && pixel[2] < 140; }

    CSaveFolder dir_;
    std::unique_ptr<CEngine> engine_;
    std::unique_ptr<CGraphicsSystem> graphics_;
    CDrawingHooksScope hooks_;
    platform::Image frame_;
};

bool IsBlack(const Pixel& pixel) { return pixel == Pixel{0, 0, 0}; }
// The sand of a plain button: red well above blue.
bool IsSand(const Pixel& pixel) { return pixel[0] > 150 && pixel[0] > pixel[2] + 30; }
// The slate of a preview: blue at least red.
bool IsSlate(const Pixel& pixel) { return !IsBlack(pixel) && pixel[2] >= pixel[0]; }
// The pale page of the panel, on which the screens print in dark ink.
bool IsPanel(const Pixel& pixel) { return pixel[0] > 150 && pixel[2] >= pixel[0]; }
// A binding or slot row, tinted dark grey.
bool IsRow(const Pixel& pixel) { return pixel[0] == pixel[2] && pixel[0] > 20 && pixel[0] < 80; }

TEST_F(OverlayArt, TheOptionsPanelStandsAtTheRightWithItsChoicesOnIt) {
    DrawEntered(new COptionsScreen);
    ExpectWordOnHeading(452, 892);
    EXPECT_TRUE(IsBlack(At(200, -300))); // left of the panel
    EXPECT_TRUE(IsPanel(At(500, -550))); // the panel between the rows
    for (float row : {-175.0f, -250.0f, -325.0f, -625.0f})
        EXPECT_TRUE(IsSand(At(672, row))) << row;
}

TEST_F(OverlayArt, TheAudioDialsAndTheBottomRowFitOnThePanel) {
    DrawEntered(new CAudioScreen);
    ExpectWordOnHeading(452, 892);
    EXPECT_TRUE(IsPanel(At(500, -550)));
    for (float row : {-175.0f, -250.0f, -325.0f, -400.0f})
        EXPECT_TRUE(IsSand(At(420, row))) << row; // the dial's background
    EXPECT_TRUE(IsSand(At(420, -655)));           // defaults, beside its mark
}

TEST_F(OverlayArt, TheSlotRowsThePreviewAndTheBottomRowOfTheLoadScreenFitOnThePanel) {
    DrawEntered(new CLoadScreen);
    ExpectWordOnHeading(452, 892);
    EXPECT_TRUE(IsBlack(At(200, -300)));
    // The rows, tinted dark grey, one below the other.
    for (int row = 0; row < 9; ++row)
        EXPECT_TRUE(IsRow(At(700, -350.0f - 30.0f * row))) << row;
    EXPECT_TRUE(IsRow(At(700, -601)));   // the last row's foot, above the bottom row
    EXPECT_TRUE(IsPanel(At(420, -470))); // left of the rows
    EXPECT_TRUE(IsSlate(At(740, -200))); // the empty preview
    EXPECT_TRUE(IsSand(At(400, -625)));  // delete
}

TEST_F(OverlayArt, TheMoviesPanelStandsAtTheLeftWithItsRowsAndCancel) {
    DrawEntered(new CMoviesScreen);
    ExpectWordOnHeading(132, 572);
    EXPECT_TRUE(IsBlack(At(800, -300))); // right of the panel
    EXPECT_TRUE(IsPanel(At(300, -590))); // the panel below the rows
    for (float row : {-184.0f, -364.0f, -544.0f}) {
        const Pixel pixel = At(150, row); // a row, tinted dark
        EXPECT_FALSE(IsBlack(pixel)) << row;
        EXPECT_LT(pixel[0], 100) << row;
    }
    EXPECT_TRUE(IsSand(At(290, -625))); // cancel
}

// The hints screen prints its texts in black and its page line from x 590
// at y -630: the panel there is pale, and cancel stands to the right.
TEST_F(OverlayArt, TheHintsTextsStandOnThePaleBottomRowBesideThem) {
    DrawEntered(new CHintsScreen);
    ExpectWordOnHeading(452, 892);
    EXPECT_TRUE(IsSand(At(790, -625))); // cancel, beside its cross
    for (float x : {595.0f, 620.0f, 660.0f})
        EXPECT_TRUE(IsPanel(At(x, -637))) << x; // under the page line
    EXPECT_TRUE(IsPanel(At(700, -300)));        // under the text
}

// The twelve binding rows, the last one whole above the mouse-speed dial.
TEST_F(OverlayArt, TheControlsRowsStandAboveTheDial) {
    DrawEntered(new CControlsScreen);
    ExpectWordOnHeading(452, 892);
    for (int row = 0; row < 12; ++row)
        EXPECT_TRUE(IsRow(At(700, -220.0f - 30.0f * row))) << row;
    EXPECT_TRUE(IsRow(At(700, -557)));   // the last row's foot
    EXPECT_TRUE(IsSand(At(700, -580)));  // the dial
    EXPECT_TRUE(IsPanel(At(420, -300))); // where the actions' names are printed
}

} // namespace
