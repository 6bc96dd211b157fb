// The in-game menu: its column of six choices, the screens they open, end
// game, and the ways back to the game with and without freeing the
// menu-buttons bar.
#include "ui/menus/game_menu_screen.h"

#include "runtime/shell/shell_flags.h"
#include "ui/menus/game_menu_links.h"
#include "ui/menus/hints_screen.h"
#include "ui/menus/options_screen.h"

#include "tests/ui/overlay_fixture.h"
#include "tests/ui/screen_fixture.h"

#include <memory>
#include <typeinfo>

namespace {

class GameMenu : public OverlayScreenTest {
protected:
    GameMenu() {
        // As the bar leaves itself when it opens the menu.
        Bar().GetVariable("enabled")->SetBool(false);
        Bar().GetVariable("button")->SetString("gamemenuhighlight");
        Bar().GetVariable("buttonexecuted")->SetBool(false);
        Ui().GetVariable("overlay")->SetBool(true);
    }
    CProcess& Bar() { return *engine.FindProcess("menubuttons"); }
    CVariable& Global(const char* name) { return *globals.GetGlobals().GetVariable(name); }
    void OpenAndEnter() {
        Open(new CGameMenuScreen);
        Enter();
    }
    // Walks down to a row and accepts it, then waits for the perform.
    void Choose(int row) {
        for (int i = 0; i < row; ++i)
            Tap(kScanDown);
        Tap(kScanEnter);
        Tick(kFadeOutTicks + 1);
    }
    bool BarIsFree() {
        return Bar().GetVariable("enabled")->IsTrue() && Bar().GetVariable("button")->IsEmpty() &&
               Bar().GetVariable("buttonexecuted")->IsTrue();
    }

    CScriptGlobals globals;
};

TEST_F(GameMenu, OpensOnSaveAndWalksOneColumnWithLabels) {
    for (const char* name :
         {"menu_savegame", "menu_loadgame", "menu_options", "menu_help", "menu_endgame", "menu_returntogame"})
        engine.GetVariable(name)->SetString("Ab");
    g_resyncPending = false;
    OpenAndEnter();
    EXPECT_TRUE(g_resyncPending); // building the menu does not make the loop catch up
    EXPECT_EQ(Focus(), "savegamehighlight");
    Tap(kScanUp);
    EXPECT_EQ(Focus(), "savegamehighlight");
    for (const char* next : {"loadgamehighlight", "optionshighlight", "helphighlight", "endgamehighlight",
                             "cancelhighlight", "cancelhighlight"}) {
        Tap(kScanDown);
        EXPECT_EQ(Focus(), next);
    }
    Tap(kScanLeft);
    EXPECT_EQ(Focus(), "cancelhighlight");
    // Six labels of two letters, a light and a dark pass.
    EXPECT_EQ(PrintedOn("text"), 6 * 2 * 2);
    EXPECT_EQ(Action(), "");
    EXPECT_TRUE(Ui().GetVariable("overlay")->IsTrue());
}

TEST_F(GameMenu, SaveLoadOptionsAndHelpOpenTheirScreensWithTheWorldStill) {
    const std::unique_ptr<CProcess> save(MakeSaveScreen());
    const std::unique_ptr<CProcess> load(MakeLoadScreen());
    struct Case {
        int row;
        const std::type_info& screen;
    };
    for (const Case& c : {Case{0, typeid(*save)}, Case{1, typeid(*load)}, Case{2, typeid(COptionsScreen)},
                          Case{3, typeid(CHintsScreen)}}) {
        SCOPED_TRACE(c.row);
        Global("hint_frommenu").SetBool(false);
        OpenAndEnter();
        Choose(c.row);
        EXPECT_EQ(typeid(Overlay()), c.screen);
        EXPECT_TRUE(Ui().GetVariable("overlay")->IsTrue());
        EXPECT_EQ(Global("hint_frommenu").IsTrue(), c.row == 3);
        EXPECT_FALSE(BarIsFree());
        EXPECT_FALSE(Global("endgame").IsTrue());
    }
}

TEST_F(GameMenu, EscapeOrReturnToGameFreesTheBar) {
    for (bool escape : {true, false}) {
        SCOPED_TRACE(escape);
        Ui().GetVariable("overlay")->SetBool(true);
        Bar().GetVariable("enabled")->SetBool(false);
        OpenAndEnter();
        if (escape) {
            Tap(kScanEscape);
            Tick(kFadeOutTicks + 1);
        } else {
            Choose(5);
        }
        EXPECT_TRUE(OverlayIsEmpty());
        EXPECT_FALSE(Ui().GetVariable("overlay")->IsTrue());
        EXPECT_TRUE(BarIsFree());
    }
}

TEST_F(GameMenu, EndGameSetsTheGlobalAndLeavesTheBarAsItIs) {
    OpenAndEnter();
    Choose(4);
    EXPECT_TRUE(Global("endgame").IsTrue());
    EXPECT_TRUE(OverlayIsEmpty());
    // The world runs again so the level can end the game.
    EXPECT_FALSE(Ui().GetVariable("overlay")->IsTrue());
    EXPECT_FALSE(BarIsFree());
    EXPECT_EQ(Bar().GetVariable("button")->GetString(), std::string("gamemenuhighlight"));
}

TEST_F(GameMenu, AWordFromOutsideClosesWithoutFreeingTheBar) {
    OpenAndEnter();
    Overlay().GetVariable("action")->SetString("close");
    Tick(kFadeOutTicks + 1);
    EXPECT_TRUE(OverlayIsEmpty());
    EXPECT_FALSE(Ui().GetVariable("overlay")->IsTrue());
    EXPECT_FALSE(BarIsFree());
    EXPECT_FALSE(Global("endgame").IsTrue());
}

TEST_F(GameMenu, OptionsAndHelpComeBackToTheMenu) {
    // Options returns with its own choice focused.
    OpenAndEnter();
    Choose(2);
    Enter();
    Tap(kScanEscape);
    Tick(kFadeOutTicks + 1);
    EXPECT_EQ(typeid(Overlay()), typeid(CGameMenuScreen));
    EXPECT_EQ(Focus(), "optionshighlight");

    // The hints come back to a new menu on its first choice.
    Enter();
    Choose(1); // from options down to help
    ASSERT_EQ(typeid(Overlay()), typeid(CHintsScreen));
    Enter();
    Tap(kScanEscape);
    Tick(kFadeOutTicks + 1);
    EXPECT_EQ(typeid(Overlay()), typeid(CGameMenuScreen));
    EXPECT_EQ(Focus(), "savegamehighlight");
    EXPECT_TRUE(Ui().GetVariable("overlay")->IsTrue());
    EXPECT_FALSE(BarIsFree());
}

TEST_F(GameMenu, DrawsItsElementsInRowOrder) {
    Open(new CGameMenuScreen);
    CDrawRecorder recorder;
    CEntityHooks* const previous = SetEntityHooks(&recorder);
    Overlay().Draw();
    SetEntityHooks(previous);
    EXPECT_EQ(recorder.drawn,
              (std::vector<std::string>{"panel", "title", "post", "savegamebutton", "savegamehighlight",
                                        "loadgamebutton", "loadgamehighlight", "optionsbutton",
                                        "optionshighlight", "helpbutton", "helphighlight", "endgamebutton",
                                        "endgamehighlight", "cancelbutton", "cancelhighlight"}));
}

} // namespace
