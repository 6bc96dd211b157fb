// Scripted control: the action words, walking by an offset, turning,
// following, walking onto an entity, getting up, and the way around walls
// on the level's path grid, with its rule for planning again.
#include "player/script_control.h"

#include "core/maths/geometry.h"
#include "player/player_actions.h"
#include "player/renderer_sets.h"
#include "tests/player/player_fixture.h"
#include "world/paths/path_node.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using Values = std::vector<std::pair<const char*, const char*>>;

// Fixture for scripted control. It records the player's starting position in x and y before any
// tick, so each test checks targets and positions as offsets from that point.
class ScriptControlTest : public PlayerControlTest {
protected:
    ScriptControlTest() {
        SetGlobals({{"health_total", "30"}, {"health_head", "5"}});
        player->GetVariable("speedfactor")->SetFloat(1.0f);
        level->GetVariable("pauseplayer")->SetBool(true);
        x = player->GetPositionX();
        y = player->GetPositionY();
    }
    // Sets "script" to true first and then writes each pair as a string variable on the player.
    // Action words, offsets and entity names reach the control code only through these variables.
    void Command(Values values) {
        player->GetVariable("script")->SetBool(true);
        for (const auto& [name, value] : values)
            player->GetVariable(name)->SetString(value);
    }
    // Tests treat the player's "script" variable turning false as the end of scripted control.
    bool UnderScript() { return VariableIsTrue(*player, "script"); }
    // Ticks until scripted control ends; the number of ticks, or -1.
    int TicksUntilDone(int limit) {
        // The count starts at 1, so the result is the tick on which control ended. If control ends
        // during the third tick, this returns 3.
        for (int tick = 1; tick <= limit; ++tick) {
            Tick();
            if (!UnderScript())
                return tick;
        }
        // Reached only when control outlasts the limit. The EXPECT_GT(..., 0) checks then fail.
        return -1;
    }
    float x = 0, y = 0;
};

// One row of the action-word table. It holds what is shown before the word runs and what one run
// of the control step must leave behind.
struct WordCase {
    const char* word;
    // Globals written after "state" is reset to "normal". An empty list therefore runs the word in
    // the normal state.
    Values given;
    // The renderer set and animation shown before the word runs.
    int set, animation;
    // The renderer set and animation expected after a single call.
    int setAfter, animationAfter;
    bool cleared; // the word is gone after the tick
    bool keeps;   // scripted control goes on
};

// Prints the starting set as well as the word, because several rows share a word. For example,
// "normal" appears four times and "sit" twice.
void PrintTo(const WordCase& c, std::ostream* out) { *out << c.word << " in set " << c.set; }

// Rows with the same word differ only in state or starting pose. For example, "normal" while
// fighting keeps the slash set at animation 2 and holds control. From the fight set at animation 0
// it moves to animation 6, clears the word and ends control. "unheard" is expected to be cleared
// with nothing shown changed.
const WordCase kWords[] = {
    {"attack1", {{"state", "gunaim"}}, kSetFight, 0, kSetFight, 0, true, false},
    {"attack1",
     {{"state", "fighting"}, {"prim_attack1_type", "slash"}},
     kSetFight,
     0,
     kSetSlash,
     0,
     true,
     false},
    {"attack2", {{"state", "bowaim"}}, kSetBow, 1, kSetBow, 2, true, false},
    {"fighting", {{"state", "normal"}}, kSetNormal, 0, kSetNormal, 8, true, false},
    {"normal", {{"state", "bowaim"}}, kSetBow, 1, kSetBow, 3, false, true},
    {"normal", {{"state", "gunaim"}}, kSetGun, 2, kSetGun, 4, false, true},
    {"normal", {{"state", "fighting"}}, kSetSlash, 2, kSetSlash, 2, false, true},
    {"normal", {{"state", "fighting"}}, kSetFight, 0, kSetFight, 6, true, false},
    {"aim", {{"state", "bowaim"}}, kSetFight, 0, kSetBow, 0, true, false},
    {"aim", {{"state", "fighting"}}, kSetFight, 0, kSetFight, 0, true, false},
    {"aimdown", {{"state", "bowaim"}}, kSetBow, 1, kSetBow, 3, true, false},
    {"dead", {}, kSetNormal, 0, kSetDying, 0, true, false},
    {"sit", {}, kSetNormal, 0, kSetNormal, 10, false, true},
    {"sit", {}, kSetNormal, 11, kSetNormal, 11, true, false},
    {"cast", {}, kSetNormal, 0, kSetNormal, 0, true, false},
    {"unheard", {}, kSetNormal, 0, kSetNormal, 0, true, false},
};

