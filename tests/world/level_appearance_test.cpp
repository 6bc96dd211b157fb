// Randomised appearance and revival at the spawn, on a small level built in
// the test.
#include "tests/world/level_fixture.h"

#include "core/maths/random.h"
#include "world/level/level_globals.h"

namespace {

// What one spawn left on an entity: its day and night show flags, read as strings, and whether it
// is visible.
struct Shown {
    std::string byDay, byNight;
    bool visible;
};

} // namespace

class AppearanceTest : public LevelTest {
protected:
    // Each test loads the level once; every Spawn repopulates that same level.
    AppearanceTest() { level = LoadLevel(); }
    // One spawn, then what the entity shows.
    Shown Spawn(const std::string& key) {
        level->SpawnPlayerAndPopulate();
        CEntity* const entity = level->FindEntity(key);
        return {Var(*entity, "light_showbyday"), Var(*entity, "light_showbynight"), entity->IsVisible()};
    }
    // Hour 22 counts as night in these tests, and hour 12 as day.
    void SetNight() { SetGlobals({{"time_hour", "22"}}); }
    CLevel* level = nullptr;
};

// The day roll only sets the day flag; at night the entity stays hidden even though the day flag
// is 1.
TEST_F(AppearanceTest, DayChanceAtNightOnlyMarksTheEntityForDay) {
    SetNight();
    AddEntity(*level, "obj_chest", {{"randomize", "day100"}});
    const Shown shown = Spawn("obj_chest");
    EXPECT_EQ(shown.byDay, "1");
    EXPECT_EQ(shown.byNight, "0");
    EXPECT_FALSE(shown.visible);
}

// The rule's word picks which flags roll, and its number is the chance in percent. A night rule
// sets its flag in daytime too, but the entity shows only when the hour matches the flag.
TEST_F(AppearanceTest, RulesDecideWhichHalfRolls) {
    const struct {
        const char* randomize;
        bool night;
        const char* byDay;
        const char* byNight;
        bool visible;
    } cases[] = {
        {"day100", false, "1", "0", true},  {"day0", false, "0", "0", false},
        {"night100", true, "0", "1", true}, {"night100", false, "0", "1", false},
        {"both100", true, "1", "1", true},  {"both0", false, "0", "0", false},
    };
    for (const auto& c : cases) {
        SetGlobals({{"time_hour", c.night ? "22" : "12"}});
        AddEntity(*level, "obj_x", {{"randomize", c.randomize}});
        const Shown shown = Spawn("obj_x");
        EXPECT_EQ(shown.byDay, c.byDay) << c.randomize;
        EXPECT_EQ(shown.byNight, c.byNight) << c.randomize;
        EXPECT_EQ(shown.visible, c.visible) << c.randomize << (c.night ? " at night" : " by day");
    }
}

// Over 1000 rolls at 30%, the expected count is 300 with a standard deviation of sqrt(1000 × 0.3 ×
// 0.7), about 14.5, so the 250 to 350 window is about 3.4 deviations either side.
TEST_F(AppearanceTest, ThirtyPercentComesInAboutThirtyTimesInAHundred) {
    int shown = 0;
    for (int i = 0; i < 1000; ++i) {
        AddEntity(*level, "obj_x", {{"randomize", "day30"}});
        shown += Spawn("obj_x").visible ? 1 : 0;
    }
    EXPECT_GT(shown, 250);
    EXPECT_LT(shown, 350);
}

// The dead character's rule does not revive it: even at both100 it stays hidden and gets no
// "revive" variable.
TEST_F(AppearanceTest, DeadCharacterRevivesOnlyWithRandomRevive) {
    AddEntity(*level, "npc_dead", {{"randomize", "both100"}, {"state", "dead"}, {"light_showbyday", "0"}});
    EXPECT_FALSE(Spawn("npc_dead").visible);
    EXPECT_EQ(level->FindEntity("npc_dead")->FindVariable("revive"), nullptr);

    // With random_revive set, the winning roll shows the character and sets revive to 1, and its
    // enable request is used up.
    AddEntity(*level, "npc_dead", {{"randomize", "both100"}, {"state", "dead"}, {"random_revive", "1"}});
    const Shown shown = Spawn("npc_dead");
    EXPECT_TRUE(shown.visible);
    EXPECT_EQ(Var(*level->FindEntity("npc_dead"), "revive"), "1");
    EXPECT_EQ(Var(*level->FindEntity("npc_dead"), "is_enabled"), "0"); // served

    // A living character's revive flag is reset to 0 at spawn.
    AddEntity(*level, "npc_alive", {{"randomize", "both100"}, {"revive", "1"}});
    EXPECT_TRUE(Spawn("npc_alive").visible);
    EXPECT_EQ(Var(*level->FindEntity("npc_alive"), "revive"), "0");
}

