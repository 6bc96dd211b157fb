// Scripted characters in the level's whole tick, in the numbers a level or
// a saved game may bring: scripts that never end take turns within the
// tick's script allowance, whatever they write, a script file is made once
// for all who name it, and a script file that cannot be loaded is read
// once, however many characters name it.
#include "core/script/script.h"
#include "core/script/script_file.h"
#include "core/script/script_files.h"
#include "core/script/script_steps.h"
#include "core/script/script_work.h"
#include "core/services.h"

#include "tests/characters/npc_fixture.h"
#include "tests/world/builtin_script_game.h"
#include "tests/support/text_count.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class ScriptedCharactersTest : public NpcTest {
protected:
    // Keys of the prefix and a number of four digits, in the level's order.
    std::vector<CEntity*> AddScripted(int count, const char* script, const char* prefix = "npc_s") {
        std::vector<CEntity*> npcs;
        for (int i = 0; i < count; ++i) {
            char key[32];
            std::snprintf(key, sizeof key, "%s%04d", prefix, i);
            npcs.push_back(&AddNpc(key, 200.0f + static_cast<float>(i % 40) * 50.0f,
                                   -200.0f - static_cast<float>(i / 40) * 50.0f,
                                   {{"behavior", "scripted"}, {"running_script", script}}));
        }
        return npcs;
    }
    void Tick() { engine->UpdateProcesses(); }
    std::size_t Count(const std::string& text) const { return CountOf(host->log, text); }
};

// Twenty characters whose scripts never end would take twenty runs at the
// step limit every tick: each tick runs as many as its allowance holds
// (keeping a run's room for the other scripts), and the others wait their
// turn, the longest waiting first, so that each runs within a few ticks.
TEST_F(ScriptedCharactersTest, EndlessScriptsTakeTurnsWithinTheTicksAllowance) {
    dir.Write("data/scripts/endless.ai", "\"this.turns = this.turns + 1; while (1) { }\"");
    const std::vector<CEntity*> npcs = AddScripted(20, "data/scripts/endless.ai");
    const int perTick = static_cast<int>(CScriptAllowance::kTickSteps / CScript::kDefaultStepLimit) - 1;
    int before = 0;
    for (int tick = 1; tick <= 7; ++tick) {
        CScriptWork::ForgetMost();
        Tick();
        EXPECT_LE(CScriptWork::GetMostInTick(), CScriptAllowance::kTickSteps) << tick;
        int turns = 0;
        for (CEntity* const npc : npcs)
            turns += Int(*npc, "turns");
        // As many as the tick holds, less one when its other scripts took steps.
        EXPECT_GE(turns - before, perTick - 1) << tick;
        EXPECT_LE(turns - before, perTick) << tick;
        before = turns;
    }
    // Some 21 to 28 turns among 20 in seven ticks: every one has had its
    // turn, and none a third.
    for (CEntity* const npc : npcs) {
        EXPECT_GE(Int(*npc, "turns"), 1) << Var(*npc, "name");
        EXPECT_LE(Int(*npc, "turns"), 2) << Var(*npc, "name");
    }
    // The log says it once, not once a character a tick.
    EXPECT_EQ(Count("Tick work: "), 1u) << host->log;
    EXPECT_EQ(Count("step limit reached"), 1u) << host->log;
}

// The turns are the characters' own, not their names': characters whose
// scripts all take one name and never end still run in turn, each as often
// as the others.
TEST_F(ScriptedCharactersTest, CharactersOfOneNameTakeTheirTurnsAlike) {
    dir.Write("data/scripts/renamed.ai", "\"this.name = 'x'; this.turns = this.turns + 1; while (1) { }\"");
    const std::vector<CEntity*> npcs = AddScripted(12, "data/scripts/renamed.ai");
    for (int tick = 0; tick < 60; ++tick)
        Tick();
    std::vector<int> turns;
    for (CEntity* const npc : npcs)
        turns.push_back(Int(*npc, "turns"));
    const auto [fewest, most] = std::minmax_element(turns.begin(), turns.end());
    // Three or four runs a tick among twelve.
    EXPECT_GE(*fewest, 14);
    EXPECT_LE(*most - *fewest, 1);
}

