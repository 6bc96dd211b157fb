// The keyboard and the mouse in the player's free control: walking and
// stepping with their speeds and facings, the stance and weapon keys, the
// play area's edge, attacks on what lies under the cursor, drawing a bow,
// and clicks on characters.
#include "player/player_controls.h"

#include "player/player_actions.h"
#include "tests/player/player_fixture.h"
#include "world/level/level_services.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// The lambdas below capture nothing, so they record into this namespace-level vector, one line per
// call; every RecordedServices clears it when built, so each test reads only its own calls.
std::vector<std::string> g_calls;

// The characters' services the controls call, recorded.
class RecordedServices {
public:
    // Starts from the services in force and swaps the skill and character calls for recorders;
    // with attacking set, IsNpcAttacking also reports any non-null character as attacking, which
    // is what turns a backward step into a parry below.
    explicit RecordedServices(bool attacking) {
        g_calls.clear();
        CLevelServices services = LevelServices();
        services.StartSelfSkill = [](CLevel&, CEntity& caster, std::string_view skill, int level) {
            g_calls.push_back("skill " + Var(caster, "name") + " " + std::string(skill) + " " +
                              std::to_string(level));
        };
        services.InteractWithCharacter = [](CLevel&, CEntity&, CEntity& npc, int kind) {
            g_calls.push_back("interact " + Var(npc, "name") + " " + std::to_string(kind));
        };
        if (attacking)
            services.IsNpcAttacking = [](CLevel&, CEntity* npc) { return npc != nullptr; };
        // SetLevelServices returns the services it replaces, and the destructor puts them back, so
        // the recorders last only for the test's scope.
        previous_ = SetLevelServices(services);
    }
    ~RecordedServices() { SetLevelServices(previous_); }

private:
    // Text of a variable, here the name that goes into each recorded line, as in "skill player
    // ASTRAL 1".
    static std::string Var(CVariableTable& table, const char* name) {
        return table.GetVariable(name)->GetString();
    }
    CLevelServices previous_;
};

class ControlsTest : public PlayerControlTest {
protected:
    // Every test starts at speed factor 1 from the position read here, with the cursor 300 units
    // along +y, the way the forward key walks.
    ControlsTest() {
        player->GetVariable("speedfactor")->SetFloat(1.0f);
        SetGlobals({{"health_total", "30"}, {"health_head", "5"}});
        x = player->GetPositionX();
        y = player->GetPositionY();
        CursorAt(x, y + 300.0f);
    }
    // Held for one tick of control (no move yet): the target it sets.
    void HoldFor(std::initializer_list<int> actions) {
        // The keys stay down afterwards, and a test that goes on lets them go itself. Only
        // UpdatePlayer runs, not the entity's own update, so he never moves and each target is
        // measured from x and y.
        for (const int action : actions)
            Push(action, true);
        engine->GetInput().PollInput();
        UpdatePlayer(*level, *player, false);
    }
    float x = 0, y = 0;
};

} // namespace

TEST_F(ControlsTest, WalkingDiagonallyAtTheWalkingSpeed) {
    Show(kSetNormal, 0);
    HoldFor({kActionMoveForward, kActionMoveRight});
    // Forward and right together: the x step is the full planar speed 9 and the y step 7.2, four
    // fifths of it, and he turns toward that step, atan2(7.2, 9) less a quarter turn.
    EXPECT_EQ(player->GetTargetX(), x + 9.0f);
    EXPECT_EQ(player->GetTargetY(), y + 7.2f);
    EXPECT_EQ(player->GetPlanarSpeed(), 9.0f);
    EXPECT_EQ(player->GetAnimation(), 4);
    EXPECT_FLOAT_EQ(player->GetRotationTargetX(), WrapAngle(std::atan2(7.2f, 9.0f) - kPiF / 2.0f));
}

// Expected speeds: 9 at factor 1 with legs state 0, and 4.5 at factor 1 with legs state 1 under
// the 0.5 penalty; at factors 0.5 and 2, also with legs state 1, the cases expect 9 times the
// factor, 4.5 and 18.
TEST_F(ControlsTest, SpeedFactorAndLegs) {
    const struct {
        const char *factor, *legs;
        float speed;
    } cases[] = {{"1", "0", 9.0f}, {"0.5", "1", 4.5f}, {"1", "1", 4.5f}, {"2", "1", 18.0f}};
    Show(kSetNormal, 0);
    SetGlobals({{"part_legs_penalty", "0.5"}});
    // One press held through the loop; each pass polls and runs one control tick, so every case is
    // read afresh from the variables just set.
    Push(kActionMoveRight, true);
    for (const auto& c : cases) {
        player->GetVariable("speedfactor")->SetString(c.factor);
        SetGlobals({{"health_legsstate", c.legs}});
        engine->GetInput().PollInput();
        UpdatePlayer(*level, *player, false);
        EXPECT_EQ(player->GetPlanarSpeed(), c.speed) << c.factor << " " << c.legs;
    }
}

