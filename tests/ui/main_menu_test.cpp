// The main menu run tick by tick on the real standard processes, headless:
// its start-up movies and fade-in, the doors, the buttons and what each one
// hands over to.
#include "core/entities/entity.h"
#include "core/resources/resource_caches.h"
#include "core/variables/variable.h"
#include "platform/input_device.h"
#include "runtime/engine.h"
#include "runtime/entity_services.h"
#include "runtime/screens/fader_process.h"
#include "runtime/shell/shell_flags.h"
#include "runtime/screens/standard_processes.h"
#include "runtime/screens/text_process.h"
#include "tests/ui/screen_fixture.h"
#include "ui/menus/main_menu_screen.h"
#include "ui/menus/movies_screen.h"
#include "ui/menus/new_game_screen.h"
#include "tests/ui/scan_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace {

class MainMenu : public CStandardScreens {
protected:
    // Only the main-menu factory is given, so each fixture starts with a fresh CMainMenuScreen and
    // leaves every other field of the screens table at its default.
    MainMenu() : CStandardScreens({.mainMenu = []() -> CProcess* { return new CMainMenuScreen; }}) {}

    // Each call looks "ui" up again, so once the menu hands over, Ui() returns the new screen; it
    // dereferences the lookup unchecked, so it needs a "ui" process to exist.
    CProcess& Ui() { return *engine.FindProcess("ui"); }
    CEntity& Entity(const char* name) { return *Ui().FindEntity(name); }
    std::string UiText(const char* name) { return Ui().GetVariable(name)->GetString(); }
    bool EngineFlag(const char* name) { return engine.GetVariable(name)->IsTrue(); }

    // The shell starts a requested movie at the end of the frame.
    void Tick() override {
        CStandardScreens::Tick();
        // Emptying the request after every tick means a later GetPendingMovie shows only what the
        // latest frame asked for.
        engine.ClearPendingMovie();
    }
    // From a fresh menu with both movies seen: up to the open, idle doors.
    void OpenDoors() {
        engine.GetVariable("vid_logo")->SetBool(true);
        engine.GetVariable("vid_prologue")->SetBool(true);
        // Waits at most 200 ticks for the left door to reach x 0 with animation 0, the open and
        // idle state.
        for (int i = 0; i < 200 && !(Entity("leftdoor").GetPositionX() == 0.0f &&
                                     Entity("leftdoor").GetAnimation() == 0);
             ++i)
            Tick();
        // Open doors sit at the screen's edges, 0 and 1024; shut, they meet at 512.
        ASSERT_EQ(Entity("leftdoor").GetPositionX(), 0.0f);
        ASSERT_EQ(Entity("rightdoor").GetPositionX(), 1024.0f);
    }
};

} // namespace

// Each update asks for one movie and sets its seen flag, so the logo, then the prologue, then the
// menu's start-up come on three successive updates.
TEST_F(MainMenu, FirstStartPlaysTheLogoThenThePrologueThenFadesIn) {
    engine.UpdateProcesses();
    EXPECT_EQ(engine.GetPendingMovie(), "data/movies/logo.divX");
    EXPECT_TRUE(EngineFlag("vid_logo"));
    EXPECT_FALSE(EngineFlag("vid_prologue"));
    // Emptied as the shell would after playing it, so the next update can ask for the prologue.
    engine.ClearPendingMovie();

    engine.UpdateProcesses();
    EXPECT_EQ(engine.GetPendingMovie(), "data/movies/prologue.divX");
    EXPECT_TRUE(EngineFlag("vid_prologue"));
    engine.ClearPendingMovie();
    EXPECT_FALSE(Ui().GetVariable("init")->IsTrue());

    // Cleared first so that the check below proves this very update asked for the resync.
    g_resyncPending = false;
    engine.UpdateProcesses();
    EXPECT_EQ(engine.GetPendingMovie(), "");
    EXPECT_TRUE(Ui().GetVariable("init")->IsTrue());
    EXPECT_TRUE(g_resyncPending);

    // Covered at once, then clearing after the fader's hold; the doors open
    // at 50 a tick meanwhile.
    CEntity& cover = *engine.FindProcess("allfader")->FindEntity("fader");
    EXPECT_EQ(cover.GetAlpha(), 1.0f);
    Ticks(4);
    EXPECT_LT(cover.GetAlpha(), 1.0f);
    EXPECT_GT(cover.GetAlpha(), 0.0f);
    EXPECT_LT(Entity("leftdoor").GetPositionX(), 512.0f);
    EXPECT_GT(Entity("rightdoor").GetPositionX(), 512.0f);
}

