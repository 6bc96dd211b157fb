// The player's frame update: what runs while he is held, casting or
// stunned, the teleports scripts ask for, his night light, the death
// sequence tick by tick, and the position copies.
#include "player/player_update.h"

#include "player/player_actions.h"
#include "runtime/screens/text_process.h"
#include "tests/player/player_fixture.h"

#include <numbers>

namespace {

class PlayerUpdateTest : public PlayerControlTest {
protected:
    PlayerUpdateTest() {
        SetGlobals({{"health_total", "30"}, {"health_head", "5"}});
        // With a speed factor of 1, one tick of holding move-right adds exactly 9 to X, which the
        // stun test counts on.
        player->GetVariable("speedfactor")->SetFloat(1.0f);
        // The night-light test clears this flag and sets it back to true at its end, so every
        // other test runs with it set.
        g_lightingFlag = true;
        // Text at a world point lands mid-screen.
        engine->GetSettings().SetScreenSize(1024, 768);
        CTextProcess::SetWorldToScreen([](CProcess&, float, float, float, float& x, float& y) {
            x = 512.0f;
            y = 384.0f;
        });
    }
    // Removes the fixed mapping set in the constructor, so no later fixture inherits a screen
    // point it did not ask for.
    ~PlayerUpdateTest() override { CTextProcess::SetWorldToScreen(nullptr); }
    // Finds the "smalltext" process that the death sequence prints its message through. The death
    // tests assume it exists and is a CTextProcess.
    CTextProcess& SmallText() { return *dynamic_cast<CTextProcess*>(engine->FindProcess("smalltext")); }
};

} // namespace

TEST_F(PlayerUpdateTest, HeldByTheLevelHeStandsInEitherSet) {
    // Setting pauseplayer on the level holds him. The animation drops to 0 in both the normal and
    // the fight set, and a held move key leaves X where it was.
    level->GetVariable("pauseplayer")->SetBool(true);
    Show(kSetNormal, 4);
    Push(kActionMoveRight, true);
    const float x = player->GetPositionX();
    Tick();
    EXPECT_EQ(player->GetAnimation(), 0);
    EXPECT_EQ(player->GetPositionX(), x); // the keys do nothing
    Show(kSetFight, 1);
    Tick();
    EXPECT_EQ(player->GetAnimation(), 0);
}

TEST_F(PlayerUpdateTest, CastingRunsOnlyTheNeedsAndAStunHoldsTheControlsOnly) {
    // While casting, the tick skips movement and does not count charged_timer down, so the timer
    // is still 10 afterwards.
    SetGlobals({{"is_casting", "1"}, {"is_charged", "1"}, {"charged_timer", "10"}});
    Show(kSetNormal, 0);
    Push(kActionMoveRight, true);
    const float x = player->GetPositionX();
    Tick();
    EXPECT_EQ(player->GetPositionX(), x);
    EXPECT_EQ(Global("charged_timer"), "10");

    // A stun of 3 keeps him still for three ticks and counts state_stun down to 0. Over those
    // ticks charged_timer runs from 10 to 7. Only the fourth tick moves him, by 9.
    SetGlobals({{"is_casting", "0"}, {"state_stun", "3"}});
    Ticks(3);
    EXPECT_EQ(player->GetPositionX(), x);
    EXPECT_EQ(Global("state_stun"), "0");
    EXPECT_EQ(Global("charged_timer"), "7"); // the charge runs down while stunned
    Tick();
    EXPECT_EQ(player->GetPositionX(), x + 9.0f);
}

TEST_F(PlayerUpdateTest, TheChargeEndsWhenItsTimerRunsOut) {
    // A charged_timer of 2 reaches zero after two ticks, and that clears is_charged.
    SetGlobals({{"is_charged", "1"}, {"charged_timer", "2"}});
    Ticks(2);
    EXPECT_EQ(Global("is_charged"), "0");
}

