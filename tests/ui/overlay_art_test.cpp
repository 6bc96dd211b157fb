// The sample art of the overlay screens drawn on a real window (Mesa's
// software renderer under the test run's virtual display; skipped without
// one): once the panel has swung in, the panel, the post and the choices
// stand where the screens place them, inside the screen, under a heading
// that names the screen in words.
#include "tests/ui/overlay_art_fixture.h"
#include "ui/menus/audio_screen.h"
#include "ui/menus/controls_screen.h"
#include "ui/menus/hints_screen.h"
#include "ui/menus/load_screen.h"
#include "ui/menus/movies_screen.h"
#include "ui/menus/options_screen.h"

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
