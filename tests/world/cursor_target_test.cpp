// What the cursor shows over what lies under it: while walking, while
// fighting, while a skill is charged (after its first four ticks), during
// a cutscene and while an item is carried; and the carried item put down.
#include "tests/world/level_fixture.h"

#include "runtime/screens/cursor_process.h"
#include "world/level/level_globals.h"

#include <string>
#include <vector>

namespace {

// Fixture that enters a level and finds the cursor process; the tests drive UpdateCursorTarget,
// UpdateCursorItem and DropCursorItem on that level and read the mode and visibility back from the
// process.
class CursorTargetTest : public LevelTest {
protected:
    CursorTargetTest() {
        level = EnterLevel();
        cursor = dynamic_cast<CCursorProcess*>(engine->FindProcess("cursor"));
    }
    // The tests set g_cursorOnGround, and so does UpdateCursorItem; it is a global that outlives
    // the fixture, so each test leaves it false for the next.
    ~CursorTargetTest() override { g_cursorOnGround = false; }

    CLevel* level = nullptr;
    CCursorProcess* cursor = nullptr;
};

// Kept in the table itself (an initializer list would not outlive it).
using Values = std::vector<std::pair<const char*, const char*>>;

// One row of the mode table: globals and entity variables set before ticking, how many
// UpdateCursorTarget calls to make, and the mode expected after the last one.
struct SCursorCase {
    const char* name;
    Values globals;
    const char* under; // key of the entity under the cursor ("" for none)
    Values variables;
    // The cursor mode the process reports after the last tick.
    int expected;
    // Count of UpdateCursorTarget calls; the charge rows use 4 and 5 to show that a charge is
    // judged from its fifth tick.
    int ticks = 1;
    int before = 0;         // the mode shown before
    float groundX = 100.0f; // the ground point, right of the player
};

// A mode that no judged row in the table expects, so finding it after the ticks shows the mode was
// left as set in before.
constexpr int kPrior = 2;

// Each row starts from the same reset globals and one untimed update, then places the mouse,
// applies its globals, adds its entity under the cursor, sets the prior mode and ticks.
TEST_F(CursorTargetTest, TheModeFollowsWhatIsUnderTheCursorAndWhatThePlayerDoes) {
    const std::vector<SCursorCase> cases = {
        // Walking, cursor_mode 0 (act) or 1 (examine).
        {"nothing", {}, "", {}, 0},
        {"the player himself", {}, "player", {}, 0},
        {"a dead character to search", {}, "npc_x", {{"state", "dead"}}, 1},
        {"a dead character to examine", {{"cursor_mode", "1"}}, "npc_x", {{"state", "dead"}}, 5},
        {"a hostile character", {}, "npc_x", {{"side", "hostile"}}, 7},
        {"a friendly character to talk to", {}, "npc_x", {{"side", "neutral"}}, 4},
        {"another intent keeps the mode", {{"cursor_mode", "3"}}, "npc_x", {}, kPrior, 1, kPrior},
        {"a chest", {}, "obj_x", {{"is_chest", "1"}}, 1},
        {"a lever", {}, "obj_x", {{"is_interactive", "2"}}, 1},
        {"a plain object", {}, "obj_x", {{"examine_text", "A rock."}}, 0},
        {"an object to examine", {{"cursor_mode", "1"}}, "obj_x", {{"examine_cutscene", "look"}}, 5},
        {"an object with nothing to examine", {{"cursor_mode", "1"}}, "obj_x", {{"is_chest", "1"}}, 0},
        {"an item to take", {}, "item_x", {}, 1},
        {"an item to examine", {{"cursor_mode", "1"}}, "item_x", {}, 5},
        {"scenery", {}, "struc_x", {}, 0},
        // Fighting or aiming.
        {"fighting over nothing", {{"state", "fighting"}}, "", {}, 0, 1, kPrior},
        {"a hostile character to attack", {{"state", "fighting"}}, "npc_x", {{"side", "hostile"}}, 3},
        {"a charged blow", {{"state", "bowaim"}, {"is_charged", "1"}}, "npc_x", {{"side", "hostile"}}, 9},
        {"a calmed foe still shows the attack",
         {{"state", "fighting"}},
         "npc_x",
         {{"side", "neutral"}, {"original_side", "hostile"}},
         3},
        {"a friend cannot be attacked", {{"state", "fighting"}}, "npc_x", {{"side", "neutral"}}, 7},
        {"an attackable object", {{"state", "gunaim"}}, "obj_x", {{"is_attackable", "1"}}, 3},
        {"an object that cannot be hit", {{"state", "fighting"}}, "obj_x", {{"is_chest", "1"}}, 7},
        {"an item while fighting", {{"state", "fighting"}}, "item_x", {}, 7},
        // Charging a skill: judged from the fifth tick on.
        {"a target skill over a living character",
         {{"is_charging", "1"}, {"skill_type_red0", "targetted"}},
         "npc_x",
         {},
         6,
         5},
        {"the first four ticks keep the mode",
         {{"is_charging", "1"}, {"skill_type_red0", "targetted"}},
         "npc_x",
         {},
         kPrior,
         4,
         kPrior},
        {"a target skill over a dying character",
         {{"is_charging", "1"}, {"skill_type_red0", "targetted"}},
         "npc_x",
         {{"state", "dying"}},
         8,
         5},
        {"healing the player",
         {{"is_charging", "1"}, {"skill_type_red0", "targetted"}, {"skill_red0_name", "HEAL"}},
         "player",
         {},
         6,
         5},
        {"another target skill over the player",
         {{"is_charging", "1"}, {"skill_type_red0", "targetted"}, {"skill_red0_name", "BURN"}},
         "player",
         {},
         8,
         5},
        {"a target skill over nothing",
         {{"is_charging", "1"}, {"skill_type_red0", "targetted"}},
         "",
         {},
         8,
         5},
        {"a ground skill over free ground",
         {{"is_charging", "1"}, {"skill_type_red0", "target_ground"}},
         "",
         {},
         6,
         5},
        {"a ground skill outside the level",
         {{"is_charging", "1"}, {"skill_type_red0", "target_ground"}},
         "",
         {},
         8,
         5,
         0,
         -5000.0f},
        {"a ground skill over a character",
         {{"is_charging", "1"}, {"skill_type_red0", "target_ground"}},
         "npc_x",
         {},
         8,
         5},
        {"either skill over a foe",
         {{"is_charging", "1"}, {"skill_type_red0", "target_both"}},
         "npc_x",
         {{"side", "hostile"}},
         6,
         5},
        {"either skill over a friend",
         {{"is_charging", "1"}, {"skill_type_red0", "target_both"}},
         "npc_x",
         {{"side", "neutral"}},
         8,
         5},
        {"a self skill leaves the mode",
         {{"is_charging", "1"}, {"skill_type_red0", "self"}},
         "npc_x",
         {},
         kPrior,
         5,
         kPrior},
    };
    CEntity* const player = level->FindPlayer();
    ASSERT_NE(player, nullptr);
    player->SetRenderer("data/models/test_crate.rs"); // walls of his own
    // The ground point counts as on the ground for every row; only the row with groundX at -5000
    // puts it outside the level.
    g_cursorOnGround = true;
    for (const SCursorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset on every row so one row's state, charge or cursor_mode never carries into the
        // next; cursor_count 0 means nothing is carried.
        SetGlobals({{"cursor_mode", "0"},
                    {"state", "normal"},
                    {"is_charged", "0"},
                    {"is_charging", "0"},
                    {"cursor_count", "0"},
                    {"chakraselected_color", "red"},
                    {"chakraselected_index", "0"}});
        // The charge rows count their ticks from here: with 4 ticks the prior mode is kept, with 5
        // it is judged.
        level->UpdateCursorTarget(); // no charge under way
        // The mouse's world point lies groundX to the right of the player at his height, 100 by
        // default.
        g_mouseWorldX = player->GetPositionX() + c.groundX;
        g_mouseWorldY = player->GetPositionY();
        for (const auto& [name, value] : c.globals)
            Globals().GetVariable(name)->SetString(value);
        // An empty key leaves nothing under the cursor, and "player" names the level's own player,
        // so neither gets a new entity.
        if (*c.under && std::string(c.under) != "player") {
            CEntity* const under = AddEntity(*level, c.under);
            for (const auto& [name, value] : c.variables)
                under->GetVariable(name)->SetString(value);
        }
        // The level reads this name to know what lies under the cursor.
        level->GetVariable("cursorentity")->SetString(c.under);
        // Set before ticking so that rows expecting kPrior can tell a kept mode from a changed
        // one.
        cursor->SetCursorMode(c.before);
        for (int tick = 0; tick < c.ticks; ++tick)
            level->UpdateCursorTarget();
        EXPECT_EQ(cursor->GetCursorMode(), c.expected);
        // With no item carried the cursor is shown in every row.
        EXPECT_TRUE(cursor->FindEntity("cursor")->IsVisible());
        // Removed so the next row that adds the same key starts from a fresh entity with no
        // leftover variables.
        if (*c.under && std::string(c.under) != "player")
            level->RemoveEntity(c.under);
    }
}

// A carried stack (cursor_count 2) hides the cursor and leaves mode 4 as it was; once an entity
// keyed cutscene exists, the cursor shows again with mode 0.
TEST_F(CursorTargetTest, ACarriedItemHidesTheCursorAndACutsceneShowsItPlain) {
    g_cursorOnGround = true;
    AddEntity(*level, "npc_x", {{"side", "hostile"}});
    level->GetVariable("cursorentity")->SetString("npc_x");
    SetGlobals({{"cursor_count", "2"}, {"cursor_item", "gem"}});
    cursor->SetCursorMode(4);
    level->UpdateCursorTarget();
    EXPECT_FALSE(cursor->FindEntity("cursor")->IsVisible());
    EXPECT_EQ(cursor->GetCursorMode(), 4);
    level->UpdateCursorItem();
    EXPECT_FALSE(cursor->FindEntity("cursor")->IsVisible());

    // The presence of an entity under the key cutscene is what counts as a running cutscene here.
    AddEntity(*level, "cutscene");
    level->UpdateCursorTarget();
    EXPECT_TRUE(cursor->FindEntity("cursor")->IsVisible());
    EXPECT_EQ(cursor->GetCursorMode(), 0);
}

// Once the mouse falls outside the view, UpdateCursorItem clears the ground flag, yet mode 5 is
// kept and the cursor stays shown.
TEST_F(CursorTargetTest, OutsideTheViewTheGroundPointIsLostAndTheModeKept) {
    engine->GetInput().SetMousePosition(512, 384);
    level->UpdateCursorItem();
    EXPECT_TRUE(g_cursorOnGround);
    level->SetView(0.0f, 0.0f, 0.25f, 0.25f, 0.75f); // the mouse is now outside
    cursor->SetCursorMode(5);
    level->UpdateCursorItem();
    EXPECT_FALSE(g_cursorOnGround);
    EXPECT_EQ(cursor->GetCursorMode(), 5);
    EXPECT_TRUE(cursor->FindEntity("cursor")->IsVisible());
}

// The whole stack becomes one item entity: with skill_number 100 its key is item101, and it gets
// item_name gem and count 3, while cursor_count drops to 0.
TEST_F(CursorTargetTest, TheCarriedStackIsPutDownWhole) {
    SetGlobals({{"cursor_item", "gem"}, {"cursor_count", "3"}, {"skill_number", "100"}});
    level->DropCursorItem();
    EXPECT_EQ(Global("cursor_count"), "0");
    CEntity* const item = level->FindEntity("item101");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Var(*item, "item_name"), "gem");
    EXPECT_EQ(Var(*item, "count"), "3");
    // Nothing carried: nothing put down.
    level->DropCursorItem();
    EXPECT_EQ(level->FindEntity("item102"), nullptr);
}

} // namespace