// With the cursor to the right, a step to the left is a step backward: the
// back toward the way he goes.
TEST_F(ControlsTest, SteppingAwayFromTheCursorStepsBackward) {
    // Fighting with legs state 1 under a 0.5 penalty, the step back expects a planar speed of 3
    // while its target lies 6 units off.
    SetGlobals({{"state", "fighting"}, {"health_legsstate", "1"}, {"part_legs_penalty", "0.5"}});
    Show(kSetFight, 0);
    CursorAt(x + 300.0f, y + 50.0f);
    HoldFor({kActionMoveLeft});
    EXPECT_EQ(player->GetTargetX(), x - 6.0f);
    EXPECT_EQ(player->GetPlanarSpeed(), 3.0f);
    EXPECT_EQ(player->GetAnimation(), 2);
    // π − 1.5π is −π/2, the same facing the forward step below expects, so stepping back or
    // forward he keeps one facing.
    EXPECT_FLOAT_EQ(player->GetRotationTargetX(), WrapAngle(kPiF - 1.5f * kPiF));

    Push(kActionMoveLeft, false);
    engine->GetInput().PollInput(); // held in the tick it is let go
    // The step just taken left animation 2 up; showing the fight stance at animation 0 again lets
    // the next step be judged as the first was.
    Show(kSetFight, 0);
    HoldFor({kActionMoveRight});
    EXPECT_EQ(player->GetTargetX(), x + 6.0f);
    EXPECT_EQ(player->GetAnimation(), 1); // forward
    EXPECT_FLOAT_EQ(player->GetRotationTargetX(), WrapAngle(-kPiF / 2.0f));
}

TEST_F(ControlsTest, AShieldParriesAStrikingFoeInsteadOfStepping) {
    // Any character under the cursor now counts as attacking, and npc_guard1 is the one named
    // there.
    RecordedServices services(true);
    SetGlobals({{"state", "fighting"}, {"sec_type", "shield_round"}});
    level->GetVariable("cursorentity")->SetString("npc_guard1");
    Show(kSetFight, 0);
    CursorAt(x + 300.0f, y + 50.0f);
    HoldFor({kActionMoveLeft});
    EXPECT_EQ(ShownSet(), kSetParry);
    // The parry takes the place of the step: the parry set is shown and the target stays on him.
    EXPECT_EQ(player->GetTargetX(), x);
}

TEST_F(ControlsTest, AfterABlockedBlowBackwardStepsOnlyCountTheLagDown) {
    SetGlobals({{"state", "fighting"}});
    // Each tick with the back key held takes one off the lag and leaves the target at x; the
    // eleventh tick, with the lag at 0, takes the usual 6-unit step back.
    player->GetVariable("parry_lag")->SetInt(10);
    Show(kSetFight, 0);
    CursorAt(x + 300.0f, y + 50.0f);
    Push(kActionMoveLeft, true);
    for (int tick = 0; tick < 10; ++tick) {
        engine->GetInput().PollInput();
        UpdatePlayer(*level, *player, false);
        EXPECT_EQ(player->GetTargetX(), x) << tick;
    }
    EXPECT_EQ(Var(*player, "parry_lag"), "0");
    engine->GetInput().PollInput();
    UpdatePlayer(*level, *player, false);
    EXPECT_EQ(player->GetTargetX(), x - 6.0f);
}

TEST_F(ControlsTest, ADrawnBowIsLoweredBeforeAnyStep) {
    SetGlobals({{"state", "bowaim"}});
    Show(kSetBow, 1);
    HoldFor({kActionMoveForward});
    // Animation 3 is also what the second button plays to lower a drawn bow in the last bow test;
    // the step waits, so the target y is unchanged.
    EXPECT_EQ(player->GetAnimation(), 3);
    EXPECT_EQ(player->GetTargetY(), y);
}

TEST_F(ControlsTest, SpaceChangesTheStanceOrEndsTheAstralForm) {
    RecordedServices services(false);
    Show(kSetNormal, 0);
    Press(kActionStateChange);
    // From normal, the key goes to fighting by itself, with no skill called.
    EXPECT_EQ(Global("state"), "fighting");
    EXPECT_TRUE(g_calls.empty());

    SetGlobals({{"state", "astral"}, {"state_detail", "stance"}});
    Show(kSetAstral, 0);
    Press(kActionStateChange);
    // In astral form the key calls the ASTRAL skill on the player at level 1 instead, and does not
    // itself change the state.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"skill player ASTRAL 1"}));
    EXPECT_EQ(Global("state"), "astral");
}

