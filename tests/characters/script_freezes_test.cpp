// Scripts hold the level still by asking a character to cast or by writing
// the level's "wait", and whatever runs them may ask again and again: a
// scripted character on each of its runs, a startscript trigger on every
// tick the player stands in it, an object on every tick its flag stands,
// the dead on every tick while their scripts arm each other's. Held to a
// cast's length, each freeze still came back one tick after the last had
// ended: the level stood still 296 ticks of 300. Whoever asks, the
// level now runs most of the time: twelve characters whose scripts count
// their runs run at least half as often as with no freeze at all, and the
// freezes still come.
#include "characters/skills/skill_catalogue.h"
#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "tests/characters/npc_fixture.h"
#include "tests/characters/player_trigger.h"
#include "tests/support/text_count.h"
#include "tests/world/builtin_script_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kWritesWait = "engine.game.wait = 85;";
constexpr const char* kCasts = "CastNonTarget('npc_caster', 'SUMMON', 1);";

enum class EFreezer { Nobody, Character, Trigger, Object, Death };

struct SFreezeShape {
    const char* name;
    EFreezer by;
    const char* script;
};

void PrintTo(const SFreezeShape& shape, std::ostream* out) { *out << shape.name; }

constexpr SFreezeShape kFreezeShapes[] = {
    {"Nobody", EFreezer::Nobody, ""},
    {"ScriptedCharacterWritesWait", EFreezer::Character, kWritesWait},
    {"TriggerWritesWait", EFreezer::Trigger, kWritesWait},
    {"ScriptedCharacterCasts", EFreezer::Character, kCasts},
    {"TriggerCasts", EFreezer::Trigger, kCasts},
    {"ObjectCasts", EFreezer::Object, kCasts},
    {"DeathCasts", EFreezer::Death, kCasts},
};

constexpr int kFreezeTicks = 300;
constexpr int kCountingCharacters = 12;

class ScriptFreezesTest : public NpcTest {
protected:
    ScriptFreezesTest() {
        SetGlobals({{"health_total", "100"}, {"health_head", "100"}});
        AddNpc("npc_caster", 150.0f, -400.0f);
        dir.Write("data/scripts/counter.ai", "\"this.turns = this.turns + 1;\"");
        for (int i = 0; i < kCountingCharacters; ++i) {
            char key[32];
            std::snprintf(key, sizeof key, "npc_s%04d", i);
            counters.push_back(
                &AddNpc(key, 200.0f + static_cast<float>(i) * 50.0f, -200.0f,
                        {{"behavior", "scripted"}, {"running_script", "data/scripts/counter.ai"}}));
        }
    }

    void Tick() { engine->UpdateProcesses(); }
    // A script's cast, run once on the level; whether it froze the level.
    bool ScriptCasts(const char* skill) {
        const int before = VariableInt(*level, "wait");
        level->RunScriptText("cast", std::string("CastNonTarget('npc_caster', '") + skill + "', 1);");
        return VariableInt(*level, "wait") != before;
    }

    const CBuiltinScriptGame builtins{Globals()};
    std::vector<CEntity*> counters;
};

class ScriptFreezeShapesTest : public ScriptFreezesTest, public ::testing::WithParamInterface<SFreezeShape> {
protected:
    // The freezer of the shape, asking on every run of its script.
    void AddFreezer(const SFreezeShape& shape) {
        std::string script = shape.script;
        if (shape.by == EFreezer::Death) // the dead arm each other's scripts
            script += " engine.game.npc_dead_a.death_startscript = 'freezer';"
                      " engine.game.npc_dead_b.death_startscript = 'freezer';";
        dir.Write("data/scripts/freezer.ai", "\"" + script + "\"");
        switch (shape.by) {
        case EFreezer::Nobody:
            break;
        case EFreezer::Character:
            AddNpc("npc_freezer", 150.0f, -150.0f,
                   {{"behavior", "scripted"}, {"running_script", "data/scripts/freezer.ai"}});
            break;
        case EFreezer::Trigger:
            PlaceTriggerAroundPlayer(*level, *level->FindPlayer(), "startscript", "freezer");
            break;
        case EFreezer::Object:
            AddEntity(*level, "trap_freezer",
                      {{"behavior", "consistent"}, {"flag", "1"}, {"startscript", "freezer"}});
            break;
        case EFreezer::Death:
            for (const char* key : {"npc_dead_a", "npc_dead_b"})
                AddNpc(key, 400.0f, -500.0f, {{"state", "dead"}, {"death_startscript", "freezer"}});
            break;
        }
    }
};

} // namespace