class ActionWordTest : public ScriptControlTest, public ::testing::WithParamInterface<WordCase> {};

} // namespace

TEST_P(ActionWordTest, WordActsAndKeepsOrEndsControl) {
    const WordCase& c = GetParam();
    // Resets the state before applying the row's globals, so one row's state cannot leak into the
    // next.
    SetGlobals({{"state", "normal"}});
    for (const auto& [name, value] : c.given)
        Globals().GetVariable(name)->SetString(value);
    Show(c.set, c.animation);
    Command({{"next_state", c.word}});
    // A direct call instead of Tick, so exactly one step of the word is checked.
    RunPlayerScriptControl(*level, *player);
    EXPECT_EQ(ShownSet(), c.setAfter);
    EXPECT_EQ(player->GetAnimation(), c.animationAfter);
    // "cleared" is compared with whether next_state has been emptied, not with any particular
    // value.
    EXPECT_EQ(Var(*player, "next_state").empty(), c.cleared);
    EXPECT_EQ(UnderScript(), c.keeps);
}

INSTANTIATE_TEST_SUITE_P(Words, ActionWordTest, ::testing::ValuesIn(kWords));

// walk_x 100: sent on by what is left, facing +x, standing once less than
// 0.4 is left; control ends in that tick.
TEST_F(ScriptControlTest, WalkingByAnOffsetCountsItDown) {
    Show(kSetNormal, 0);
    Tick(); // the frame update's position copy
    // An offset of 100 along x and none along y.
    Command({{"walk_x", "100"}, {"walk_y", "0"}});
    Tick();
    EXPECT_EQ(player->GetTargetX(), x + 100.0f);
    // The speed the walk sets. It also explains the countdown checked two lines below.
    EXPECT_EQ(player->GetPlanarSpeed(), 9.0f);
    // 1.5π is the facing the walk sets for movement along +x.
    EXPECT_FLOAT_EQ(player->GetRotationTargetX(), 1.5f * kPiF);
    EXPECT_EQ(player->GetAnimation(), 4);
    Tick();
    // 100 − 9 = 91. The offset is counted down by one tick's speed while the target stays at x +
    // 100.
    EXPECT_NEAR(VariableFloat(*player, "walk_x"), 91.0f, 0.01f);
    EXPECT_NEAR(player->GetTargetX(), x + 100.0f, 0.01f);

    // 30 ticks leave room, since the remaining 91 units at 9 per tick take about ten ticks.
    EXPECT_GT(TicksUntilDone(30), 0);
    EXPECT_NEAR(player->GetPositionX(), x + 100.0f, 0.4f);
    EXPECT_EQ(player->GetAnimation(), 0);
    // The offset is written back as the string "0" when the walk ends.
    EXPECT_EQ(Var(*player, "walk_x"), "0");
}

TEST_F(ScriptControlTest, TurningToADirectionEndsControlAtOnce) {
    // Direction 2 gives a rotation target of π/2. The test also checks that control ends within
    // the same tick.
    Command({{"rotate_direction", "2"}});
    Tick();
    EXPECT_FALSE(UnderScript());
    EXPECT_FLOAT_EQ(player->GetRotationTargetX(), kPiF / 2.0f);
}

// A dodge facing just under a full turn steps along degree 359.
TEST_F(ScriptControlTest, DodgesTakeWholeDegreesOfTheFacing) {
    Show(kSetNormal, 0);
    // 2π − 0.001 rad is about 359.94°. Whole degrees give 359, not 0.
    player->SetRotation(2.0f * kPiF - 0.001f, 0.0f, 0.0f);
    Command({{"next_state", "dodgeright"}});
    RunPlayerScriptControl(*level, *player);
    // Exact equality, so the offset must be 32 times the same table entries, with no rounding of
    // its own.
    EXPECT_EQ(player->GetTargetX(), x + 32.0f * g_cosTable[359]);
    EXPECT_EQ(player->GetTargetY(), y + 32.0f * g_sinTable[359]);
    EXPECT_EQ(player->GetPlanarSpeed(), 4.0f);
    EXPECT_EQ(ShownSet(), kSetFight);
    EXPECT_EQ(player->GetAnimation(), 4);

    // Facing 0, a left dodge steps along degree 180. A right dodge facing just under 2π used
    // degree 359 itself.
    player->SetRotation(0.0f, 0.0f, 0.0f);
    Command({{"next_state", "dodgeleft"}});
    RunPlayerScriptControl(*level, *player);
    EXPECT_EQ(player->GetTargetX(), x + 32.0f * g_cosTable[180]);
}

