// The built-ins for entities, casting, fights and level control, and the
// area bounds walkers are kept in.
#include "tests/world/builtin_fixture.h"

#include "core/variables/numbers.h"
#include "world/level/area_bounds.h"
#include "world/level/level_globals.h"

#include <string>

namespace {

std::string Name(CEntity& entity) { return entity.GetVariable("name")->GetString(); }

class Entities : public BuiltinTest {
protected:
    Entities() {
        foe = AddEntity(*level, "npcfoe", {{"side", "enemy"}});
        // The ally stands 3 and 4 units off the foe in the plane and 100 above it: GetDistance
        // must give sqrt(9 + 16) = 5, which shows heights are left out.
        ally = AddEntity(*level, "npcally", {{"side", "ally"}});
        foe->SetPosition(0.0f, 0.0f, 0.0f);
        ally->SetPosition(3.0f, 4.0f, 100.0f);
        // A copy of the installed services with only the skill entries replaced, so every other
        // service keeps working as before.
        CLevelServices services = LevelServices();
        services.StartMoveSkill = [](CLevel&, CEntity& caster, std::string_view skill, int skillLevel,
                                     float x, float y) {
            RecordCall("StartMoveSkill " + Name(caster) + " " + std::string(skill) + " " +
                       std::to_string(skillLevel) + " " + FormatFloat(x) + " " + FormatFloat(y));
        };
        services.StartTargetSkill = [](CLevel&, CEntity& caster, CEntity& target, std::string_view skill,
                                       int skillLevel) {
            RecordCall("StartTargetSkill " + Name(caster) + " " + Name(target) + " " + std::string(skill) +
                       " " + std::to_string(skillLevel));
        };
        services.StartSelfSkill = [](CLevel&, CEntity& caster, std::string_view skill, int skillLevel) {
            RecordCall("StartSelfSkill " + Name(caster) + " " + std::string(skill) + " " +
                       std::to_string(skillLevel));
        };
        services.ChargeFightSkill = [](CLevel&, CEntity& caster, std::string_view skill, int skillLevel) {
            RecordCall("ChargeFightSkill " + Name(caster) + " " + std::string(skill) + " " +
                       std::to_string(skillLevel));
        };
        previous_ = SetLevelServices(services);
    }
    ~Entities() override { SetLevelServices(previous_); }

    // Runs script text on the level under the name "test"; true only when the script ran to its
    // end.
    bool Run(const std::string& script) { return level->RunScriptText("test", script); }

