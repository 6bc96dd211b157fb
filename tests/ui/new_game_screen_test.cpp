// Character creation run tick by tick on the real standard processes,
// headless: gender choice, spending and taking back points, starting only
// with an empty pool, tooltips, and Escape back to the main menu.
#include "core/entities/entity.h"
#include "core/resources/resource_caches.h"
#include "core/script/script_scopes.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "platform/input_device.h"
#include "runtime/engine.h"
#include "runtime/screens/loading_process.h"
#include "runtime/screens/standard_processes.h"
#include "runtime/screens/text_process.h"
#include "runtime/graphics/world_to_screen.h"
#include "tests/ui/screen_fixture.h"
#include "ui/menus/main_menu_screen.h"
#include "ui/menus/new_game_screen.h"
#include "tests/ui/scan_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

namespace {

// Fixture on the standard processes whose constructor seeds, through its own script globals, each
// gender's stat bases and one tooltip per focusable element before any test opens the screen.
class NewGame : public CStandardScreens {
protected:
    // The main menu factory makes a fresh CMainMenuScreen, which the Escape test finds registered
    // as ui once the fade is over.
    NewGame() : CStandardScreens({.mainMenu = []() -> CProcess* { return new CMainMenuScreen; }}) {
        const char* const stats[] = {"strength", "agility", "constitution", "wisdom"};
        // Even indexes (strength, constitution) get 10 for male and 8 for female, and odd ones
        // (agility, wisdom) get the reverse, so switching gender swaps every base between 8 and
        // 10.
        for (int i = 0; i < 4; ++i) {
            Set(std::string("male_") + stats[i], i % 2 == 0 ? "10" : "8");
            Set(std::string("female_") + stats[i], i % 2 == 0 ? "8" : "10");
        }
        // Each tooltip's text is its own name, so the count printed on smalltext is the name's
        // length: "plus1" gives 5.
        for (const char* tip : {"minus1", "minus2", "plus1", "plus2", "male", "female", "start1", "start2"})
            Set(std::string("tooltip_") + tip, tip);
    }
    void Set(const std::string& name, const char* value) {
        globals.GetGlobals().GetVariable(name)->SetString(value);
    }
    // Set stores every value as a string and Get reads it as an int, so "10" comes back as 10.
    int Get(const char* name) { return globals.GetGlobals().GetVariable(name)->GetInt(); }
    std::string Text(const char* name) { return globals.GetGlobals().GetVariable(name)->GetString(); }
    // Whatever is registered as ui: the new game screen after Open, or the main menu once Escape
    // has faded out.
    CProcess& Ui() { return *engine.FindProcess("ui"); }

    // Opens the screen and waits out its loading screen (nothing streams
    // textures in here).
    void Open() {
        // Adding the screen turns the loading screen on, which the asserts below rely on.
        engine.AddProcess("ui", new CNewGameScreen);
        auto& loading = dynamic_cast<CLoadingProcess&>(*engine.FindProcess("loading"));
        ASSERT_TRUE(engine.IsLoadingScreenOn());
        Tick();
        ASSERT_TRUE(loading.IsVisible());
        const float time = Ui().GetVariable("time")->GetFloat();
        Tick();
        EXPECT_EQ(Ui().GetVariable("time")->GetFloat(), time); // the screen waits
        engine.EndLoadingScreen();
        // Bounded at 60 ticks so a loading screen that never hides fails the assert below instead
        // of looping.
        for (int i = 0; i < 60 && loading.IsVisible(); ++i)
            Tick();
        ASSERT_FALSE(loading.IsVisible());
    }
    int PrintedOn(const char* process) {
        return dynamic_cast<CTextProcess&>(*engine.FindProcess(process)).GetPrintedCount();
    }

    // The globals the screen reads and writes; Set, Get and Text all go through this table.
    CScriptGlobals globals;
};

} // namespace

TEST_F(NewGame, PointsGoOnAndComeOffAboveTheGenderBase) {
    Set("player_gender", "male");
    Open();
    EXPECT_EQ(Get("stat_strength"), 10);
    EXPECT_EQ(Get("stat_agility"), 8);
    // Male bases: strength 10 and agility 8, with seven points left to spend.
    EXPECT_EQ(Get("stat_allocatable"), 7);

    Press(kScanEnter); // the focus starts on plus for strength
    EXPECT_EQ(Get("stat_strength"), 11);
    EXPECT_EQ(Get("stat_allocatable"), 6);
    Press(kScanLeft);
    Press(kScanEnter); // minus for strength
    EXPECT_EQ(Get("stat_strength"), 10);
    EXPECT_EQ(Get("stat_allocatable"), 7);
    Press(kScanEnter); // at the base: nothing
    EXPECT_EQ(Get("stat_strength"), 10);
    EXPECT_EQ(Get("stat_allocatable"), 7);
    EXPECT_EQ(Ui().FindEntity("bar0")->GetAnimation(), 2);
}