// combo1: the first attack while the fight set shows, the combo once the
// slash set starts its animation 1.
TEST_F(ScriptControlTest, AComboWaitsForTheFirstBlowsSecondAnimation) {
    // Every set file is written alike except slash.rs below. The combo's timing therefore depends
    // on the slash set alone.
    for (const char* file :
         {"normal.rs", "fight.rs", "dying.rs", "thrust.rs", "bow.rs", "gun.rs", "parry.rs"})
        dir.Write(std::string("data/player/armor1/") + file, RendererText(24, {}, 2, true));
    dir.Write("data/player/armor1/slash.rs", RendererText(24, {{0, 1}}, 2, true));
    // Fighting with a slash primary attack, the same conditions under which the attack1 row in the
    // word table moves to the slash set.
    SetGlobals({{"equip_armortype", "1"},
                {"equip_armor", "leather"},
                {"item_armor_type_leather", "1"},
                {"state", "fighting"},
                {"prim_attack1_type", "slash"}});
    // Loaded only after the files are written and the globals are set.
    LoadPlayerRenderers(*level);
    Command({{"next_state", "combo1"}});
    Tick();
    // After one tick the slash set shows and control is still held, so the combo has not yet
    // finished.
    EXPECT_EQ(GlobalInt("renderer_index"), kSetSlash);
    EXPECT_TRUE(UnderScript());
    bool comboSeen = false;
    // Up to ten ticks, stopping as soon as control ends. The combo counts as seen if animation 2
    // shows on any of them.
    for (int tick = 0; tick < 10 && UnderScript(); ++tick) {
        Tick();
        comboSeen = comboSeen || player->GetAnimation() == 2;
    }
    EXPECT_TRUE(comboSeen);
    EXPECT_FALSE(UnderScript());
}

TEST_F(ScriptControlTest, GettingUpHoldsControlForTwentyEightTicks) {
    // Starts from normal-set animation 16. One tick moves it to 17, then control lasts 28 more
    // ticks.
    Show(kSetNormal, 16);
    player->SetCollisionGroup(5);
    Command({{"next_state", "normal"}});
    Tick();
    EXPECT_EQ(player->GetAnimation(), 17);
    EXPECT_EQ(TicksUntilDone(40), 28);
    // The collision group set to 5 above is expected back at 0 once control ends.
    EXPECT_EQ(player->GetCollisionGroup(), 0);
}

TEST_F(ScriptControlTest, FollowingStopsInReachOrOnAMarker) {
    // The marker stands 60 units ahead. The player ends within one unit of it.
    AddEntity(*level, "marker")->SetPosition(x + 60.0f, y, 0.0f);
    Show(kSetNormal, 0);
    Command({{"follow_entity", "marker"}});
    EXPECT_GT(TicksUntilDone(40), 0);
    EXPECT_NEAR(player->GetPositionX(), x + 60.0f, 1.0f);

    CEntity* const guard = AddEntity(*level, "npc_follow");
    // The follow target is given the renderer of the level's "dummy0" entity.
    guard->SetRenderer(level->FindEntity("dummy0")->GetRendererName());
    guard->SetPosition(x + 400.0f, y, 0.0f);
    Command({{"follow_entity", "npc_follow"}});
    EXPECT_GT(TicksUntilDone(80), 0);
    const float gap = guard->GetPositionX() - player->GetPositionX();
    // The follow ends with the player stopped 100 to 120 units short of the entity.
    EXPECT_LE(gap, 120.0f);
    EXPECT_GT(gap, 100.0f);
}

