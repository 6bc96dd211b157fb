// Leaving the level from its tick: a level change asked for while it runs,
// and the end of the game back to the main menu.
#include "tests/world/game_fixture.h"

#include "core/variables/variable.h"
#include "runtime/screens/fader_process.h"

namespace {

class LevelExitTest : public GameTest {
protected:
    LevelExitTest() {
        WriteGlobals({{"startlevel_male", "forest"}, {"spawnx_male", "1"}, {"starttime_male", "8"}});
        WriteLevel("data/levels/forest.ls", {{"marker", "forest"}, {"music", "theme"}});
        WriteLevel("data/levels/cave.ls", {{"marker", "cave"}});
        game = std::make_unique<CGame>();
        SetGlobal("player_gender", "male");
        game->NewGame();
        // No texture streams in here: the loading screen is taken down.
        engine->EndLoadingScreen();
    }
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i)
            engine->UpdateProcesses();
    }
    CFaderProcess& Fader() { return *engine->GetAllFader(); }
};

} // namespace

TEST_F(LevelExitTest, ALevelChangeAskedForHappensInTheTickOnceTheScreenIsBlack) {
    // The loading picture and the new level's fade-in are gone.
    Tick(25);
    CLevel* const forest = Level();
    SetGlobal("nextlevel", "cave");
    SetGlobal("spawnx", "1");
    Tick();
    EXPECT_EQ(Level(), forest);
    EXPECT_EQ(LevelVariable("pauseplayer"), "1");
    EXPECT_TRUE(Fader().IsFading());

    int ticks = 1;
    while (Level() == forest && ticks < 30) {
        Tick();
        ++ticks;
    }
    // Ten ticks of fading, the change in the tick that sees it done.
    EXPECT_EQ(ticks, 11);
    EXPECT_EQ(LevelVariable("marker"), "cave");
    EXPECT_EQ(Global("nextlevel"), "");
    EXPECT_EQ(Global("currentlevel"), "cave");
    EXPECT_EQ(LevelVariable("pauseplayer"), "");
    // The ticks go on with the new level.
    const int tic = game->GetVariable("time_tic")->GetInt();
    Tick(20);
    EXPECT_EQ(game->GetVariable("time_tic")->GetInt(), tic + 20);
}

TEST_F(LevelExitTest, TheEndOfTheGameFadesOutAndGoesBackToTheMainMenu) {
    Tick(25);
    SetGlobal("endgame", "1");
    Tick();
    EXPECT_NE(Level(), nullptr);
    EXPECT_STREQ(engine->FindProcess("menubuttons")->GetVariable("enabled")->GetString(), "0");
    Tick(12);
    EXPECT_EQ(Level(), nullptr);
    EXPECT_EQ(dynamic_cast<CHudStandIn*>(engine->FindProcess("ui")), nullptr);
    EXPECT_EQ(Global("endgame"), "");
    EXPECT_EQ(Global("currentlevel"), "");
}
