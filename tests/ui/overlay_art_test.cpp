// The sample art of the overlay screens drawn on a real window (Mesa's
// software renderer under the test run's virtual display; skipped without
// one): once the panel has swung in, the panel, the post and the choices
// stand where the screens place them, inside the screen, under a heading
// that names the screen in words.
#include "core/entities/entity.h"
#include "core/files/files.h"
#include "core/variables/variable.h"
#include "platform/image/tga_writer.h"
#include "tests/support/contrast.h"
#include "tests/ui/overlay_art_fixture.h"
#include "ui/game/screens/journal_screen.h"
#include "ui/menus/slot_page.h"
#include "world/game/game.h"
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
        EXPECT_TRUE(IsSand(At(430, row))) << row; // the dial's background
    EXPECT_TRUE(IsSand(At(430, -655)));           // defaults, beside its mark
}

TEST_F(OverlayArt, TheSlotRowsThePreviewAndTheBottomRowOfTheLoadScreenFitOnThePanel) {
    DrawEntered(new CLoadScreen);
    ExpectWordOnHeading(452, 892);
    EXPECT_TRUE(IsBlack(At(200, -300)));
    // The rows, tinted dark grey, one below the other.
    for (int row = 0; row < 9; ++row)
        EXPECT_TRUE(IsRow(At(700, -350.0f - 30.0f * row))) << row;
    EXPECT_TRUE(IsRow(At(700, -598)));   // the last row's foot, above the bottom row
    EXPECT_TRUE(IsPanel(At(420, -470))); // left of the rows
    EXPECT_TRUE(IsSlate(At(740, -200))); // the empty preview
    EXPECT_TRUE(IsSand(At(430, -625)));  // delete
}

// A saved slot's preview is its screenshot (here all red) over the whole
// place of the empty picture, and it is drawn last: the selected row and
// the frame around it stay clear of it, so the frame shows on all four
// sides of the row.
TEST_F(OverlayArt, TheSelectedRowsFrameShowsWholeBelowThePreview) {
    const auto game = std::make_unique<CGame>();
    ASSERT_TRUE(game->SaveGame("quicksave", "Quick Save"));
    std::vector<std::uint8_t> red;
    for (int i = 0; i < kArtWidth * kArtHeight; ++i)
        red.insert(red.end(), {230, 20, 20, 255});
    const UniqueFile picture = OpenFile("save/quicksave/screenshot.tga", "wb");
    ASSERT_TRUE(platform::WriteTga24(picture.get(), kArtWidth, kArtHeight, red));

    auto* const screen = new CLoadScreen;
    engine_->AddProcess("overlay", screen);
    for (int i = 0; i < kArtSwingInTicks + 1; ++i)
        screen->Update();
    SelectSlot(*screen, 0, 0);
    screen->Update();
    DrawProcess(*screen);

    const auto isRed = [](const Pixel& pixel) { return pixel[0] > 200 && pixel[1] < 60 && pixel[2] < 60; };
    EXPECT_TRUE(isRed(At(792, -245))); // the preview
    const CEntity& row = *screen->FindEntity("slot0");
    const float x = row.GetCenterX(), y = row.GetCenterY();
    // From the middle of the row outwards, past its dark face and rim, the
    // frame's edge comes before anything else.
    const auto isDark = [](const Pixel& pixel) { return std::max({pixel[0], pixel[1], pixel[2]}) < 80; };
    const struct { float dx, dy; } ways[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    for (const auto& way : ways) {
        Pixel pixel = At(x, y);
        for (float step = 0.0f; step < 300.0f && isDark(pixel); step += 0.5f)
            pixel = At(x + way.dx * step, y + way.dy * step);
        EXPECT_FALSE(isRed(pixel)) << way.dx << ", " << way.dy;
        EXPECT_TRUE(pixel[0] > 150 && pixel[0] > pixel[2] + 60) << way.dx << ", " << way.dy; // ember
    }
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

// The twelve binding rows, the last one whole above the mouse-speed dial;
// left of them the panel's pale page, where the actions' names are
// printed, begins 30 right of the panel's edge (x 372), past its slate
// frame.
TEST_F(OverlayArt, TheControlsRowsStandAboveTheDial) {
    DrawEntered(new CControlsScreen);
    ExpectWordOnHeading(452, 892);
    for (int row = 0; row < 12; ++row)
        EXPECT_TRUE(IsRow(At(700, -220.0f - 30.0f * row))) << row;
    EXPECT_TRUE(IsRow(At(700, -557)));    // the last row's foot
    EXPECT_TRUE(IsSand(At(700, -580)));   // the dial
    EXPECT_TRUE(IsPanel(At(420, -300)));  // where the actions' names are printed
    EXPECT_TRUE(IsPanel(At(404, -300)));  // the page's left edge
    EXPECT_FALSE(IsPanel(At(398, -300))); // the frame
    EXPECT_TRUE(IsPanel(At(560, -300)));  // between the names and the rows
}

// The journal prints each entry's title in black on its slot, which is
// tinted gold while the entry is new and grey once it has been read: the
// title reads on both (the slots were dark, the titles unseen until one
// was pointed at).
TEST_F(OverlayArt, TheJournalsTitlesReadOnNewAndReadEntriesSlots) {
    const auto game = std::make_unique<CGame>();
    CVariableTable& globals = game->GetGlobals();
    globals.GetVariable("journal_numactiveentries")->SetInt(2);
    for (int i = 0; i < 2; ++i) {
        globals.GetVariable("journal_active" + std::to_string(i))->SetInt(i);
        globals.GetVariable("journal_new" + std::to_string(i))->SetInt(i == 0 ? 1 : 0);
    }
    DrawEntered(new CJournalScreen);
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row == 0 ? "new" : "read");
        // Left of the title, which is printed about the slot's middle.
        const Pixel slot = At(620, -165.0f - 30.0f * static_cast<float>(row));
        EXPECT_GE(Contrast({slot[0] / 255.0, slot[1] / 255.0, slot[2] / 255.0}, {0.0, 0.0, 0.0}), 4.5)
            << slot[0] << ", " << slot[1] << ", " << slot[2];
    }
}
