// Triggers: the cell a point lies in, what each kind of trigger does when
// the player's walls touch it, and what a running cutscene holds back.
#include "tests/world/level_fixture.h"
#include "tests/world/test_script_game.h"

#include "core/script/script_scopes.h"
#include "world/triggers/trigger_cells.h"

#include <string>

namespace {

// Triggers are written straight into the level's variables: each field is named through
// CTriggerRef (row, column, index), and each cell's count is held in NumTrigger_<row>_<column>.
// The player, given the test crate's walls, stands at (700, -100), which lies in cell row 0,
// column 1. Each test calls CheckTriggers with the player and reads the results from globals,
// level variables, host logs and each trigger's enabled flag.
class TriggersTest : public LevelTest {
protected:
    TriggersTest() {
        level = EnterLevel();
        player = level->FindPlayer();
        player->SetRenderer("data/models/test_crate.rs");
        player->SetPosition(700.0f, -100.0f, 0.0f);
    }
    // Trigger i of cell row 0, column 1, around (700, -100) unless given.
    void AddTrigger(int index, const char* type, const char* description, float x1 = 680.0f,
                    float y1 = -80.0f, float x2 = 720.0f, float y2 = -120.0f) {
        // The cell's count becomes index + 1, so triggers must be added in rising order of index
        // to stay counted.
        const CTriggerRef trigger{0, 1, index};
        level->GetVariable("NumTrigger_0_1")->SetInt(index + 1);
        level->GetVariable(trigger.Name("enabled"))->SetBool(true);
        level->GetVariable(trigger.Name("type"))->SetString(type);
        level->GetVariable(trigger.Name("description"))->SetString(description);
        level->GetVariable(trigger.Name("x1"))->SetFloat(x1);
        level->GetVariable(trigger.Name("y1"))->SetFloat(y1);
        level->GetVariable(trigger.Name("x2"))->SetFloat(x2);
        level->GetVariable(trigger.Name("y2"))->SetFloat(y2);
    }
    // Enabled reads the flag as text, "1" or "0".
    std::string Enabled(int index) { return Var(*level, CTriggerRef{0, 1, index}.Name("enabled").c_str()); }

    CLevel* level = nullptr;
    CEntity* player = nullptr;
};

} // namespace

// The cases fit cells 512 units wide, with rows counted down the y axis. For example, 1535 / 512 =
// 2.99 gives row 2, and -10 / 512 gives column 0 rather than -1. A positive y of 600 gives row -1.
TEST(TriggerCells, CellsCountDownwardAndTruncateTowardZero) {
    const struct {
        float x, y;
        int row, column;
    } cases[] = {
        {700, -100, 0, 1}, {-10, -100, 0, 0}, {511, -512, 1, 0}, {1024, -1535, 2, 2}, {10, 600, -1, 0}};
    for (const auto& c : cases) {
        const CTriggerCell cell = TriggerCellOf(c.x, c.y);
        EXPECT_EQ(cell.row, c.row) << c.x << "," << c.y;
        EXPECT_EQ(cell.column, c.column) << c.x << "," << c.y;
    }
    EXPECT_EQ(TriggerCountName(1, 3), "NumTrigger_1_3");
    EXPECT_EQ((CTriggerRef{1, 3, 2}.Name("enabled")), "trigger_1_3_2_enabled");
}

// wparam becomes spawnx, lparam becomes spawntime, and the description names the next level. The
// trigger stays enabled.
TEST_F(TriggersTest, ALevelChangeSetsTheNextLevelAndStaysEnabled) {
    AddTrigger(0, "changelevel", "cave");
    level->GetVariable("trigger_0_1_0_wparam")->SetInt(3);
    level->GetVariable("trigger_0_1_0_lparam")->SetInt(90);
    level->CheckTriggers(*player);
    EXPECT_EQ(Global("nextlevel"), "cave");
    EXPECT_EQ(Global("spawnx"), "3");
    EXPECT_EQ(Global("spawntime"), "90");
    EXPECT_EQ(Enabled(0), "1");
}

