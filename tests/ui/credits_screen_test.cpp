// The credits run tick by tick on the real standard processes, headless:
// the scroll, the end-of-game block and its hold, Escape, and the return to
// the main menu.
#include "core/entities/entity.h"
#include "core/resources/resource_caches.h"
#include "core/script/script_scopes.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "platform/input_device.h"
#include "runtime/engine.h"
#include "runtime/screens/standard_processes.h"
#include "runtime/screens/text_process.h"
#include "tests/ui/scan_codes.h"
#include "tests/ui/screen_fixture.h"
#include "ui/menus/credits_list.h"
#include "ui/menus/credits_screen.h"
#include "ui/menus/main_menu_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// The fixture gives CStandardScreens a factory that builds a CMainMenuScreen. The tests can then
// tell that the credits have handed back by the type of the process found under "ui".
class Credits : public CStandardScreens {
protected:
    Credits() : CStandardScreens({.mainMenu = []() -> CProcess* { return new CMainMenuScreen; }}) {
        // Both music globals are set so the tests can tell menu music from credits music by file
        // name. The first test expects theme.ogg to keep playing, and the second expects the
        // switch to ambient_wind.ogg.
        globals.GetGlobals().GetVariable("music_menu")->SetString("data/music/theme.ogg");
        globals.GetGlobals().GetVariable("music_credits")->SetString("data/music/ambient_wind.ogg");
    }
    // The process under "ui" changes during a test, from the credits screen to the main menu, so
    // it is looked up again on each call rather than kept.
    CProcess& Ui() { return *engine.FindProcess("ui"); }
    void Open() { engine.AddProcess("ui", new CCreditsScreen); }
    // Ticks until the main menu is back; the number of ticks it took.
    int TicksUntilMainMenu(int limit) {
        int ticks = 0;
        // typeid on a reference to a polymorphic object gives its dynamic type. The loop stops on
        // the first tick the main menu is in place. If that never happens it returns the limit
        // itself, which is why callers check for less than the limit.
        while (typeid(Ui()) != typeid(CMainMenuScreen) && ticks < limit) {
            Tick();
            ++ticks;
        }
        return ticks;
    }
    // The heights of the printed glyphs in white, the end block's colour.
    std::vector<float> WhiteGlyphHeights() {
        // The dynamic_cast of a reference throws std::bad_cast if "smalltext" is not a
        // CTextProcess, which fails the test instead of reading a wrong object.
        auto& text = dynamic_cast<CTextProcess&>(*engine.FindProcess("smalltext"));
        std::vector<float> heights;
        for (int i = 0; i < text.GetPrintedCount(); ++i) {
            const CEntity& glyph = *text.GetGlyphEntity(i);
            // Only pure white glyphs are kept, so coloured lines of the list are left out. The
            // value pushed is each glyph's Y position.
            if (glyph.GetRed() == 1.0f && glyph.GetGreen() == 1.0f && glyph.GetBlue() == 1.0f)
                heights.push_back(glyph.GetPositionY());
        }
        return heights;
    }
    // A line counts as near when it is within 15 units either way. For example, a glyph at 230 is
    // near 221 (off by 9), but one at 240 is not (off by 19).
    static bool HasLineNear(const std::vector<float>& heights, float y) {
        for (float height : heights)
            if (std::fabs(height - y) < 15.0f)
                return true;
        return false;
    }

    CScriptGlobals globals;
};

} // namespace

TEST(CreditsList, HoldsItsLinesInTheLayoutThatEndsTheScroll) {
    ASSERT_EQ(g_creditLineCount, 114);
    const SCreditLine* const lines = g_creditLines;
    EXPECT_EQ(lines[0].slot, 0);
    EXPECT_EQ(lines[1].slot, 1);
    EXPECT_EQ(lines[2].slot, 22);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lines[i].kind, kHeading) << i;
    int lastSlot = 0;
    int roles = 0;
    int names = 0;
    std::vector<int> passages;
    for (int i = 0; i < g_creditLineCount; ++i) {
        lastSlot = std::max(lastSlot, lines[i].slot);
        roles += lines[i].column == kRolesColumn;
        names += lines[i].column == kNamesColumn;
        // Counts the lengths of runs of consecutive roles-column lines. A run starts at a roles
        // line whose predecessor is not a roles line. That push always comes before the increment
        // below, so back() never sees an empty vector. The expected {5, 6} means two runs, of five
        // and six lines.
        if (lines[i].column == kRolesColumn && (i == 0 || lines[i - 1].column != kRolesColumn))
            passages.push_back(0);
        if (lines[i].column == kRolesColumn)
            ++passages.back();
    }
    EXPECT_EQ(lastSlot, 223);
    // The end-of-game block takes the colour of the last line: a name.
    EXPECT_EQ(lines[g_creditLineCount - 1].slot, 223);
    EXPECT_EQ(lines[g_creditLineCount - 1].kind, kName);
    EXPECT_EQ(passages, (std::vector<int>{5, 6}));
    // Each role line has a matching name line.
    EXPECT_EQ(roles, names);
}