TEST_F(MainMenu, OnlyThePrologueWhenTheLogoWasSeen) {
    engine.GetVariable("vid_logo")->SetBool(true);
    engine.UpdateProcesses();
    EXPECT_EQ(engine.GetPendingMovie(), "data/movies/prologue.divX");
}

TEST_F(MainMenu, GlowPulsesAndWaterTurnsWithTheClock) {
    OpenDoors();
    const float time = Ui().GetVariable("time")->GetFloat();
    Tick();
    // The menu's clock advances by 1.5 on each tick.
    EXPECT_FLOAT_EQ(Ui().GetVariable("time")->GetFloat(), time + 1.5f);
    EXPECT_GT(Entity("glow").GetAlpha(), 0.0f);
    EXPECT_NE(Entity("water1").GetRotationX(), 0.0f);
    // water1 and water3 turn the same way.
    EXPECT_EQ(Entity("water1").GetRotationX() > 0.0f, Entity("water3").GetRotationX() > 0.0f);
}

TEST_F(MainMenu, SaveErrorCounterShowsItsLineWhileItCountsDown) {
    OpenDoors();
    auto& text = dynamic_cast<CTextProcess&>(*engine.FindProcess("text"));
    Tick();
    // The glyphs printed with no message up, taken after one settling tick.
    const int plain = text.GetPrintedCount();
    // From 2, one tick shows the line and counts down to 1; two more reach 0 and the line is gone.
    Ui().GetVariable("saveerrormessage")->SetInt(2);
    Tick();
    EXPECT_EQ(Ui().GetVariable("saveerrormessage")->GetInt(), 1);
    // "No saved game selected" without its blanks, as a shadow and as itself.
    EXPECT_EQ(text.GetPrintedCount(), plain + 2 * 19);
    Ticks(2);
    EXPECT_EQ(Ui().GetVariable("saveerrormessage")->GetInt(), 0);
    EXPECT_EQ(text.GetPrintedCount(), plain);
}

// The game object's word for the player (a running game set aside at the
// start) shows while its counter runs, then goes.
TEST_F(MainMenu, NoticeShowsItsLineWhileItCountsDown) {
    OpenDoors();
    auto& text = dynamic_cast<CTextProcess&>(*engine.FindProcess("text"));
    Tick();
    const int plain = text.GetPrintedCount();
    // The line is printed as it is, so the glyph count below follows from its letters.
    Ui().GetVariable("notice")->SetString("Kept in x");
    Ui().GetVariable("noticecount")->SetInt(2);
    Tick();
    EXPECT_EQ(Ui().GetVariable("noticecount")->GetInt(), 1);
    // "Kept in x" without its blanks, as a shadow and as itself.
    EXPECT_EQ(text.GetPrintedCount(), plain + 2 * 7);
    Ticks(2);
    EXPECT_EQ(Ui().GetVariable("noticecount")->GetInt(), 0);
    EXPECT_EQ(text.GetPrintedCount(), plain);
}

TEST_F(MainMenu, NewGameClosesTheDoorsShakesAndHandsOverOnTheTwentyThirdTick) {
    OpenDoors();
    // Press takes ticks of its own, which fall outside the count of 23 below.
    Press(kScanEnter); // the focus starts on "newbutton"
    ASSERT_EQ(UiText("action"), "newbutton");

    bool shook = false;
    int ticks = 0;
    // Stops once the ui process is no longer the main menu, or after 40 ticks.
    while (typeid(Ui()) == typeid(CMainMenuScreen) && ticks < 40) {
        Tick();
        ++ticks;
        // Checked again because the last tick may have handed over already; the shake keeps the
        // menu within 2 of its rest point, 512 and -384.
        if (typeid(Ui()) == typeid(CMainMenuScreen) && Ui().GetPositionX() != 512.0f) {
            shook = true;
            EXPECT_GE(Ui().GetPositionX(), 510.0f);
            EXPECT_LE(Ui().GetPositionX(), 514.0f);
            EXPECT_GE(Ui().GetPositionY(), -386.0f);
            EXPECT_LE(Ui().GetPositionY(), -382.0f);
        }
    }
    EXPECT_TRUE(shook);
    EXPECT_EQ(ticks, 23);
    EXPECT_EQ(typeid(Ui()), typeid(CNewGameScreen));
}