TEST_F(PlayerUpdateTest, TeleportsMoveHimAtOnceAndAreUsedUp) {
    // teleport_y 50 lands him at Y -50, so the stored value is negated. Z becomes 0, and the
    // target is set to the new X, which drops the MoveTo toward 900. Both fields go back to "0",
    // so the jump happens once.
    player->GetVariable("teleport_x")->SetString("120");
    player->GetVariable("teleport_y")->SetString("50");
    player->MoveTo(900.0f, -900.0f, 0.0f, 5.0f, 0.0f);
    UpdatePlayer(*level, *player, false);
    EXPECT_EQ(player->GetPositionX(), 120.0f);
    EXPECT_EQ(player->GetPositionY(), -50.0f);
    EXPECT_EQ(player->GetPositionZ(), 0.0f);
    EXPECT_EQ(player->GetTargetX(), 120.0f); // the move under way stopped
    EXPECT_EQ(Var(*player, "teleport_x"), "0");
    EXPECT_EQ(Var(*player, "teleport_y"), "0");

    // teleport_to names an entry point, and entry2 in the fixture's level sits at X 600. An
    // unknown name leaves him in place, is still cleared, and creates no entity.
    player->GetVariable("teleport_to")->SetString("entry2");
    UpdatePlayer(*level, *player, false);
    EXPECT_EQ(player->GetPositionX(), 600.0f);
    EXPECT_EQ(Var(*player, "teleport_to"), "");
    const int count = level->GetEntityCount();
    player->GetVariable("teleport_to")->SetString("nowhere");
    UpdatePlayer(*level, *player, false);
    EXPECT_EQ(player->GetPositionX(), 600.0f);
    EXPECT_EQ(Var(*player, "teleport_to"), "");
    EXPECT_EQ(level->GetEntityCount(), count);
}

TEST_F(PlayerUpdateTest, HisNightLightBurnsBelowHimOnLitLevelsAtNight) {
    const bool night = g_isNight;
    // With player_lightadd 0.5 at night, light slot 61 gets value4 360, value8 16 below his Z, and
    // value0 0.08.
    SetGlobals({{"player_lightadd", "0.5"}});
    g_isNight = true;
    g_lightingFlag = false;
    UpdatePlayer(*level, *player, false);
    EXPECT_TRUE(level->IsLightEnabled(61));
    EXPECT_EQ(level->GetLightValue4(61), 360.0f);
    EXPECT_EQ(level->GetLightValue8(61), player->GetPositionZ() - 16.0f);
    EXPECT_EQ(level->GetLightValue0(61), 0.08f);
    // By day the same slot is switched off. The saved night flag and the lighting flag are then
    // put back for later tests.
    g_isNight = false;
    UpdatePlayer(*level, *player, false);
    EXPECT_FALSE(level->IsLightEnabled(61));
    g_isNight = night;
    g_lightingFlag = true;
}

TEST_F(PlayerUpdateTest, PositionCopiesFollowHimAliveOrDead) {
    // The copies are written as text with no trailing zeros, so 100.0 becomes "100". They are
    // still written once head health is 0.
    player->SetPosition(432.5f, -321.25f, 0.0f);
    UpdatePlayer(*level, *player, false);
    EXPECT_EQ(Var(*player, "position_x"), "432.5");
    EXPECT_EQ(Var(*player, "position_y"), "-321.25");
    SetGlobals({{"health_head", "0"}});
    player->SetPosition(100.0f, -200.0f, 0.0f);
    UpdatePlayer(*level, *player, false);
    EXPECT_EQ(Var(*player, "position_x"), "100");
    EXPECT_EQ(Var(*player, "position_y"), "-200");
}