// The winner moves to the entity named by random_point, which in this level has its x at 600. A
// name matching no entity leaves the position where it was, at x 5.
TEST_F(AppearanceTest, WinnerMovesToItsRandomPoint) {
    AddEntity(*level, "obj_x", {{"randomize", "both100"}, {"random_point", "entry2"}});
    AddEntity(*level, "obj_y", {{"randomize", "both100"}, {"random_point", "nowhere"}})
        ->SetPosition(5, -5, 0);
    Spawn("obj_x");
    EXPECT_EQ(level->FindEntity("obj_x")->GetPositionX(), 600.0f);
    EXPECT_EQ(level->FindEntity("obj_y")->GetPositionX(), 5.0f);
}

// An unknown rule word is logged with the entity's key, and the flags stay as they were given.
TEST_F(AppearanceTest, MalformedRuleIsLoggedAndKeepsTheFlags) {
    AddEntity(*level, "obj_odd",
              {{"randomize", "often50"}, {"light_showbyday", "1"}, {"light_showbynight", "1"}});
    const Shown shown = Spawn("obj_odd");
    EXPECT_NE(host->log.find("Error: wrong syntax - randomize: obj_odd\n"), std::string::npos);
    EXPECT_EQ(shown.byDay, "1");
    EXPECT_TRUE(shown.visible);
}

// is_enabled shows the entity and sets its night flag too; is_disabled hides it and clears the day
// flag it had.
TEST_F(AppearanceTest, EnableAndDisableRequestsAreServed) {
    AddEntity(*level, "obj_on", {{"is_enabled", "1"}});
    AddEntity(*level, "obj_off", {{"is_disabled", "1"}, {"light_showbyday", "1"}});
    level->SpawnPlayerAndPopulate();
    EXPECT_TRUE(level->FindEntity("obj_on")->IsVisible());
    EXPECT_EQ(Var(*level->FindEntity("obj_on"), "light_showbynight"), "1");
    EXPECT_FALSE(level->FindEntity("obj_off")->IsVisible());
    EXPECT_EQ(Var(*level->FindEntity("obj_off"), "light_showbyday"), "0");
}

// When both requests are set, enabling wins: both flags end at 1, and both requests are cleared to
// 0.
TEST_F(AppearanceTest, BothRequestsAtOnceShowTheEntity) {
    AddEntity(*level, "obj_both", {{"is_enabled", "1"}, {"is_disabled", "1"}});
    level->SpawnPlayerAndPopulate();
    CEntity& both = *level->FindEntity("obj_both");
    EXPECT_TRUE(both.IsVisible());
    EXPECT_EQ(Var(both, "light_showbyday"), "1");
    EXPECT_EQ(Var(both, "light_showbynight"), "1");
    EXPECT_EQ(Var(both, "is_enabled"), "0");
    EXPECT_EQ(Var(both, "is_disabled"), "0");
}

// The g_levelBound globals outlive a level; a level with no areas must keep the bounds it was
// given, not these.
TEST_F(AppearanceTest, LevelWithoutAreasKeepsItsOwnBounds) {
    // What the last level left in the program-wide bounds.
    g_levelBoundX1 = 100;
    g_levelBoundX2 = 9000;
    g_levelBoundY1 = -9000;
    g_levelBoundY2 = -100;
    engine->AddProcess("game", new CLevel);
    auto* const bare = dynamic_cast<CLevel*>(engine->FindProcess("game"));
    SetGlobals({{"player_present", "0"}});
    bare->GetVariable("boundx1")->SetInt(0);
    bare->GetVariable("boundx2")->SetInt(1024);
    bare->GetVariable("boundy1")->SetInt(-768);
    bare->GetVariable("boundy2")->SetInt(0);
    bare->SpawnPlayerAndPopulate();
    EXPECT_EQ(Var(*bare, "boundx1"), "0");
    EXPECT_EQ(Var(*bare, "boundx2"), "1024");
    EXPECT_EQ(Var(*bare, "boundy1"), "-768");
    EXPECT_EQ(Var(*bare, "boundy2"), "0");
}

TEST_F(AppearanceTest, AreasMakeTheBoundsClampedToTheFirstQuarter) {
    // A second area reaching left of 0 and above 0 widens the bounds, which
    // are then clamped to x1 >= 0 and y2 <= 0.
    CEntity* const area = AddEntity(*level, "area2");
    area->SetRenderer("data/models/test_area.rs");
    area->SetScale(10, 10, 10);
    area->SetPosition(-100, 100, 0);
    // Only the left and top edges are clamped to 0; the right edge stays at 2048 and the bottom at
    // -2048.
    level->SpawnPlayerAndPopulate();
    EXPECT_EQ(Var(*level, "boundx1"), "0");
    EXPECT_EQ(Var(*level, "boundy2"), "0");
    EXPECT_EQ(Var(*level, "boundx2"), "2048");
    EXPECT_EQ(Var(*level, "boundy1"), "-2048");
}