// Characters taking turns lose none of them when characters before the
// turn's start in the level's order go: twelve whose scripts never end, each
// run removing one of three hundred quick ones sorted before them, run alike.
TEST_F(ScriptedCharactersTest, ARemovalBeforeTheTurnsStartCostsNoOneATurn) {
    const CBuiltinScriptGame builtins(Globals());
    dir.Write("data/scripts/quick.ai", "\"this.quick = 1;\"");
    dir.Write("data/scripts/remover.ai",
              "\"this.turns = this.turns + 1; RemoveEntity('npc_a' & globals.next);"
              " globals.next = globals.next + 1; while (1) { }\"");
    // Keys npc_a10000 to npc_a10299.
    Globals().GetVariable("next")->SetString("10000");
    AddScripted(300, "data/scripts/quick.ai", "npc_a1");
    const std::vector<CEntity*> removers = AddScripted(12, "data/scripts/remover.ai", "npc_b");
    for (int tick = 0; tick < 24; ++tick)
        Tick();
    ASSERT_EQ(level->FindEntity("npc_a10000"), nullptr) << "the removers ran and removed";
    std::vector<int> turns;
    for (CEntity* const npc : removers)
        turns.push_back(Int(*npc, "turns"));
    // Three or four runs a tick among twelve.
    const auto [fewest, most] = std::minmax_element(turns.begin(), turns.end());
    EXPECT_GE(*fewest, 6);
    EXPECT_LE(*most - *fewest, 1);
}

// Four hundred characters naming one script of the largest size share its
// code: it is made once, in the tick's allowance, and each of them holds
// a record of its own beside it.
TEST_F(ScriptedCharactersTest, CharactersNamingOneScriptShareItsCode) {
    std::string text = "\"return;";
    while (text.size() + 22 <= kMostScriptFileBytes)
        text += " this.a = this.b + 1;";
    dir.Write("data/scripts/long.ai", text + "\"");
    const std::vector<CEntity*> npcs = AddScripted(400, "data/scripts/long.ai");
    const std::size_t filesBefore = GetScriptCodeFiles();
    CScriptWork::ForgetMost();
    Tick();
    const CScript* const first = npcs.front()->GetScript();
    ASSERT_NE(first, nullptr);
    for (CEntity* const npc : npcs) {
        ASSERT_NE(npc->GetScript(), nullptr) << Var(*npc, "name");
        EXPECT_EQ(npc->GetScript()->GetCode(), first->GetCode()) << Var(*npc, "name");
    }
    EXPECT_EQ(GetScriptCodeFiles(), filesBefore + 1);
    // One making and 400 looks at the file, not 400 makings.
    EXPECT_LT(CScriptWork::GetMostInTick(),
              2 * script_steps::MakingSteps(kMostScriptFileBytes) + 400 * (script_steps::kScriptLookUp + 10));
}

// A script file that cannot be loaded, named by more characters than the
// memory of failed files once held before forgetting them all: it is read
// and logged once, not once a character a tick.
TEST_F(ScriptedCharactersTest, AScriptThatCannotLoadIsReadOnceForAllWhoNameIt) {
    dir.Write("data/scripts/broken.ai", "this.x = 1;"); // no quotes: no script
    const std::vector<CEntity*> npcs = AddScripted(1100, "data/scripts/broken.ai");
    host->log.clear();
    for (int tick = 0; tick < 3; ++tick)
        Tick();
    EXPECT_EQ(Count("Error Loading Script:  data/scripts/broken.ai"), 1u);
    EXPECT_EQ(Count("keeps its script: data/scripts/broken.ai cannot be loaded"), 1u);
    // Once it holds a script, every one of them loads it.
    dir.Write("data/scripts/broken.ai", "\"this.x = 1;\"");
    Tick();
    for (CEntity* const npc : npcs)
        ASSERT_EQ(Int(*npc, "x"), 1) << Var(*npc, "name");
}

