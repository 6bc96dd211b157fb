// The options screen: its column of choices, the screens they open and the
// way back to the main menu or to the in-game menu.
#include "ui/menus/options_screen.h"

#include "ui/menus/audio_screen.h"
#include "ui/menus/controls_screen.h"
#include "ui/menus/game_menu_screen.h"
#include "ui/menus/video_screen.h"

#include "tests/ui/overlay_fixture.h"

#include <typeinfo>

namespace {

// Fixture that marks an overlay as open before each test; whether the screen goes back to the main
// menu or to the game menu depends on a mainmenu entity in ui.
class OptionsScreen : public OverlayScreenTest {
protected:
    OptionsScreen() { Ui().GetVariable("overlay")->SetBool(true); }
    // The main menu's "ui" carries an entity of that name.
    void BeInMainMenu() { Ui().AddEntity("mainmenu", new CEntity(&Ui())); }
    // Opens the options screen and waits it in, so that arrows and Enter reach its column.
    void OpenAndEnter() {
        Open(new COptionsScreen);
        Enter();
    }
    // Until the screen has performed its action.
    void Leave() { Tick(kFadeOutTicks + 1); }
};

TEST_F(OptionsScreen, ArrowsWalkTheColumnAndStopAtItsEnds) {
    OpenAndEnter();
    EXPECT_EQ(Focus(), "videohighlight");
    // At the top, Up keeps the focus on video; at the bottom, Down keeps it on cancel.
    Tap(kScanUp);
    EXPECT_EQ(Focus(), "videohighlight");
    for (const char* next : {"audiohighlight", "controlshighlight", "cancelhighlight", "cancelhighlight"}) {
        Tap(kScanDown);
        EXPECT_EQ(Focus(), next);
    }
    // Left and Right have no neighbours in a single column, and nothing is chosen without Enter.
    Tap(kScanLeft);
    Tap(kScanRight);
    EXPECT_EQ(Focus(), "cancelhighlight");
    Tap(kScanUp);
    EXPECT_EQ(Focus(), "controlshighlight");
    EXPECT_EQ(Action(), "");
}

TEST_F(OptionsScreen, EachSettingsChoiceOpensItsScreen) {
    struct Case {
        int downs;
        const std::type_info& screen;
    };
    // Zero, one or two Downs from video pick video, audio or controls; each opens with the overlay
    // flag still true.
    for (const Case& c :
         {Case{0, typeid(CVideoScreen)}, Case{1, typeid(CAudioScreen)}, Case{2, typeid(CControlsScreen)}}) {
        OpenAndEnter();
        for (int i = 0; i < c.downs; ++i)
            Tap(kScanDown);
        Tap(kScanEnter);
        Leave();
        EXPECT_EQ(typeid(Overlay()), c.screen);
        EXPECT_TRUE(Ui().GetVariable("overlay")->IsTrue());
    }
}

TEST_F(OptionsScreen, EscapeOrPreviousMenuFromTheMainMenuClosesTheOverlay) {
    BeInMainMenu();
    for (bool escape : {true, false}) {
        // Each pass sets the flag again, since the previous pass cleared it.
        Ui().GetVariable("overlay")->SetBool(true);
        OpenAndEnter();
        if (escape) {
            Tap(kScanEscape);
        } else {
            // Three Downs from video reach cancel, which acts as Escape does.
            for (int i = 0; i < 3; ++i)
                Tap(kScanDown);
            Tap(kScanEnter);
        }
        EXPECT_EQ(Action(), "cancelhighlight");
        Leave();
        EXPECT_TRUE(OverlayIsEmpty()) << escape;
        EXPECT_FALSE(Ui().GetVariable("overlay")->IsTrue());
    }
}

TEST_F(OptionsScreen, EscapeInAGameReopensTheGameMenuOnItsOptionsChoice) {
    // Without the mainmenu entity, the screen counts as opened from a game.
    OpenAndEnter();
    Tap(kScanEscape);
    Leave();
    EXPECT_EQ(typeid(Overlay()), typeid(CGameMenuScreen));
    EXPECT_EQ(Focus(), "optionshighlight");
    // The world stays still: the game menu is up.
    EXPECT_TRUE(Ui().GetVariable("overlay")->IsTrue());

    // And the game menu's options choice comes back here.
    Enter();
    // Enter on the game menu's focused options choice.
    Tap(kScanEnter);
    Leave();
    EXPECT_EQ(typeid(Overlay()), typeid(COptionsScreen));
    EXPECT_EQ(Focus(), "videohighlight");
}

TEST_F(OptionsScreen, TheSettingsScreensComeBackWithTheirOwnChoiceFocused) {
    struct Case {
        int downs;
        const char* focus;
    };
    for (const Case& c : {Case{0, "videohighlight"}, Case{2, "controlshighlight"}}) {
        OpenAndEnter();
        for (int i = 0; i < c.downs; ++i)
            Tap(kScanDown);
        Tap(kScanEnter);
        Leave();
        // Enters the opened settings screen so that Escape reaches it.
        Enter();
        Tap(kScanEscape);
        Leave();
        EXPECT_EQ(typeid(Overlay()), typeid(COptionsScreen));
        EXPECT_EQ(Focus(), c.focus);
    }
}

} // namespace