TEST_F(Credits, FromTheMainMenuTheyScrollToTheEndAndReturnToTheCreditsButton) {
    engine.PlayMusic("data/music/theme.ogg", 0);
    Open();
    Tick();
    // The scroll grows by one per tick: 1.0 after the first tick, 2.0 after the second.
    EXPECT_FLOAT_EQ(Ui().GetVariable("scroll")->GetFloat(), 1.0f);
    Tick();
    EXPECT_FLOAT_EQ(Ui().GetVariable("scroll")->GetFloat(), 2.0f);
    EXPECT_EQ(engine.GetMusicName(), "data/music/theme.ogg"); // the menu music goes on

    // The test jumps straight to the end of the scroll instead of ticking through it. After one
    // more tick the scroll reads 7341.
    Ui().GetVariable("scroll")->SetFloat(CCreditsScreen::kScrollEnd);
    Tick();
    EXPECT_FLOAT_EQ(Ui().GetVariable("scroll")->GetFloat(), 7341.0f);
    EXPECT_FALSE(Ui().GetVariable("exit")->IsTrue());
    Tick(); // no end-of-game block: no hold
    EXPECT_TRUE(Ui().GetVariable("exit")->IsTrue());
    // The fade stays at 1.0 because the menu music was already playing and goes on.
    EXPECT_EQ(engine.GetMusicFade(), 1.0f);

    EXPECT_LT(TicksUntilMainMenu(40), 40);
    EXPECT_STREQ(Ui().GetVariable("uifocusedelement")->GetString(), "creditsbutton");
}

TEST_F(Credits, AfterAWonGameTheEndBlockStopsBelowTheListAndHolds) {
    engine.PlayMusic("data/music/other.ogg", 0);
    Open();
    // The end data is set before the first tick, so on that tick the screen already switches to
    // the credits music and will show the end block.
    Ui().GetVariable("endsave")->SetString("save/characters/Aino.txt");
    Ui().GetVariable("endscore")->SetInt(120);
    Ui().GetVariable("endscoremax")->SetInt(400);
    Ui().GetVariable("endhour")->SetInt(1);
    Ui().GetVariable("endminute")->SetInt(2);
    Tick();
    EXPECT_EQ(engine.GetMusicName(), "data/music/ambient_wind.ogg");
    EXPECT_EQ(engine.GetMusicExtraTicks(), -1); // played once

    Ui().GetVariable("scroll")->SetFloat(CCreditsScreen::kScrollEnd);
    Tick();
    const std::vector<float> heights = WhiteGlyphHeights();
    EXPECT_TRUE(HasLineNear(heights, 221.0f));  // "Congratulations!"
    EXPECT_TRUE(HasLineNear(heights, -169.0f)); // the character file's path

    // The hold lasts exactly kHoldTicks ticks. One tick fewer leaves exit false, and the next tick
    // sets it.
    for (int i = 0; i < CCreditsScreen::kHoldTicks - 1; ++i)
        Tick();
    EXPECT_FALSE(Ui().GetVariable("exit")->IsTrue());
    Tick();
    EXPECT_TRUE(Ui().GetVariable("exit")->IsTrue());
    EXPECT_LT(engine.GetMusicFade(), 1.0f); // not the menu music: it fades out

    EXPECT_LT(TicksUntilMainMenu(40), 40);
    // After a won game the focus lands on "newbutton", not on "creditsbutton" as in the plain run.
    EXPECT_STREQ(Ui().GetVariable("uifocusedelement")->GetString(), "newbutton");
}

TEST_F(Credits, HoldingEscapeStartsTheFadeOutAtOnce) {
    Open();
    Tick();
    device.PushKey(kScanEscape, true);
    Tick();
    EXPECT_TRUE(Ui().GetVariable("exit")->IsTrue());
    // The tick on which Escape is seen does not advance the scroll, which stays at its value after
    // the first tick.
    EXPECT_FLOAT_EQ(Ui().GetVariable("scroll")->GetFloat(), 1.0f);
    EXPECT_LT(TicksUntilMainMenu(40), 40);
}