TEST_F(MainMenu, ExitFadesTheMusicClearsTheMovieFlagsAndQuits) {
    OpenDoors();
    // From newbutton, Right moves the focus to moviesbutton, and each Down moves it one button
    // lower.
    Press(kScanRight); // movies
    Press(kScanDown);  // credits
    Press(kScanDown);  // exit
    Press(kScanEnter);
    ASSERT_EQ(UiText("action"), "exitbutton");
    int ticks = 0;
    while (!engine.IsQuitting() && ticks < 40) {
        Tick();
        ++ticks;
    }
    // The exit sequence runs for as many ticks as the new-game one.
    EXPECT_EQ(ticks, 23);
    EXPECT_LT(engine.GetMusicFade(), 1.0f); // fading out since the choice
    EXPECT_FALSE(EngineFlag("vid_logo"));
    EXPECT_FALSE(EngineFlag("vid_prologue"));
}

TEST_F(MainMenu, OverlayChoicesOpenWithoutTheDoorsAndDimTheMenu) {
    OpenDoors();
    Ui().GetVariable("action")->SetString("moviesbutton");
    // Updating only the ui process handles the choice without ticking the doors or faders, so the
    // left door must stay at 0.
    engine.FindProcess("ui")->Update();
    EXPECT_TRUE(Ui().GetVariable("overlay")->IsTrue());
    EXPECT_EQ(UiText("action"), "");
    EXPECT_EQ(typeid(*engine.FindProcess("overlay")), typeid(CMoviesScreen));
    EXPECT_EQ(Entity("leftdoor").GetPositionX(), 0.0f);

    // Half dimmed while the overlay is up; the navigation rests meanwhile.
    engine.AddProcess("overlay", new CProcess);
    // With the overlay flag up, ten ticks bring the uifader's cover to half alpha.
    Ticks(10);
    CEntity& dimmer = *engine.FindProcess("uifader")->FindEntity("fader");
    EXPECT_FLOAT_EQ(dimmer.GetAlpha(), 0.5f);
    // Navigation rests while an overlay is up, so Enter picks no action.
    Press(kScanEnter);
    EXPECT_EQ(UiText("action"), "");

    // Once the flag drops, ten ticks clear the dimmer fully.
    Ui().GetVariable("overlay")->SetBool(false);
    Ticks(10);
    EXPECT_FLOAT_EQ(dimmer.GetAlpha(), 0.0f);
}

TEST_F(MainMenu, QuickLoadWithoutASavedGameReturnsToTheOpenMenu) {
    OpenDoors();
    Press(kScanF9);
    EXPECT_EQ(UiText("loadgame"), "quicksave");
    // The release tick plus these 22 make 23, the same length as the new-game and exit sequences.
    Ticks(22); // the release tick was the sequence's first
    EXPECT_EQ(UiText("loadgame"), "");
    EXPECT_FALSE(Ui().GetVariable("overlay")->IsTrue());
    // The doors stand shut after the failed load, then open again within 60 ticks.
    EXPECT_EQ(Entity("leftdoor").GetPositionX(), 512.0f);
    Ticks(60);
    EXPECT_EQ(Entity("leftdoor").GetPositionX(), 0.0f);
}

// The drawer hook takes a plain function, so the recording list is reached through this global; it
// must be set before any draw through RecordDraw.
std::vector<std::string>* g_drawn = nullptr;

// Finds the drawn entity by address among the process's entities and records its key; an entity
// the process does not hold records nothing.
void RecordDraw(CProcess& process, CEntity& entity) {
    for (int i = 0; i < process.GetEntityCount(); ++i)
        if (process.GetEntityAt(i) == &entity)
            g_drawn->push_back(process.GetEntityKeyAt(i));
}

TEST_F(MainMenu, DrawsNothingBeforeItsStartUpThenItsPictureInLayers) {
    std::vector<std::string> drawn;
    g_drawn = &drawn;
    InstallEntityServices();
    // Kept so the test can put the earlier drawer back before it ends.
    const EntityDrawer previous = SetEntityDrawer(RecordDraw);

    // Before the doors sequence has started the menu, a draw reaches no entity.
    Ui().Draw();
    EXPECT_TRUE(drawn.empty());
    OpenDoors();
    Ui().Draw();
    const std::vector<std::string> layers = {"mainmenu",      "leftflag",   "rightflag",     "glow",
                                             "newbutton",     "loadbutton", "optionsbutton", "moviesbutton",
                                             "creditsbutton", "exitbutton", "water1",        "water2",
                                             "water3",        "leftdoor",   "rightdoor"};
    // Draw order is layer order: the background comes first and the doors come last, on top of
    // everything else.
    EXPECT_EQ(drawn, layers);

    // Undone in the reverse order of setup, and the global is cleared so no later draw writes into
    // the dead vector.
    SetEntityDrawer(previous);
    RemoveEntityServices();
    g_drawn = nullptr;
}
