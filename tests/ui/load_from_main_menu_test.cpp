// The whole road of a load from the front end: the main menu opens the load
// screen, the player picks a saved slot, the screen hands it to the menu,
// and the menu loads it through the game object.
#include "core/entities/entity.h"
#include "runtime/screens/ui_navigation.h"
#include "tests/ui/scan_codes.h"
#include "tests/ui/screen_fixture.h"
#include "ui/menus/load_screen.h"
#include "ui/menus/main_menu_screen.h"
#include "world/game/game.h"

#include <memory>
#include <typeinfo>

namespace {

class LoadFromMainMenu : public CStandardScreens {
protected:
    LoadFromMainMenu() : CStandardScreens({.mainMenu = []() -> CProcess* { return new CMainMenuScreen; }}) {
        engine.GetVariable("vid_logo")->SetBool(true);
        engine.GetVariable("vid_prologue")->SetBool(true);
        game = std::make_unique<CGame>();
    }
    ~LoadFromMainMenu() override { game.reset(); }

    void Tick() override {
        CStandardScreens::Tick();
        engine.ClearPendingMovie();
    }
    void EnterOn(const char* element) {
        SetFocus(Process("overlay"), element);
        Press(kScanEnter);
    }

    std::unique_ptr<CGame> game;
};

TEST_F(LoadFromMainMenu, TheChosenSlotIsLoadedByTheMenu) {
    game->GetVariable("mark")->SetString("saved");
    game->SaveGame("save4", "the saved one");
    game->GetVariable("mark")->SetString("fresh");

    Ticks(100); // the menu fades in and its doors open
    Process("ui").GetVariable("action")->SetString("loadbutton");
    Tick();
    ASSERT_EQ(typeid(Process("overlay")), typeid(CLoadScreen));
    EXPECT_TRUE(Process("ui").GetVariable("overlay")->IsTrue());

    Ticks(16);
    EnterOn("slot4");
    EnterOn("okhighlight");
    for (int i = 0; i < 200 && typeid(Process("ui")) == typeid(CMainMenuScreen); ++i)
        Tick();
    EXPECT_NE(typeid(Process("ui")), typeid(CMainMenuScreen));
    EXPECT_STREQ(game->GetVariable("mark")->GetString(), "saved");
}

} // namespace