// Trigger 0 lies far from the player and is skipped. Trigger 1 acts and is disabled, which holds
// back trigger 2 until the next check.
TEST_F(TriggersTest, OnlyTheFirstOfOverlappingTriggersActsAndOnlyWhereTouched) {
    AddTrigger(0, "changelevel", "far", 900.0f, -300.0f, 950.0f, -350.0f);
    // Corners in the other order touch all the same.
    AddTrigger(1, "miniscript", "this.hit = 'one';", 720.0f, -120.0f, 680.0f, -80.0f);
    AddTrigger(2, "miniscript", "this.hit = 'two';");
    level->CheckTriggers(*player);
    EXPECT_EQ(Var(*level, "hit"), "one");
    EXPECT_EQ(Global("nextlevel"), "");
    EXPECT_EQ(Enabled(1), "0");
    EXPECT_EQ(Enabled(2), "1");
    level->CheckTriggers(*player);
    EXPECT_EQ(Var(*level, "hit"), "two");

    // A trigger of another cell is not looked at.
    level->GetVariable("NumTrigger_0_0")->SetInt(1);
    // This trigger spans the player's position but belongs to cell 0,0, while the player is in
    // cell 0,1.
    for (const auto& [name, value] : NamedValues{{"trigger_0_0_0_enabled", "1"},
                                                 {"trigger_0_0_0_type", "changelevel"},
                                                 {"trigger_0_0_0_description", "elsewhere"},
                                                 {"trigger_0_0_0_x1", "0"},
                                                 {"trigger_0_0_0_y1", "0"},
                                                 {"trigger_0_0_0_x2", "2000"},
                                                 {"trigger_0_0_0_y2", "-2000"}})
        level->GetVariable(name)->SetString(value);
    level->CheckTriggers(*player);
    EXPECT_EQ(Global("nextlevel"), "");
}

// The script is read from data/scripts/count.ai and runs on every check without disabling its
// trigger.
TEST_F(TriggersTest, AScriptTriggerRunsEveryTickButNotDuringACutscene) {
    dir.Write("data/scripts/count.ai", "\"this.count = this.count + 1;\"");
    AddTrigger(0, "startscript", "count");
    level->CheckTriggers(*player);
    level->CheckTriggers(*player);
    EXPECT_EQ(Var(*level, "count"), "2");
    EXPECT_EQ(Enabled(0), "1");

    // An entity keyed "cutscene" counts as a running cutscene. The script trigger stays enabled,
    // so the unchanged count shows that it was held back.
    AddEntity(*level, "cutscene");
    AddTrigger(1, "changelevel", "cave");
    level->GetVariable("trigger_0_1_0_enabled")->SetBool(true);
    level->CheckTriggers(*player);
    EXPECT_EQ(Var(*level, "count"), "2");
    // Level changes act all the same.
    EXPECT_EQ(Global("nextlevel"), "cave");
}

// The trigger asks for its cutscene by setting "startcutscene" and disables itself. While a
// cutscene runs, it neither asks nor disables.
TEST_F(TriggersTest, ACutsceneTriggerAsksForItsCutsceneOnce) {
    AddTrigger(0, "cutscene", "intro");
    level->CheckTriggers(*player);
    EXPECT_EQ(Var(*level, "startcutscene"), "intro");
    EXPECT_EQ(Enabled(0), "0");

    // While one runs, it waits enabled.
    AddTrigger(0, "cutscene", "second");
    level->GetVariable("startcutscene")->Clear();
    AddEntity(*level, "cutscene");
    level->CheckTriggers(*player);
    EXPECT_EQ(Var(*level, "startcutscene"), "");
    EXPECT_EQ(Enabled(0), "1");
}

TEST_F(TriggersTest, AMiniscriptMayRemoveTheEntityThatTouchedIt) {
    // The test script game supplies RemoveEntity for as long as this test runs.
    CTestScriptGame game(Globals(), *level);
    AddTrigger(0, "miniscript", "RemoveEntity('player'); this.done = 1;");
    // The script removes the very player being checked. It still runs on to set "done", and the
    // trigger is still disabled.
    level->CheckTriggers(*player);
    EXPECT_EQ(level->FindPlayer(), nullptr);
    EXPECT_EQ(Var(*level, "done"), "1");
    EXPECT_EQ(Enabled(0), "0");
}

// A path that climbs out of the data folder is not run, and the refusal is logged.
TEST_F(TriggersTest, ScriptsOutsideTheDataAreRefused) {
    AddTrigger(0, "startscript", "../../escape");
    level->CheckTriggers(*player);
    EXPECT_NE(host->log.find("Refused trigger script"), std::string::npos);
}
