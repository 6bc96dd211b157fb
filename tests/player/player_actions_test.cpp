// The player's actions: each request checked against his action state,
// answered, and carried out on his renderer set, animation, state
// variables and weapon gear.
#include "player/player_actions.h"

#include "tests/player/player_fixture.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace {

using Values = std::vector<std::pair<const char*, const char*>>;

// One row of the request table: the globals, set and animation in place before a request, the
// action code sent, and the answer, globals, set, animation and weapon gear the test then checks.
struct ActionCase {
    const char* what;
    Values given; // globals besides state "normal", detail "stance", weapon 1
    // set and animation are passed to Show before the request; code is the action handed to
    // SetPlayerAction.
    int set, animation, code;
    // The value SetPlayerAction must return. False does not mean nothing happened: the dodge from
    // the normal set answers false yet still moves to kSetFight at animation 3 and writes
    // state_detail "back_tonormal".
    bool answer;
    // Only the globals named here are checked afterwards, so any other global may change without
    // failing the row.
    Values expected;
    // setAfter is checked twice, against the set the fixture shows and against the renderer_index
    // global, so the two must agree after every request.
    int setAfter, animationAfter;
    const char* gearHolder; // the holder whose renderer the weapon gear shows; null: no gear
};

// Rows are in field order: name, given globals, set, animation, code, answer, expected globals,
// set after, animation after, gear holder. Rows with an empty expected list, such as the bow fire
// ones, check only the answer, set, animation and gear.
const ActionCase kCases[] = {
    {"stance to fighting",
     {},
     kSetNormal,
     0,
     kPlayerChangeStance,
     true,
     {{"state", "fighting"}, {"state_detail", "change_stance"}},
     kSetNormal,
     8,
     "dummyprimary"},
    {"stance to the bow",
     {{"weapon_active", "2"}, {"sec_type", "bow_long"}},
     kSetNormal,
     0,
     kPlayerChangeStance,
     true,
     {{"state", "bowaim"}, {"state_detail", "change_stance"}},
     kSetNormal,
     19,
     nullptr},
    {"stance to the gun",
     {{"weapon_active", "2"}, {"sec_type", "pistol"}},
     kSetNormal,
     0,
     kPlayerChangeStance,
     true,
     {{"state", "gunaim"}, {"state_detail", "change_stance"}},
     kSetNormal,
     8,
     "dummysecondary"},
    {"stance back from fighting",
     {{"state", "fighting"}},
     kSetFight,
     0,
     kPlayerChangeStance,
     true,
     {{"state", "normal"}, {"last_state", "fighting"}, {"state_detail", "change_stance"}},
     kSetFight,
     6,
     nullptr},
    {"bow put away from the fight set",
     {{"state", "bowaim"}},
     kSetFight,
     0,
     kPlayerChangeStance,
     true,
     {{"state", "normal"}, {"last_state", "bowaim"}, {"state_detail", "stance"}},
     kSetNormal,
     7,
     nullptr},
    {"no stance in astral form",
     {{"state", "astral"}},
     kSetAstral,
     0,
     kPlayerChangeStance,
     false,
     {{"state", "astral"}, {"state_detail", "stance"}},
     kSetAstral,
     0,
     nullptr},
    {"attack needs the fight set",
     {{"state", "fighting"}},
     kSetNormal,
     0,
     kPlayerAttack1,
     false,
     {{"state_detail", "stance"}},
     kSetNormal,
     0,
     nullptr},
    {"thrust",
     {{"state", "fighting"}, {"prim_attack1_type", "thrust"}},
     kSetFight,
     0,
     kPlayerAttack1,
     true,
     {{"state_detail", "attack"}},
     kSetThrust,
     0,
     nullptr},
    {"second attack with the secondary",
     {{"state", "gunaim"}, {"weapon_active", "2"}, {"sec_attack2_type", "shoot"}},
     kSetFight,
     0,
     kPlayerAttack2,
     true,
     {{"state_detail", "attack"}},
     kSetGun,
     0,
     nullptr},
    {"no switch with a shield",
     {{"state", "fighting"}, {"sec_type", "shield_round"}},
     kSetFight,
     0,
     kPlayerSwitchWeapon,
     false,
     {{"state_detail", "stance"}},
     kSetFight,
     0,
     nullptr},
    {"switch from sword to bow",
     {{"state", "fighting"}, {"sec_type", "bow_long"}},
     kSetFight,
     0,
     kPlayerSwitchWeapon,
     true,
     {{"state_detail", "switch_weapon"}},
     kSetFight,
     6,
     nullptr},
    {"dodge from the normal set",
     {},
     kSetNormal,
     0,
     kPlayerDodgeLeft,
     false,
     {{"state", "normal"}, {"state_detail", "back_tonormal"}},
     kSetFight,
     3,
     nullptr},
    {"dodge in the bow stance",
     {{"state", "bowaim"}, {"weapon_active", "1"}},
     kSetFight,
     0,
     kPlayerDodgeRight,
     false,
     {{"weapon_active", "2"}, {"state_detail", "stance"}},
     kSetFight,
     4,
     nullptr},
    {"no dodge in astral form",
     {{"state", "astral"}},
     kSetAstral,
     0,
     kPlayerDodgeLeft,
     false,
     {{"state", "astral"}},
     kSetAstral,
     0,
     nullptr},
    {"a flinch reaches the astral form",
     {{"state", "astral"}},
     kSetAstral,
     0,
     kPlayerFlinch,
     false,
     {{"state_detail", "stance"}},
     kSetFight,
     5,
     nullptr},
    {"back to normal",
     {{"state_detail", "back_tonormal"}},
     kSetFight,
     0,
     kPlayerBackToNormal,
     false,
     {{"state_detail", "stance"}},
     kSetNormal,
     5,
     nullptr},
    {"fight idle ends a step",
     {{"state", "fighting"}},
     kSetFight,
     2,
     kPlayerFightIdle,
     true,
     {},
     kSetFight,
     0,
     nullptr},
    {"bow fire needs the bow set",
     {{"state", "bowaim"}},
     kSetFight,
     1,
     kPlayerBowFire,
     false,
     {},
     kSetFight,
     1,
     nullptr},
    {"bow fire", {{"state", "bowaim"}}, kSetBow, 1, kPlayerBowFire, true, {}, kSetBow, 2, nullptr},
    {"gun lowered", {{"state", "gunaim"}}, kSetGun, 2, kPlayerGunLower, true, {}, kSetGun, 4, nullptr},
    {"parry", {{"state", "fighting"}}, kSetFight, 0, kPlayerParry, false, {}, kSetParry, 0, nullptr},
    {"sit without shield", {}, kSetNormal, 0, kPlayerSit, false, {}, kSetNormal, 10, nullptr},
    {"seated", {}, kSetNormal, 11, kPlayerSit, true, {}, kSetNormal, 11, nullptr},
    {"leave astral form",
     {{"state", "astral"}},
     kSetAstral,
     0,
     kPlayerLeaveAstral,
     true,
     {{"state", "normal"}, {"state_detail", "stance"}},
     kSetNormal,
     0,
     nullptr},
};