// Characters whose scripts each log a line of their own on every run
// would write as much as they are many on every tick: the tick writes its
// first bytes, and one line says how many more lines it had.
TEST_F(ScriptedCharactersTest, ATickWritesItsFirstBytesOfTheLog) {
    constexpr int kCharacters = 200;
    const CBuiltinScriptGame builtins(Globals());
    dir.Write("data/scripts/chatty.ai", "\"Message(this.name + ' " + std::string(300, 'x') + "');\"");
    AddScripted(kCharacters, "data/scripts/chatty.ai");
    for (int tick = 0; tick < 2; ++tick) {
        host->log.clear();
        Tick();
        EXPECT_LE(host->log.size(), static_cast<std::size_t>(CLogScope::kTickBytes) + 512) << tick;
        const std::size_t count = host->log.rfind("This tick wrote ");
        ASSERT_NE(count, std::string::npos) << tick;
        const std::size_t written = Count("Script message: npc_s");
        EXPECT_GT(written, 0u);
        // Every line is either written or counted.
        EXPECT_EQ(std::stoul(host->log.substr(count + 16)), kCharacters - written) << tick;
    }
}

// A cast holds the level still for two or three seconds, and a script may
// ask for one on every run: a character summoning on every run kept the
// level frozen but for one tick in 86, and the others' scripts ran once or
// never in two seconds. A script's cast that would freeze the level anew
// now waits until the level has run four times as long as scripts held it
// still: the level stands still a fifth of the time, every character's
// script runs in every few seconds of play, and the casts still come.
// (Every other way scripts freeze the level again and again:
// script_freezes_test.cpp.)
TEST_F(ScriptedCharactersTest, AScriptCastingOnEveryRunLeavesTheLevelRunning) {
    const CBuiltinScriptGame builtins(Globals());
    dir.Write("data/scripts/counter.ai", "\"this.turns = this.turns + 1;\"");
    dir.Write("data/scripts/summoner.ai", "\"CastNonTarget(this.name, 'SUMMON', 1);\"");
    AddNpc("npc_caster", 150.0f, -150.0f,
           {{"behavior", "scripted"}, {"running_script", "data/scripts/summoner.ai"}});
    const std::vector<CEntity*> counters = AddScripted(12, "data/scripts/counter.ai");
    constexpr int kTicks = 30 * 30;
    std::vector<int> turns(counters.size(), 0), lastRun(counters.size(), 0), longestGap(counters.size(), 0);
    int frozen = 0, casts = 0;
    for (int tick = 1; tick <= kTicks; ++tick) {
        const bool frozenBefore = VariableInt(*level, "wait") > 0;
        frozen += frozenBefore;
        Tick();
        casts += !frozenBefore && VariableInt(*level, "wait") > 0;
        for (std::size_t i = 0; i < counters.size(); ++i) {
            if (Int(*counters[i], "turns") == turns[i])
                continue;
            turns[i] = Int(*counters[i], "turns");
            longestGap[i] = std::max(longestGap[i], tick - lastRun[i]);
            lastRun[i] = tick;
        }
    }
    for (std::size_t i = 0; i < counters.size(); ++i) {
        longestGap[i] = std::max(longestGap[i], kTicks + 1 - lastRun[i]);
        // Within every three and a half seconds, and in two thirds of the
        // ticks (a run a tick without the caster).
        EXPECT_LE(longestGap[i], 105) << i;
        EXPECT_GE(turns[i], kTicks * 2 / 3) << i;
    }
    // Three casts: at the start, after 85 + 340 ticks and after as many again.
    EXPECT_EQ(casts, 3);
    EXPECT_LE(frozen, kTicks / 5 + 85);
    EXPECT_NE(
        host->log.find("Not cast for a script soon after scripts held the level still: SUMMON by npc_caster"),
        std::string::npos);
}

} // namespace