// A character's own cast holds the level still 80 ticks; ten ticks in, a
// script's cast starts the stillness again at its own length, 85 (not 155).
// Of the 95 ticks the level stands still, only the 15 beyond the
// character's own are the script's, and they owe 60 of the level running:
// until then a script's cast waits (the same one asked for again is not
// made), and a script's write of "wait" is not kept (the log says each
// once). The game's own casts hold the level whatever scripts owe.
TEST_F(ScriptFreezesTest, OnlyTheTicksScriptsAddToAFreezeAreTheirsToPayFor) {
    CEntity& own = *level->FindEntity("npc_caster");
    StartSelfSkill(*level, own, "FOCUS", 1);
    ASSERT_EQ(VariableInt(*level, "wait"), 80);
    for (int tick = 0; tick < 10; ++tick)
        Tick();
    ASSERT_TRUE(ScriptCasts("SUMMON"));
    EXPECT_EQ(VariableInt(*level, "wait"), 85);
    int frozen = 10;
    for (; frozen < 200 && VariableInt(*level, "wait") > 0; ++frozen)
        Tick();
    EXPECT_EQ(frozen, 95);

    // A script's cast asked for meanwhile is made once they are run off;
    // asked for again, it is refused.
    int ran = 0;
    for (; ran < 400 && VariableInt(*level, "wait") == 0; ++ran) {
        EXPECT_FALSE(ScriptCasts("SUMMON")) << ran;
        Tick();
    }
    EXPECT_EQ(ran, CLevel::kScriptCastRest * 15);
    EXPECT_EQ(VariableInt(*level, "wait"), 85);
    EXPECT_EQ(CountOf(host->log, "Not cast for a script soon after scripts held the level still: SUMMON by "
                                 "npc_caster"),
              1u);
    for (int tick = 0; tick < 85; ++tick)
        Tick();
    ASSERT_EQ(VariableInt(*level, "wait"), 0);

    // Now the scripts owe four times 85 ticks.
    StartSelfSkill(*level, own, "FOCUS", 1);
    EXPECT_EQ(VariableInt(*level, "wait"), 80);
    EXPECT_FALSE(ScriptCasts("SUMMON"));
    ASSERT_TRUE(level->RunScriptText("write", "this.wait = 85;"));
    Tick();
    EXPECT_EQ(VariableInt(*level, "wait"), 79);
    EXPECT_EQ(
        CountOf(host->log, "Not held still for a script soon after scripts held the level still: wait 85"),
        1u)
        << host->log;
}

// A script's cast made while the level stands still for scripts holds it
// longer, but a script casting on every frozen tick (a cutscene's, say)
// holds it at most twice the longest freeze, and then owes four times as
// many ticks of the level running before its cast is made again.
TEST_F(ScriptFreezesTest, AScriptCastingOnEveryFrozenTickHoldsTheLevelAtMostTwiceTheLongestFreeze) {
    // The first stretch the level stands still, and the stretch it runs after.
    int frozen = 0, running = 0;
    for (int tick = 0; tick < 2000; ++tick) {
        ScriptCasts("SUMMON");
        const bool still = VariableInt(*level, "wait") > 0;
        if (still && running > 0)
            break;
        ++(still ? frozen : running);
        Tick();
    }
    EXPECT_GT(frozen, CLevel::kLongestCastFreeze);
    EXPECT_LE(frozen, 2 * CLevel::kLongestCastFreeze);
    EXPECT_EQ(running, CLevel::kScriptCastRest * frozen);
}

TEST_P(ScriptFreezeShapesTest, TwelveCountersRunAtLeastHalfAsOftenAsWithNoFreeze) {
    const SFreezeShape& shape = GetParam();
    AddFreezer(shape);
    // The ticks the level stood still, in which its clock stood still too.
    const int clockBefore = VariableInt(Globals(), "time_tic");
    for (int tick = 0; tick < kFreezeTicks; ++tick)
        Tick();
    const int frozen = kFreezeTicks - (VariableInt(Globals(), "time_tic") - clockBefore);
    std::string runs;
    int fewest = kFreezeTicks, most = 0;
    for (CEntity* const counter : counters) {
        const int turns = Int(*counter, "turns");
        runs += " " + std::to_string(turns);
        fewest = std::min(fewest, turns);
        most = std::max(most, turns);
    }
    RecordProperty("frozen", frozen);
    RecordProperty("fewest_runs", fewest);
    RecordProperty("most_runs", most);
    SCOPED_TRACE("frozen " + std::to_string(frozen) + " of " + std::to_string(kFreezeTicks) + ", runs" +
                 runs);
    // With no freeze every counter runs on every tick.
    constexpr int kRunsWithNoFreeze = kFreezeTicks;
    if (shape.by == EFreezer::Nobody) {
        EXPECT_EQ(frozen, 0);
        EXPECT_EQ(fewest, kRunsWithNoFreeze);
        EXPECT_EQ(most, kRunsWithNoFreeze);
        return;
    }
    // The freeze still comes, as long as asked.
    EXPECT_GE(frozen, 85);
    EXPECT_GE(fewest, kRunsWithNoFreeze / 2);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScriptFreezeShapesTest, ::testing::ValuesIn(kFreezeShapes),
                         [](const ::testing::TestParamInfo<SFreezeShape>& info) { return info.param.name; });