// GoogleTest finds this overload by argument lookup and prints only the row's name when a row
// fails, rather than the struct's raw bytes.
void PrintTo(const ActionCase& c, std::ostream* out) { *out << c.what; }

// Joins the player fixture with GoogleTest's parameter interface, so each table row runs as its
// own test on its own fixture.
class PlayerActionTest : public PlayerTest, public ::testing::WithParamInterface<ActionCase> {};

} // namespace

TEST_P(PlayerActionTest, RequestEndsWhereTheTableSays) {
    const ActionCase& c = GetParam();
    // Every row starts from the same base of state "normal", detail "stance" and weapon 1, which
    // the row's given values then overwrite one by one.
    SetGlobals({{"state", "normal"}, {"state_detail", "stance"}, {"weapon_active", "1"}});
    for (const auto& [name, value] : c.given)
        Globals().GetVariable(name)->SetString(value);
    // The set and animation are shown only after the globals are in place.
    Show(c.set, c.animation);

    EXPECT_EQ(SetPlayerAction(*level, c.code), c.answer);
    for (const auto& [name, value] : c.expected)
        EXPECT_EQ(Global(name), value) << name;
    EXPECT_EQ(ShownSet(), c.setAfter);
    EXPECT_EQ(GlobalInt("renderer_index"), c.setAfter);
    EXPECT_EQ(player->GetAnimation(), c.animationAfter);
    // The gear is looked up by its fixed key, not through weapon_entity, so a gear made under any
    // other name counts as absent.
    CEntity* const gear = level->FindEntity(kWeaponGearKey);
    if (c.gearHolder) {
        // ASSERT ends the row here, so a missing gear is never dereferenced below.
        ASSERT_NE(gear, nullptr);
        EXPECT_EQ(Global("weapon_entity"), "gearWeapon");
        // The gear must carry the same renderer as the named holder, e.g. "dummyprimary" after the
        // sword stance and "dummysecondary" after the gun stance.
        EXPECT_EQ(gear->GetRendererName(), level->FindEntity(c.gearHolder)->GetRendererName());
        EXPECT_TRUE(VariableIsTrue(*gear, "light_showbynight"));
    } else {
        // Rows with a null holder, the bow stance among them, require that no gear entity exists
        // at all.
        EXPECT_EQ(gear, nullptr);
    }
}

