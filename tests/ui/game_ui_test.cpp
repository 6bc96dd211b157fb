// The HUD carries out the load and save requests the load and save screens
// leave in its variables.
#include "ui/game/game_ui.h"

#include "tests/world/game_fixture.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class GameUiTest : public GameTest {
protected:
    GameUiTest() {
        WriteGlobals({{"gold", "1"}, {"startlevel_male", "forest"}});
        WriteLevel("data/levels/forest.ls", {{"marker", "forest"}});
        game = std::make_unique<CGame>();
        SetGlobal("player_gender", "male");
        game->NewGame();
        hud = new CGameUi;
        engine->AddProcess("ui", hud);
    }

    CGameUi* hud = nullptr;
};

TEST_F(GameUiTest, SaveRequestIsCarriedOutOnceWhenNoOverlayIsOpen) {
    hud->GetVariable("savegame")->SetString("save2");
    hud->GetVariable("savegamedescription")->SetString("at the gate");
    hud->GetVariable("overlay")->SetBool(true);
    engine->UpdateProcesses();
    EXPECT_FALSE(game->SaveSlotExists("save2"));

    hud->GetVariable("overlay")->SetBool(false);
    engine->UpdateProcesses();
    EXPECT_TRUE(game->SaveSlotExists("save2"));
    EXPECT_EQ(game->ReadSaveDescription("save2"), "at the gate");
    EXPECT_STREQ(hud->GetVariable("savegame")->GetString(), "");
}

TEST_F(GameUiTest, LoadRequestLoadsAnExistingSlotUnderANewHud) {
    SetGlobal("gold", "5");
    game->SaveGame("save1", "gold 5");
    SetGlobal("gold", "9");

    hud->GetVariable("loadgame")->SetString("save8");
    engine->UpdateProcesses();
    EXPECT_EQ(engine->FindProcess("ui"), hud);
    EXPECT_EQ(Global("gold"), "9");

    hud->GetVariable("loadgame")->SetString("save1");
    engine->UpdateProcesses();
    EXPECT_EQ(Global("gold"), "5");
    // The loaded game's own HUD took over.
    EXPECT_NE(dynamic_cast<CHudStandIn*>(engine->FindProcess("ui")), nullptr);
}

} // namespace