TEST_F(ScriptControlTest, WalkingToAnEntityPutsTheWeaponAwayFirst) {
    // 90 units below the start, straight along y.
    AddEntity(*level, "spot")->SetPosition(x, y - 90.0f, 0.0f);
    SetGlobals({{"state", "fighting"}});
    Show(kSetFight, 0);
    Command({{"walk_to", "spot"}});
    Tick();
    EXPECT_EQ(Global("state"), "normal"); // the stance change runs
    EXPECT_TRUE(UnderScript());
    // Shows the normal set by hand before the remaining ticks, so the walk goes on from the stance
    // that was just changed.
    Show(kSetNormal, 0);
    EXPECT_GT(TicksUntilDone(40), 0);
    // Exact equality: the walk ends on the entity's y, not merely near it.
    EXPECT_EQ(player->GetPositionY(), y - 90.0f);
    EXPECT_EQ(player->GetAnimation(), 0);
}

namespace {

// A level region drawn as text, one character per 40-unit cell from the
// level's top left: '#' a block of walls filling the cell, 'S' where the
// player stands, 'T' the goal.
class ScriptPathTest : public ScriptControlTest {
protected:
    // Places a block per '#' and records 'S' and 'T' as start and goal. It then starts the level,
    // puts the player on the start and shows the normal set.
    void Draw(const std::vector<std::string>& rows) {
        int blocks = 0;
        for (int cy = 0; cy < static_cast<int>(rows.size()); ++cy)
            for (int cx = 0; cx < static_cast<int>(rows[cy].size()); ++cx) {
                // Each cell centre is shifted by +400 in x and −400 in y from the grid's own
                // centres.
                const float px = path::CentreX(cx) + 400.0f, py = path::CentreY(cy) - 400.0f;
                if (rows[cy][cx] == '#') {
                    auto* const block = new CEntity(level);
                    block->SetRenderer("data/models/test_crate.rs");
                    block->SetScale(1.25f, 1.25f, 1.25f);
                    block->SetPosition(px, py, 0.0f);
                    // A running counter gives every block a distinct name: struc_block0,
                    // struc_block1 and so on.
                    level->AddEntity("struc_block" + std::to_string(blocks++), block);
                } else if (rows[cy][cx] == 'S') {
                    start = {px, py};
                } else if (rows[cy][cx] == 'T') {
                    goal = {px, py};
                }
            }
        level->StartLevel(); // the path grid sees the walls
        // The player is placed only after the level has started.
        player->SetPosition(start.first, start.second, 0.0f);
        Show(kSetNormal, 0);
    }
    // Value-initialised, so a map without 'S' or 'T' leaves that point at (0, 0).
    std::pair<float, float> start, goal;
};

} // namespace

TEST_F(ScriptPathTest, FollowingGoesAroundAWall) {
    // Walls fill column 4 in rows 1 to 3 between S (column 2) and T (column 7). The straight line
    // is blocked, while rows 0 and 4 stay open to walk around.
    Draw({"..........", "....#.....", "..S.#..T..", "....#.....", ".........."});
    AddEntity(*level, "marker")->SetPosition(goal.first, goal.second, 0.0f);
    Command({{"follow_entity", "marker"}});
    // 300 ticks allow for the detour and any replanning.
    EXPECT_GT(TicksUntilDone(300), 0);
    EXPECT_NEAR(player->GetPositionX(), goal.first, 1.0f);
    EXPECT_NEAR(player->GetPositionY(), goal.second, 1.0f);
}

// A goal no route reaches: planned at once twice, then no more while it
// stays put; he stands.
TEST_F(ScriptPathTest, TwoFailuresForAGoalThatStaysPutStopThePlanning) {
    // T in column 6 is walled in on all eight sides by the '#' cells in rows 1 to 3, columns 5 to
    // 7.
    Draw({".........", ".....###.", "..S..#T#.", ".....###."});
    const float gx = goal.first, gy = goal.second;
    // A failed plan returns false and raises the counter by one.
    EXPECT_FALSE(FollowPlayerWaypoints(*level, *player, gx, gy, 9.0f));
    EXPECT_EQ(Var(*player, "pathfailed_cnt"), "1");
    EXPECT_FALSE(FollowPlayerWaypoints(*level, *player, gx, gy, 9.0f));
    EXPECT_EQ(Var(*player, "pathfailed_cnt"), "2");
    // Shown walking, so the third call's result can be seen to stop him.
    Show(kSetNormal, 4);
    // The third call returns true without planning: the counter stays at 2 and the animation drops
    // to 0.
    EXPECT_TRUE(FollowPlayerWaypoints(*level, *player, gx, gy, 9.0f));
    EXPECT_EQ(Var(*player, "pathfailed_cnt"), "2");
    EXPECT_EQ(player->GetAnimation(), 0); // he stands
}