// Each test is named after its row's text with everything but letters and digits dropped, so
// "stance to fighting" becomes "stancetofighting"; two rows differing only in spaces or
// punctuation would get the same name.
INSTANTIATE_TEST_SUITE_P(Table, PlayerActionTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ActionCase>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

TEST_F(PlayerTest, ReservedAndUnknownCodesChangeNothing) {
    // The player is put in a fighting pose first, so any change a refused code made would show in
    // the set, animation or state.
    Show(kSetFight, 2);
    SetGlobals({{"state", "fighting"}});
    // Each listed code, including the negative and the far out-of-range ones, must be refused and
    // leave kSetFight, animation 2 and state "fighting" as they were.
    for (const int code : {0, 12, 24, 25, 31, 37, -1, 1000}) {
        EXPECT_FALSE(SetPlayerAction(*level, code)) << code;
        EXPECT_EQ(ShownSet(), kSetFight) << code;
        EXPECT_EQ(player->GetAnimation(), 2) << code;
        EXPECT_EQ(Global("state"), "fighting") << code;
    }
}

TEST_F(PlayerTest, WalkAnswersOnlyTheCallThatStartedIt) {
    Show(kSetNormal, 0);
    // The first walk request is answered true and starts animation 4.
    EXPECT_TRUE(SetPlayerAction(*level, kPlayerWalk));
    EXPECT_EQ(player->GetAnimation(), 4);
    // Two updates move the walk off its first frame, so a restart by the second request would show
    // as a changed frame.
    player->Update(false);
    player->Update(false);
    const int frame = player->GetFrame();
    // A repeated walk request while already walking is answered false and keeps the frame.
    EXPECT_FALSE(SetPlayerAction(*level, kPlayerWalk));
    EXPECT_EQ(player->GetFrame(), frame); // not restarted
    EXPECT_TRUE(SetPlayerAction(*level, kPlayerStand));
    EXPECT_EQ(player->GetAnimation(), 0);
}

TEST_F(PlayerTest, DyingTwiceStartsTheDyingSetOnce) {
    Show(kSetFight, 3);
    // The first death request answers false yet already switches to kSetDying.
    EXPECT_FALSE(SetPlayerAction(*level, kPlayerDie));
    EXPECT_EQ(ShownSet(), kSetDying);
    player->Update(false);
    player->Update(false);
    // After two updates the dying animation has reached frame 1.
    EXPECT_EQ(player->GetFrame(), 1);
    // The second request is answered true and leaves the frame at 1, so the dying animation is not
    // begun again.
    EXPECT_TRUE(SetPlayerAction(*level, kPlayerDie));
    EXPECT_EQ(player->GetFrame(), 1);
}

TEST_F(PlayerTest, ComboLungesTwentyFiveUnitsTowardTheCursor) {
    // The combo starts from kSetSlash at animation 1; from kSetFight it is refused, as the end of
    // the test checks.
    Show(kSetSlash, 1);
    const float x = player->GetPositionX(), y = player->GetPositionY();
    // A cursor 300 units to the right gives a lunge of only 25 units along the same line: target x
    // + 25 with y unchanged, at planar speed 5.
    g_mouseWorldX = x + 300.0f;
    g_mouseWorldY = y;
    EXPECT_TRUE(SetPlayerAction(*level, kPlayerCombo));
    EXPECT_EQ(player->GetAnimation(), 2);
    EXPECT_EQ(player->GetTargetX(), x + 25.0f);
    EXPECT_EQ(player->GetTargetY(), y);
    EXPECT_EQ(player->GetPlanarSpeed(), 5.0f);

    // Straight below: 270 degrees; a cursor on the player himself: 0 degrees.
    g_mouseWorldX = x;
    g_mouseWorldY = y - 300.0f;
    SetPlayerAction(*level, kPlayerCombo);
    // EXPECT_NEAR because a target straight below comes out of a float calculation that need not
    // land exactly on y - 25.
    EXPECT_NEAR(player->GetTargetY(), y - 25.0f, 0.01f);
    g_mouseWorldY = y;
    // With the cursor on the player the direction comes out as 0 degrees, the same target as a
    // cursor straight to the right.
    SetPlayerAction(*level, kPlayerCombo);
    EXPECT_EQ(player->GetTargetX(), x + 25.0f);
    // The cursor globals are reset so they do not carry into later tests.
    g_mouseWorldX = g_mouseWorldY = 0.0f;

    Show(kSetFight, 0);
    // Outside kSetSlash the combo is refused.
    EXPECT_FALSE(SetPlayerAction(*level, kPlayerCombo));
}

TEST_F(PlayerTest, MissingSetHolderKeepsTheRendererButNotTheVariables) {
    Show(kSetFight, 0);
    // With dummy5 gone the bow draw finds no holder for its set: the shown set stays kSetFight
    // while renderer_index is still written as kSetBow.
    level->RemoveEntity("dummy5");
    SetPlayerAction(*level, kPlayerBowDraw);
    EXPECT_EQ(ShownSet(), kSetFight);
    EXPECT_EQ(GlobalInt("renderer_index"), kSetBow);
}

TEST_F(PlayerTest, AstralFormPutsTheGearAwayAndBringsTheWornGearBack) {
    // Boots a script made under a key of its own are gear like any other;
    // the player himself is never put away as gear.
    SetGlobals(
        {{"helm_entity", "gearHelm"}, {"boot_entity", "bootsOfSpeed"}, {"secondary_entity", "player"}});
    // The stance change to fighting makes the weapon gear "gearWeapon", which entering astral form
    // must then remove.
    SetPlayerAction(*level, kPlayerChangeStance);
    ASSERT_EQ(Global("state"), "fighting");
    ASSERT_NE(level->FindEntity("gearWeapon"), nullptr);
    // The helm and boots exist only from here, after the stance change, and start out visible.
    AddEntity(*level, "gearHelm");
    AddEntity(*level, "bootsOfSpeed");

    // Entering astral form deletes the weapon gear and clears weapon_entity, but only hides the
    // helm and boots, and leaves the player shown.
    EXPECT_TRUE(SetPlayerAction(*level, kPlayerEnterAstral));
    EXPECT_EQ(level->FindEntity("gearWeapon"), nullptr);
    EXPECT_EQ(Global("weapon_entity"), "");
    EXPECT_FALSE(level->FindEntity("gearHelm")->IsVisible());
    EXPECT_FALSE(level->FindEntity("bootsOfSpeed")->IsVisible());
    EXPECT_TRUE(player->IsVisible());
    EXPECT_EQ(ShownSet(), kSetAstral);

    // Leaving shows the hidden gear again; the deleted weapon gear stays gone.
    EXPECT_TRUE(SetPlayerAction(*level, kPlayerLeaveAstral));
    EXPECT_TRUE(level->FindEntity("gearHelm")->IsVisible());
    EXPECT_TRUE(level->FindEntity("bootsOfSpeed")->IsVisible());
    EXPECT_EQ(level->FindEntity("gearWeapon"), nullptr); // not made again
}

TEST_F(PlayerTest, ANewStanceReplacesAWeaponGearLeftUnderItsPlaceName) {
    SetPlayerAction(*level, kPlayerChangeStance);
    // The gear is renamed to a place name a previous stance could have left behind, and
    // weapon_entity is pointed at it.
    level->RenameEntity("gearWeapon", "plGear4");
    SetGlobals({{"weapon_entity", "plGear4"}, {"state", "normal"}});
    // The next stance change from normal removes the entity under that name and makes a fresh
    // "gearWeapon".
    SetPlayerAction(*level, kPlayerChangeStance);
    EXPECT_EQ(level->FindEntity("plGear4"), nullptr);
    EXPECT_NE(level->FindEntity("gearWeapon"), nullptr);
}

// With no climb height the climb goes 200 units up: turned to the wall,
// moved 210 units with the walls off on the climbing set, and set down at
// the goal, height -1, on the normal set.
TEST_F(PlayerTest, ClimbTurnsMovesAndSetsHimDownAtTheTop) {
    Show(kSetNormal, 4);
    const float x = player->GetPositionX(), y = player->GetPositionY();
    // Started while walking at animation 4, the first climb request only stops the walk and
    // answers false.
    EXPECT_FALSE(SetPlayerAction(*level, kPlayerClimb)); // stops walking first
    EXPECT_EQ(player->GetAnimation(), 0);
    EXPECT_EQ(Var(*level, "hide_flag"), "");

    bool done = false;
    bool sawClimbingSet = false;
    // One request and one update per tick drive the climb; the 200-tick bound keeps a climb that
    // never reports done from looping forever, and ASSERT_TRUE(done) then fails.
    for (int tick = 0; tick < 200 && !done; ++tick) {
        done = SetPlayerAction(*level, kPlayerClimb);
        // The climbing set is recognised by renderer_index; on those ticks the walls are off, the
        // target is 210 units up and the speed is 7.
        if (GlobalInt("renderer_index") == kSetClimb) {
            sawClimbingSet = true;
            EXPECT_TRUE(player->AreWallsDisabled());
            EXPECT_EQ(player->GetTargetY(), y + 210.0f);
            EXPECT_EQ(player->GetPlanarSpeed(), 7.0f);
        }
        player->Update(false);
    }
    ASSERT_TRUE(done);
    EXPECT_TRUE(sawClimbingSet);
    // The player ends at the goal 200 units up, short of the 210-unit move target, with x
    // unchanged.
    EXPECT_EQ(player->GetPositionX(), x);
    EXPECT_EQ(player->GetPositionY(), y + 200.0f);
    EXPECT_EQ(player->GetPositionZ(), -1.0f);
    // Compared with a tolerance because the turn leaves a float angle of about 1.75 pi.
    EXPECT_NEAR(player->GetRotationX(), 1.75f * std::numbers::pi_v<float>, 0.01f);
    EXPECT_EQ(ShownSet(), kSetNormal);
    EXPECT_EQ(GlobalInt("renderer_index"), kSetNormal);
    EXPECT_FALSE(player->AreWallsDisabled());
    EXPECT_FALSE(Var(*level, "hide_flag") == "1");
}