TEST_F(ControlsTest, TheWeaponKeySwitchesOnlyInAFightStance) {
    Show(kSetNormal, 0);
    HoldFor({kActionStance, kActionMoveRight});
    // The fixture already set weapon_active to 1, so this checks that the normal stance left it
    // unswitched.
    EXPECT_EQ(Global("weapon_active"), "1");
    EXPECT_EQ(player->GetTargetX(), x + 9.0f); // the walk goes on

    Push(kActionStance, false);
    Push(kActionMoveRight, false);
    // Both keys up and one full tick, so the press below comes as a fresh one.
    Tick();
    SetGlobals({{"state", "fighting"}, {"sec_type", "bow_long"}});
    Show(kSetFight, 0);
    Press(kActionStance);
    EXPECT_EQ(Global("weapon_active"), "2");
    EXPECT_EQ(Global("state_detail"), "switch_weapon");
}

TEST_F(ControlsTest, AWalkStopsShortOfTheAreasEdge) {
    // The flag is cleared for this test and set back to true at its end; the bounds make a play
    // area 0 to 2048 across and −2048 to 0 down.
    g_lightingFlag = false;
    g_levelBoundX1 = 0.0f;
    g_levelBoundX2 = 2048.0f;
    g_levelBoundY1 = -2048.0f;
    g_levelBoundY2 = 0.0f;
    Show(kSetNormal, 0);
    player->SetPosition(58.0f, -1000.0f, 0.0f);
    HoldFor({kActionMoveLeft});
    EXPECT_EQ(player->GetTargetX(), 58.0f); // 49 would be within 50 of the edge
    player->SetPosition(60.0f, -1000.0f, 0.0f);
    engine->GetInput().PollInput();
    UpdatePlayer(*level, *player, false);
    // From 60, a 9-unit step left reaches 51, outside the 50-unit margin, so it is taken.
    EXPECT_EQ(player->GetTargetX(), 51.0f);

    // The far edge's margin begins at 50 short of it, that point included,
    // as for every other walker.
    Push(kActionMoveLeft, false);
    // The left key is let go and polled first, so only the right key acts below.
    engine->GetInput().PollInput();
    player->SetPosition(1989.0f, -1000.0f, 0.0f);
    HoldFor({kActionMoveRight});
    EXPECT_EQ(player->GetTargetX(), 1989.0f); // 1998 lies on the margin
    player->SetPosition(1988.0f, -1000.0f, 0.0f);
    engine->GetInput().PollInput();
    UpdatePlayer(*level, *player, false);
    // 1988 + 9 = 1997, one short of 1998, where the margin begins.
    EXPECT_EQ(player->GetTargetX(), 1997.0f);
    g_lightingFlag = true;
}

TEST_F(ControlsTest, FightStanceAttacksHostilesAndStrikesCarryTheCharge) {
    SetGlobals({{"state", "fighting"},
                {"prim_attack1_type", "slash"},
                {"is_charged", "1"},
                {"charged_skill", "STRIKE"},
                {"charged_timer", "100"}});
    // Neutral now, but its original side is hostile, and that makes it a target.
    AddEntity(*level, "npc_charmed", {{"side", "neutral"}, {"original_side", "hostile"}});
    level->GetVariable("cursorentity")->SetString("npc_charmed");
    Show(kSetFight, 0);
    // A walk 50 units to the right is under way when the click comes; the attack ends it.
    player->MoveTo(x + 50.0f, y, 0.0f, 5.0f, 0.0f);
    HoldFor({kActionPrimaryClick});
    EXPECT_EQ(ShownSet(), kSetSlash);
    EXPECT_EQ(Global("strike_hit"), "1");
    EXPECT_EQ(player->GetTargetX(), x); // stopped
}

TEST_F(ControlsTest, NoAttackOnEmptyGroundOrAFriendButHeStops) {
    SetGlobals({{"state", "fighting"}, {"prim_attack1_type", "slash"}});
    AddEntity(*level, "npc_friend", {{"side", "ally"}});
    Show(kSetFight, 0);
    // No one there, a friend, and a name with no entity behind it: none starts an attack, yet each
    // still halts the walk begun by MoveTo.
    for (const char* under : {"", "npc_friend", "obj_gone"}) {
        level->GetVariable("cursorentity")->SetString(under);
        player->MoveTo(x + 50.0f, y, 0.0f, 5.0f, 0.0f);
        HoldFor({kActionPrimaryClick});
        EXPECT_EQ(ShownSet(), kSetFight) << under;
        EXPECT_EQ(player->GetTargetX(), x) << under;
    }
}