// The death sequence by tick: dying at once, the message hidden, fading in
// from tick 1, out from tick 136, and the game over at tick 180.
TEST_F(PlayerUpdateTest, DeathSequenceByTick) {
    // A total health of 0 starts the sequence. Ticks count from 0, so the loop makes 181 updates,
    // which is why death_timer ends at "181".
    SetGlobals({{"health_total", "0"}, {"msg_death", "You have died"}});
    Show(kSetNormal, 0);
    for (int tick = 0; tick <= 180; ++tick) {
        UpdatePlayer(*level, *player, false);
        // On the very first update he is already dead and shows the dying set, and the message
        // starts fully transparent.
        if (tick == 0) {
            EXPECT_EQ(Global("state"), "dead");
            EXPECT_EQ(ShownSet(), kSetDying);
            EXPECT_EQ(SmallText().GetAlpha(), 0.0f);
        } else if (tick == 1 || tick == 135) {
            EXPECT_EQ(SmallText().GetAlphaTarget(), 1.0f) << tick;
            EXPECT_EQ(SmallText().GetAlphaStep(), 0.06f) << tick;
        } else if (tick == 136) {
            EXPECT_EQ(SmallText().GetAlphaTarget(), 0.0f);
            EXPECT_EQ(SmallText().GetAlphaStep(), 0.07f);
        }
        // endgame becomes "1" on tick 180 only, never before.
        EXPECT_EQ(Global("endgame") == "1", tick == 180) << tick;
        // The message is printed on every tick. Clear resets the count, so each tick is checked on
        // its own.
        EXPECT_GT(SmallText().GetPrintedCount(), 0) << tick;
        SmallText().Clear();
    }
    EXPECT_EQ(Var(*level, "death_timer"), "181");
}

TEST_F(PlayerUpdateTest, AGameOverWithHealthLeftShowsNoDying) {
    // gameover with health left still makes the state "dead", but the fight set stays on screen
    // rather than the dying set.
    SetGlobals({{"gameover", "1"}});
    Show(kSetFight, 0);
    UpdatePlayer(*level, *player, false);
    EXPECT_EQ(Global("state"), "dead");
    EXPECT_EQ(ShownSet(), kSetFight);
}

TEST_F(PlayerUpdateTest, ADeathCutsceneTakesThePlaceOfDeathOnce) {
    // death_cutscene stands in for death. Health goes from -4 to 1, head health stays at 5, the
    // level is handed the cutscene name, and the player's variable is emptied so the next death is
    // real.
    SetGlobals({{"health_total", "-4"}});
    player->GetVariable("death_cutscene")->SetString("x");
    UpdatePlayer(*level, *player, false);
    EXPECT_EQ(Global("health_total"), "1");
    EXPECT_EQ(Global("health_head"), "5");
    EXPECT_EQ(Var(*level, "startcutscene"), "x");
    EXPECT_EQ(Var(*player, "death_cutscene"), "");
    EXPECT_NE(Global("state"), "dead");
}

// Brought back during the sequence and killed again, he dies again from
// the sequence's first tick.
TEST_F(PlayerUpdateTest, DyingAgainStartsTheSequenceAfresh) {
    // Fifty ticks into the sequence he is revived for one update and then killed again. A
    // death_timer of "1" shows the timer restarted rather than going on from 50.
    SetGlobals({{"health_total", "0"}});
    for (int tick = 0; tick < 50; ++tick)
        UpdatePlayer(*level, *player, false);
    SetGlobals({{"health_total", "20"}, {"state", "normal"}});
    Show(kSetNormal, 0);
    UpdatePlayer(*level, *player, false);
    SetGlobals({{"health_total", "0"}});
    UpdatePlayer(*level, *player, false);
    EXPECT_EQ(Global("state"), "dead");
    EXPECT_EQ(ShownSet(), kSetDying);
    EXPECT_EQ(Var(*level, "death_timer"), "1");
}

// The level's own tick hands him to the frame update and the renderer
// update through the services the program installs.
TEST_F(PlayerUpdateTest, TheLevelsTickMovesHim) {
    Show(kSetNormal, 0);
    const float x = player->GetPositionX();
    Push(kActionMoveRight, true);
    // PollInput hands the pushed key to the engine's input, so level->Update drives him as a real
    // frame would. Walking right shows animation 4.
    engine->GetInput().PollInput();
    level->Update();
    EXPECT_GT(player->GetPositionX(), x);
    EXPECT_EQ(player->GetAnimation(), 4);
}