    CEntity* foe = nullptr;
    CEntity* ally = nullptr;

private:
    CLevelServices previous_;
};

// TeleportTo takes an entity or three coordinates, sets position and walk target alike, and so
// stops any walk.
TEST_F(Entities, AnEntityIsPlacedOnAnotherOrOnAPointAndStops) {
    ASSERT_TRUE(Run("globals.d = GetDistance('npcfoe', 'npcally');"));
    EXPECT_EQ(Global("d"), "5"); // heights do not count

    // A walk toward (500, 500) is under way, so teleporting the foe onto itself must both keep it
    // at the origin and clear that target.
    foe->MoveTo(500.0f, 500.0f, 0.0f, 4.0f, 0.0f);
    ASSERT_TRUE(Run("TeleportTo('npcfoe', 'npcfoe');"));
    EXPECT_EQ(foe->GetPositionX(), 0.0f);
    EXPECT_EQ(foe->GetTargetX(), 0.0f);
    EXPECT_EQ(foe->GetTargetY(), 0.0f);

    ASSERT_TRUE(Run("TeleportTo('npcfoe', 'npcally');"));
    EXPECT_EQ(foe->GetPositionX(), 3.0f);
    EXPECT_EQ(foe->GetPositionY(), 4.0f);
    EXPECT_EQ(foe->GetPositionZ(), 100.0f);
    ASSERT_TRUE(Run("TeleportTo('npcfoe', 10, -20.5, 30);"));
    EXPECT_EQ(foe->GetPositionX(), 10.0f);
    EXPECT_EQ(foe->GetPositionY(), -20.5f);
    EXPECT_EQ(foe->GetPositionZ(), 30.0f);
    EXPECT_EQ(foe->GetTargetY(), -20.5f);
}

// Built-ins that fail: the interpreter's line, the rest of the script not
// run, nothing changed.
TEST_F(Entities, MissingEntitiesAndWrongCountsFailWhereTheyMust) {
    // Each script fails for a wrong argument count (TeleportTo with two or four numbers, StartTrap
    // with five arguments, Round with none) or a missing entity where one is required.
    for (const char* script : {"TeleportTo('npcfoe', 1, 2);", "TeleportTo('npcfoe', 1, 2, 3, 4);",
                               "TeleportTo('nobody', 'npcally');", "TeleportTo('npcfoe', 'nobody');",
                               "TeleportTo('nobody', 1, 2, 3);", "GetDistance('npcfoe', 'nobody');",
                               "DisableEntityWalls('nobody');", "EnableEntityWalls('nobody');",
                               "Bump('nobody');", "RemoveShadow('nobody');", "RestoreShadow('nobody');",
                               "CastTargetGround('nobody', 'TELEPORT', 1, 0, 0);",
                               "CastTargetEntity('npcfoe', 'nobody', 'STUN', 1);",
                               "CastTargetEntity('nobody', 'npcfoe', 'STUN', 1);",
                               "CastNonTarget('nobody', 'HEAL', 1);", "CastFighting('nobody', 'POWER', 1);",
                               "StartTrap('explode', 5, '', 'trap1', 'npcfoe');", "Round();"}) {
        // Log, "after" and "calls" are reset for each script, so one failure's leftovers cannot
        // satisfy the next one's checks.
        host->log.clear();
        SetGlobals({{"after", ""}, {"calls", ""}});
        EXPECT_FALSE(Run(std::string(script) + " globals.after = 1;")) << script;
        EXPECT_NE(host->log.find("invalid function or function parameters"), std::string::npos) << script;
        EXPECT_EQ(Global("after"), "") << script;
        EXPECT_EQ(Global("calls"), "") << script;
    }
    // None of the failing teleports moved the foe.
    EXPECT_EQ(foe->GetPositionX(), 0.0f);
    // Missing entities that are no failure.
    ASSERT_TRUE(Run("SetAnimation('nobody', 1); SetRenderer('nobody', 'data/x.rs'); CacheGraphics('nobody'); "
                    "Face2Face('npcfoe', 'nobody'); StartTrap('explode', 5, '', 'nobody', 'nobody', '');"));
    // Face2Face with a missing partner leaves the foe's rotate_to and script empty, unlike the
    // two-entity call in the next test, which sets both.
    EXPECT_EQ(Var(*foe, "rotate_to"), "");
    EXPECT_EQ(Var(*foe, "script"), "");
}

TEST_F(Entities, WallsShadowsAndTheFaceToFaceAreSwitched) {
    ASSERT_TRUE(Run("DisableEntityWalls('npcfoe'); RemoveShadow('npcally');"));
    EXPECT_TRUE(foe->AreWallsDisabled());
    EXPECT_FALSE(ally->CastsShadow());
    ASSERT_TRUE(Run("EnableEntityWalls('npcfoe'); RestoreShadow('npcally'); Bump('npcfoe');"));
    EXPECT_FALSE(foe->AreWallsDisabled());
    EXPECT_TRUE(ally->CastsShadow());

    ASSERT_TRUE(Run("DisablePlayerWalls();"));
    EXPECT_TRUE(player->AreWallsDisabled());
    ASSERT_TRUE(Run("EnablePlayerWalls();"));
    EXPECT_FALSE(player->AreWallsDisabled());

    // Both sides turn to each other: each one's rotate_to names the other and its script is set to
    // "1".
    ASSERT_TRUE(Run("Face2Face('npcfoe', 'npcally');"));
    EXPECT_EQ(Var(*foe, "rotate_to"), "npcally");
    EXPECT_EQ(Var(*ally, "rotate_to"), "npcfoe");
    EXPECT_EQ(Var(*foe, "script"), "1");
    EXPECT_EQ(Var(*ally, "script"), "1");
}

// Only the equipment entities the globals name and that exist are hidden: "fxnohelm" is no entity
// and the secondary slot is empty, yet HidePlayer still succeeds, and the ally is left visible.
TEST_F(Entities, ThePlayerHidesWithTheEquipmentThatIsThere) {
    CEntity* const sword = AddEntity(*level, "fxsword");
    CEntity* const boots = AddEntity(*level, "fxboots");
    SetGlobals({{"secondary_entity", ""},
                {"weapon_entity", "fxsword"},
                {"helm_entity", "fxnohelm"},
                {"boot_entity", "fxboots"}});
    ASSERT_TRUE(Run("HidePlayer();"));
    EXPECT_FALSE(player->IsVisible());
    EXPECT_FALSE(sword->IsVisible());
    EXPECT_FALSE(boots->IsVisible());
    EXPECT_TRUE(ally->IsVisible());
    ASSERT_TRUE(Run("ShowPlayer();"));
    EXPECT_TRUE(player->IsVisible());
    EXPECT_TRUE(sword->IsVisible());
    EXPECT_TRUE(boots->IsVisible());
}

// A renderer path must lie in the data folder: parent steps, absolute paths, save/ and a
// "database/" prefix that merely starts with the same letters are refused.
TEST_F(Entities, RenderersComeFromTheDataFolderOnly) {
    ASSERT_TRUE(Run("SetRenderer('npcfoe', 'data/ui/overlay/audio.rs'); SetAnimation('npcfoe', 0);"));
    EXPECT_EQ(foe->GetRendererName(), "data/ui/overlay/audio.rs");
    for (const char* path : {"../outside.rs", "/etc/passwd", "data/../../outside.rs", "save/current/x.rs",
                             "DATA/../x.rs", "database/x.rs"}) {
        host->log.clear();
        // A refused path is no script failure: the run goes on, the old renderer stays and the log
        // names the path.
        ASSERT_TRUE(Run(std::string("SetRenderer('npcfoe', '") + path + "');")) << path;
        EXPECT_EQ(foe->GetRendererName(), "data/ui/overlay/audio.rs") << path;
        EXPECT_NE(host->log.find(std::string("Refused renderer: ") + path), std::string::npos) << host->log;
    }
    // The data folder in another letter case is still the data folder.
    ASSERT_TRUE(Run("SetRenderer('npcfoe', 'Data/UI/Overlay/audio.rs');"));
    EXPECT_EQ(foe->GetRendererName(), "Data/UI/Overlay/audio.rs");
    EXPECT_GT(foe->GetAnimationFrameCount(0), 0);
    ASSERT_TRUE(Run("CacheGraphics('npcfoe'); RemoveEntity('npcfoe');"));
    EXPECT_EQ(level->FindEntity("npcfoe"), nullptr);
}

// Checks that removing the running character does not end the script early.
TEST_F(Entities, AScriptThatRemovesItsOwnEntityRunsToItsEnd) {
    // A character's script (run with the character as "this.", and the one
    // attached to it) goes on after removing its character: the entity is
    // gone from the level at once and deleted when the run ends.
    ASSERT_TRUE(
        foe->RunScriptText("talk", "RemoveEntity(this.name); this.after = 1; globals.talked = this.after;"));
    EXPECT_EQ(level->FindEntity("npcfoe"), nullptr);
    EXPECT_EQ(Global("talked"), "1");

    // The same holds for the script attached with CreateScript and run by RunScript.
    ally->CreateScript("attached", "RemoveEntity(this.name); this.after = 2; globals.attached = this.after;");
    EXPECT_TRUE(ally->RunScript());
    EXPECT_EQ(level->FindEntity("npcally"), nullptr);
    EXPECT_EQ(Global("attached"), "2");
}

// Each cast built-in reaches its own service with caster, target or point, skill and level in that
// order, and the calls keep the script's order.
TEST_F(Entities, SkillsAreCastThroughTheCharactersRules) {
    SetGlobals({{"calls", ""}});
    ASSERT_TRUE(Run("CastTargetGround('npcfoe', 'TELEPORT', 2, 100, -200.5); "
                    "CastTargetEntity('npcfoe', 'npcally', 'STUN', 3); CastNonTarget('npcally', 'HEAL', 1); "
                    "CastFighting('player', 'POWER', 4);"));
    EXPECT_EQ(Global("calls"),
              "StartMoveSkill npcfoe TELEPORT 2 100 -200.5,StartTargetSkill npcfoe npcally STUN 3,"
              "StartSelfSkill npcally HEAL 1,ChargeFightSkill player POWER 4,");
}

// While the level stands still for a cast, and soon after a script's cast
// froze it, a script that runs once still casts: each cast is made (the
// characters' rules hold the level still longer), where they were once
// refused.
TEST_F(Entities, ScriptsCastWhileTheLevelStandsStillAndSoonAfter) {
    // A level "wait" of 10 holds the level still; the casts are still made, and the assignment
    // after them runs.
    SetGlobals({{"calls", ""}});
    level->GetVariable("wait")->SetInt(10);
    ASSERT_TRUE(Run("CastTargetGround('npcfoe', 'TELEPORT', 2, 100, -200.5); "
                    "CastTargetEntity('npcfoe', 'npcally', 'STUN', 3); CastNonTarget('npcally', 'HEAL', 1); "
                    "CastFighting('player', 'POWER', 4); globals.after = 1;"));
    EXPECT_EQ(Global("calls"),
              "StartMoveSkill npcfoe TELEPORT 2 100 -200.5,StartTargetSkill npcfoe npcally STUN 3,"
              "StartSelfSkill npcally HEAL 1,ChargeFightSkill player POWER 4,");
    EXPECT_EQ(Global("after"), "1");
    // With the wait ended, a later cast is appended after the four earlier ones, and no "Not cast"
    // line was logged for any of them.
    level->GetVariable("wait")->SetInt(0);
    ASSERT_TRUE(Run("CastNonTarget('npcally', 'HEAL', 2);"));
    EXPECT_EQ(Global("calls"),
              "StartMoveSkill npcfoe TELEPORT 2 100 -200.5,StartTargetSkill npcfoe npcally STUN 3,"
              "StartSelfSkill npcally HEAL 1,ChargeFightSkill player POWER 4,"
              "StartSelfSkill npcally HEAL 2,");
    EXPECT_EQ(host->log.find("Not cast"), std::string::npos) << host->log;
}

// StopFighting makes enemies neutral and keeps their old side in original_side, which
// ResumeFighting restores; the ally's side is untouched.
TEST_F(Entities, FightsStopAndResumeAndTheLevelStartsOver) {
    ASSERT_TRUE(Run("StopFighting();"));
    EXPECT_EQ(Var(*foe, "side"), "neutral");
    EXPECT_EQ(Var(*foe, "original_side"), "enemy");
    ASSERT_TRUE(Run("ResumeFighting();"));
    EXPECT_EQ(Var(*foe, "side"), "enemy");
    EXPECT_EQ(Var(*ally, "side"), "ally");
    // A script that restarts the level goes on to its end, and the level has a path grid
    // afterwards.
    ASSERT_TRUE(Run("RestartLevel(); ReInit(); globals.after = 1;"));
    EXPECT_EQ(Global("after"), "1");
    EXPECT_NE(level->GetPathGrid(), nullptr);
}

// Round adds 0.5 and cuts toward zero, so -2.4 gives -1.9 and then -1, and -0.6 gives -0.1 and
// then 0. Text that is no number gives 0, and 1e30 is clamped to 2147483647.
TEST_F(Entities, RoundingAddsAHalfAndCutsTowardZero) {
    const struct {
        const char* x;
        const char* rounded;
    } cases[] = {{"2.5", "3"},  {"2.49", "2"}, {"-2.4", "-1"}, {"-2.6", "-2"},
                 {"-0.4", "0"}, {"-0.6", "0"}, {"'abc'", "0"}, {"'1e30'", "2147483647"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Run(std::string("globals.r = Round(") + c.x + ");")) << c.x;
        EXPECT_EQ(Global("r"), c.rounded) << c.x;
    }
}

// Without a level, or without the player, what needs them fails.
TEST_F(Entities, WithoutAPlayerOrALevelTheBuiltinsThatNeedThemFail) {
    // With the player removed, the four player built-ins fail with the interpreter's line.
    level->RemoveEntity("player");
    for (const char* script :
         {"HidePlayer();", "ShowPlayer();", "DisablePlayerWalls();", "EnablePlayerWalls();"}) {
        host->log.clear();
        EXPECT_FALSE(Run(script)) << script;
        EXPECT_NE(host->log.find("invalid function or function parameters"), std::string::npos) << script;
    }
    // A plain process is put in under "game" and the fixture's level pointer is cleared; scripts
    // then run on the globals table. Each level built-in fails, while Round, which needs no level,
    // still gives 1.5 + 0.5 = 2.
    engine->AddProcess("game", new CProcess);
    level = nullptr;
    for (const char* script :
         {"RemoveEntity('npcfoe');", "SetAnimation('npcfoe', 1);", "TeleportTo('a', 'b');", "StopFighting();",
          "ReInit();", "RestartLevel();", "Face2Face('a', 'b');", "CastNonTarget('a', 'b', 1);",
          "StartTrap('a', 1, 'b', 'c', 'd', 'e');"}) {
        host->log.clear();
        EXPECT_FALSE(Globals().RunScriptText("test", script)) << script;
        EXPECT_NE(host->log.find("invalid function or function parameters"), std::string::npos) << script;
    }
    EXPECT_TRUE(Globals().RunScriptText("test", "globals.r = Round(1.5);"));
    EXPECT_EQ(Global("r"), "2");
}

// One probe: whether the lighting flag is set, the point, and whether it must count as outside.
struct SAreaPoint {
    bool lighting;
    float x, y;
    bool outside;
};

// On a level 1000 by 500, without lighting, x below 50 or from 950 up is outside, as is y below 25
// or above 475. With lighting, only points on the bounds themselves are outside.
TEST(AreaBounds, PointsNearTheEdgesOfLitLevelsAreOutside) {
    g_levelBoundX1 = 0.0f;
    g_levelBoundX2 = 1000.0f;
    g_levelBoundY1 = 0.0f;
    g_levelBoundY2 = 500.0f;
    const SAreaPoint points[] = {
        {false, 49.9f, 250.0f, true},   {false, 50.0f, 250.0f, false}, {false, 949.9f, 250.0f, false},
        {false, 950.0f, 250.0f, true},  {false, 500.0f, 24.9f, true},  {false, 500.0f, 25.0f, false},
        {false, 500.0f, 475.0f, false}, {false, 500.0f, 475.1f, true}, {true, 0.0f, 250.0f, true},
        {true, 1000.0f, 250.0f, true},  {true, 0.1f, 250.0f, false},   {true, 999.9f, 250.0f, false},
        {true, 500.0f, 0.0f, true},     {true, 500.0f, 500.0f, true},  {true, 500.0f, 0.1f, false},
    };
    for (const SAreaPoint& p : points) {
        // The lighting flag and bounds are globals shared by every test; the flag is set back to
        // false after the loop.
        g_lightingFlag = p.lighting;
        EXPECT_EQ(IsPointOutsideArea(p.x, p.y), p.outside) << p.lighting << " " << p.x << "," << p.y;
    }
    g_lightingFlag = false;
}

TEST(AreaBounds, AWalkerHeadingOutsideStopsWhereItStands) {
    g_levelBoundX1 = 0.0f;
    g_levelBoundX2 = 1000.0f;
    g_levelBoundY1 = 0.0f;
    g_levelBoundY2 = 500.0f;
    g_lightingFlag = false;
    CProcess process;
    auto* const walker = new CEntity(&process);
    process.AddEntity("npcwalker", walker);
    walker->SetPosition(500.0f, 250.0f, 1.0f);
    // A target at 600 lies inside the margin, so the walk is kept.
    walker->MoveTo(600.0f, 300.0f, 1.0f, 4.0f, 0.0f);
    EXPECT_FALSE(IsOutsideArea(*walker));
    EXPECT_EQ(walker->GetTargetX(), 600.0f);
    // A target at 980 lies past the 950 edge: IsOutsideArea reports it and sets the walk target
    // back to the walker's own position, so it stops at (500, 250) without moving.
    walker->MoveTo(980.0f, 300.0f, 1.0f, 4.0f, 0.0f);
    EXPECT_TRUE(IsOutsideArea(*walker));
    EXPECT_EQ(walker->GetTargetX(), 500.0f);
    EXPECT_EQ(walker->GetTargetY(), 250.0f);
    EXPECT_EQ(walker->GetPositionX(), 500.0f);
}

} // namespace