TEST_F(ControlsTest, AnAttackableObjectCanBeStruck) {
    SetGlobals({{"state", "fighting"}, {"prim_attack2_type", "thrust"}});
    // is_attackable lets an object be struck, and the second button uses the second attack type,
    // thrust.
    AddEntity(*level, "obj_barrel", {{"is_attackable", "1"}});
    level->GetVariable("cursorentity")->SetString("obj_barrel");
    Show(kSetFight, 0);
    HoldFor({kActionSecondaryClick});
    EXPECT_EQ(ShownSet(), kSetThrust);
}

TEST_F(ControlsTest, NoArrowsNoDrawAndTheSecondButtonLowersTheBow) {
    SetGlobals({{"state", "bowaim"}, {"equip_secondary", "longbow"}, {"item_weapon_ammo_longbow", "arrow"}});
    Show(kSetFight, 0);
    Press(kActionPrimaryClick);
    // The longbow's ammunition kind is named, yet the click must leave is_aiming empty and the
    // fight set shown.
    EXPECT_EQ(Global("is_aiming"), "");
    EXPECT_EQ(ShownSet(), kSetFight);

    Show(kSetBow, 1);
    Press(kActionSecondaryClick);
    EXPECT_EQ(player->GetAnimation(), 3);
}

TEST_F(ControlsTest, ClicksOnCharactersAndTheAstralFormsUseClick) {
    RecordedServices services(false);
    Show(kSetNormal, 0);
    level->GetVariable("cursorentity")->SetString("npc_guard1");
    SetGlobals({{"cursor_mode", "1"}});
    Press(kActionPrimaryClick);
    // With cursor_mode 1, the click on the guard calls InteractWithCharacter once, with kind 2.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"interact npc_guard1 2"}));
    // He turns to face it.
    const CEntity& guard = *level->FindEntity("npc_guard1");
    // The facing uses the same formula as walking: the angle to the guard less a quarter turn,
    // wrapped.
    EXPECT_FLOAT_EQ(player->GetRotationTargetX(),
                    WrapAngle(std::atan2(guard.GetPositionY() - y, guard.GetPositionX() - x) - kPiF / 2.0f));

    g_calls.clear();
    SetGlobals({{"state", "astral"}, {"cursor_mode", "0"}, {"astral_mod", "30"}, {"chakra_green", "5"}});
    Show(kSetAstral, 0);
    // One tick in the astral set before the click, which then calls the ASTRAL skill just as the
    // space key does in astral form.
    Tick();
    Press(kActionPrimaryClick);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"skill player ASTRAL 1"}));
}

// A click on a thing within reach while his last walking step plays (the
// key let go in the same tick) is acted on at once, not lost for want of
// standing at rest: he stops where the click found him and takes the thing.
TEST_F(ControlsTest, AClickWhileHisLastStepPlaysTakesTheThingUnderTheCursor) {
    Show(kSetNormal, 0);
    AddEntity(*level, "item_bell", {{"item_name", "bell"}})->SetPosition(x, y + 60.0f, 0.0f);
    level->GetVariable("cursorentity")->SetString("item_bell");
    Push(kActionMoveForward, true);
    // Full ticks this time, so he really moves, and after three his y has passed the start.
    Ticks(3);
    ASSERT_EQ(player->GetAnimation(), 4);
    const float stepX = player->GetPositionX();
    const float stepY = player->GetPositionY();
    ASSERT_GT(stepY, y);

    Push(kActionMoveForward, false);
    // The forward key goes up and the button down in one poll, while the walking animation still
    // plays.
    Push(kActionPrimaryClick, true);
    Tick();
    EXPECT_EQ(Global("cursor_item"), "bell");
    EXPECT_EQ(level->FindEntity("item_bell"), nullptr);
    EXPECT_EQ(player->GetPositionX(), stepX);
    EXPECT_EQ(player->GetPositionY(), stepY);
}

TEST_F(ControlsTest, ButtonsDoNothingOffTheView) {
    RecordedServices services(false);
    // The fixture sets this flag true; with it false the click lands off the view, and no
    // interaction is called.
    g_cursorOnGround = false;
    Show(kSetNormal, 0);
    level->GetVariable("cursorentity")->SetString("npc_guard1");
    Press(kActionPrimaryClick);
    EXPECT_TRUE(g_calls.empty());
}

// Until the chakra is paid for, the skill key only makes him say so.
TEST_F(ControlsTest, TheSkillKeyWithoutChakraStartsNothing) {
    RecordedServices services(false);
    SetGlobals({{"chakraselected_color", "red"},
                {"chakraselected_index", "0"},
                {"skill_type_red0", "nontarget"},
                {"skill_red0", "FOCUS"},
                {"skill_level_red0", "1"},
                {"skill_chakra_level1_red0", "5"},
                {"chakra_red", "4"}});
    Show(kSetNormal, 0);
    // FOCUS at level 1 costs 5 red chakra and only 4 is held, so nothing is called and is_casting
    // stays empty.
    Press(kActionKeyE);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(Global("is_casting"), "");
}