TEST_F(NewGame, SaveErrorCounterShowsItsLineWhileItCountsDown) {
    Set("player_gender", "male");
    Open();
    Tick();
    const int plain = PrintedOn("text");
    // Each tick counts the error counter down by one: after the first tick the line is printed,
    // and once it reaches zero the printed count is back to plain.
    Ui().GetVariable("saveerrormessage")->SetInt(2);
    Tick();
    EXPECT_EQ(Ui().GetVariable("saveerrormessage")->GetInt(), 1);
    // The line twice: its shadow and itself.
    EXPECT_EQ(PrintedOn("text"), plain + 2 * 19);
    Ticks(2);
    EXPECT_EQ(Ui().GetVariable("saveerrormessage")->GetInt(), 0);
    EXPECT_EQ(PrintedOn("text"), plain);
}

TEST_F(NewGame, StartWaitsForAnEmptyPoolThenFadesOut) {
    Set("player_gender", "male");
    Open();
    // Seven presses empty the pool and the eighth is refused, so strength stops at 10 + 7 = 17.
    for (int i = 0; i < 8; ++i)
        Press(kScanEnter);
    EXPECT_EQ(Get("stat_strength"), 17);
    EXPECT_EQ(Get("stat_allocatable"), 0);

    // A point put back into the pool keeps Enter on OK from setting an action; emptying the pool
    // again lets the same press through.
    Set("stat_allocatable", "1");
    Ui().GetVariable("uifocusedelement")->SetString("okhighlight");
    Press(kScanEnter);
    EXPECT_EQ(Ui().GetVariable("action")->GetString(), std::string(""));
    Set("stat_allocatable", "0");
    Press(kScanEnter);
    EXPECT_EQ(Ui().GetVariable("action")->GetString(), std::string("okhighlight"));
}

TEST_F(NewGame, ChoosingAGenderRestoresItsBasesAndAFullPool) {
    Set("player_gender", "male");
    Open();
    Press(kScanEnter);
    Press(kScanEnter);
    // Two points spent: 7 - 2 = 5.
    EXPECT_EQ(Get("stat_allocatable"), 5);

    Ui().GetVariable("uifocusedelement")->SetString("femalehighlight");
    Press(kScanEnter);
    EXPECT_EQ(Text("player_gender"), "female");
    // The female bases come back and the pool is full again, with the two spent points forgotten.
    EXPECT_EQ(Get("stat_strength"), 8);
    EXPECT_EQ(Get("stat_agility"), 10);
    EXPECT_EQ(Get("stat_allocatable"), 7);
    // The lower row now leads to the other gender.
    Ui().GetVariable("uifocusedelement")->SetString("plushighlight3");
    // From the plus of the fourth row, Down leads to the gender that is not chosen.
    Press(kScanDown);
    EXPECT_EQ(Ui().GetVariable("uifocusedelement")->GetString(), std::string("malehighlight"));
}

TEST_F(NewGame, WithoutAGenderTheGlobalsStayAndTheFemaleBasesBound) {
    // Without player_gender the screen keeps the globals as they stand and bounds minus with the
    // female bases.
    Set("stat_strength", "9");
    Set("stat_allocatable", "3");
    Open();
    EXPECT_EQ(Get("stat_strength"), 9);
    EXPECT_EQ(Get("stat_allocatable"), 3);
    Press(kScanLeft);
    Press(kScanEnter); // 9 is above the female base of 8
    EXPECT_EQ(Get("stat_strength"), 8);
    // At the base of 8 minus is refused: strength stays 8, and the pool holds the one point taken
    // back, 3 + 1 = 4.
    Press(kScanEnter);
    EXPECT_EQ(Get("stat_strength"), 8);
    EXPECT_EQ(Get("stat_allocatable"), 4);
}

TEST_F(NewGame, TooltipsFollowTheFocusedElement) {
    Set("player_gender", "male");
    Set("tooltip_plus2", "nomore"); // one letter longer than the others
    Open();
    // The key is held over a tick so that the tooltip of the focused plus is printed then.
    device.PushKey(kScanEnter, true);
    Tick();
    EXPECT_EQ(PrintedOn("smalltext"), 5); // "plus1": points are left
    device.PushKey(kScanEnter, false);
    Tick();
    // The first press spent one of seven points; these six empty the pool, and the tooltip then
    // turns from plus1's to plus2's.
    for (int i = 0; i < 6; ++i)
        Press(kScanEnter);
    ASSERT_EQ(Get("stat_allocatable"), 0);
    device.PushKey(kScanEnter, true);
    Tick();
    EXPECT_EQ(PrintedOn("smalltext"), 6); // the pool is empty
    device.PushKey(kScanEnter, false);
    Tick();
}

TEST_F(NewGame, EscapeFadesOutToANewMainMenu) {
    Set("player_gender", "male");
    Open();
    // One point is spent before leaving: 7 - 1 = 6.
    Press(kScanEnter);
    Press(kScanEscape);
    EXPECT_EQ(Ui().GetVariable("action")->GetString(), std::string("cancelhighlight"));
    // Up to 30 ticks for the fade to replace the screen registered as ui.
    for (int i = 0; i < 30 && typeid(Ui()) == typeid(CNewGameScreen); ++i)
        Tick();
    EXPECT_EQ(typeid(Ui()), typeid(CMainMenuScreen));
    EXPECT_EQ(Get("stat_allocatable"), 6); // the choices stay in the globals
}
