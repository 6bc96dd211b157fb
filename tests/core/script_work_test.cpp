// The work of scripts: what an expression costs against a run's step
// limit, the tick's allowance that every run within it shares, the turns
// of the runs that repeat on every tick, and the memory of names that
// forgets one at a time.
#include "core/script/script.h"
#include "core/script/script_context.h"
#include "core/script/script_steps.h"
#include "core/script/script_work.h"
#include "core/script/tick_script_work.h"
#include "core/variables/recent_memory.h"
#include "core/variables/value_shortcuts.h"
#include "tests/core/script_fake_context.h"
#include "tests/support/test_host.h"
#include "tests/support/text_count.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// "(S+S)" down to single ones: every operand of it is read on each pass.
std::string BalancedSum(int ones) {
    if (ones == 1)
        return "1";
    return "(" + BalancedSum(ones / 2) + "+" + BalancedSum(ones - ones / 2) + ")";
}

class ScriptWork : public ::testing::Test {
protected:
    // Runs the text as a record of its own with and without the
    // interpreter's shortcuts; both must write the same log and leave the
    // same owner variables and locals.
    struct Outcome {
        bool ok;
        std::string log;
        std::map<std::string, std::string> left;
    };
    Outcome RunBothWays(const std::string& text, std::int64_t stepLimit = CScript::kDefaultStepLimit) {
        Outcome outcomes[2];
        for (const bool shortcuts : {false, true}) {
            SetValueShortcuts(shortcuts);
            host.log.clear();
            CVariableTable owner(16);
            CFakeScriptContext context;
            CScript script("t", text, &owner);
            script.SetStepLimit(stepLimit);
            Outcome& outcome = outcomes[shortcuts];
            outcome.ok = script.Execute(context);
            outcome.log = host.log;
            outcome.left = context.left;
            for (int i = 0; i < owner.GetVariableCount(); ++i)
                outcome.left["this." + std::string(owner.GetVariableName(i))] =
                    owner.GetVariableAt(i)->GetString();
        }
        SetValueShortcuts(true);
        EXPECT_EQ(outcomes[0].ok, outcomes[1].ok) << text;
        EXPECT_EQ(outcomes[0].log, outcomes[1].log) << text;
        EXPECT_EQ(outcomes[0].left, outcomes[1].left) << text;
        return outcomes[1];
    }

    CTestHost host;
};

// An expression of thousands of terms is thousands of steps: a loop over
// it stops within the step limit after a handful of passes, not tens of
// thousands, whether the expression is run or only walked.
TEST_F(ScriptWork, EveryOperandAndOperatorOfAnExpressionIsAStep) {
    const std::string sum = BalancedSum(4096);
    const Outcome run = RunBothWays("this.n = 0;\nwhile (1) { this.n++; x = " + sum + "; }");
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.log, "t(2):  step limit reached\n");
    // Each pass reads 4,096 ones, 4,095 parentheses and 4,095 additions.
    EXPECT_LE(std::stoi(run.left.at("this.n")), CScript::kDefaultStepLimit / 12286 + 1);

    // Walked: the branch not taken, the other side of || and ?:, and an
    // expression with a call in it, which is never read as a tree.
    for (const std::string& walked :
         {"if (0) x = " + sum + ";", "x = 1 || " + sum + ";", "x = 1 ? 2 : " + sum + ";",
          "x = 0 ? " + sum + " : 2;", "if (0) x = Count(" + sum + ");"}) {
        const Outcome loop = RunBothWays("this.n = 0;\nwhile (1) { this.n++; " + walked + " }");
        EXPECT_EQ(loop.log, "t(2):  step limit reached\n") << walked;
        EXPECT_LE(std::stoi(loop.left.at("this.n")), CScript::kDefaultStepLimit / 12286 + 1) << walked;
    }
}

// Where a run stops inside an expression depends on its steps alone, not on
// how the interpreter reads the expression: every limit gives the same
// stop, the same line and the same effects with the shortcuts and without.
TEST_F(ScriptWork, AStopInsideAnExpressionIsTheSameHoweverItIsRead) {
    const std::string text = "this.a = 0;\n"
                             "x = (this.a = 1) + (0 || (this.b = 2)) + (1 ? (this.c = 3) : (4 + 5 + 6));\n"
                             "y = (0 && (7 + 8)) ? 9 : ((this.d = this.a + 1) + (e = 2) * 3);\n"
                             "z = -(this.f = 6) + (this.a++) + (1 && 1 && 1 && (this.g = 7));\n"
                             "this.w = Add(this.a, Count(1, 2)) + (Set(v) & v) + (0 && Add(1, 2));";
    std::string lastLog;
    for (std::int64_t limit = 1; limit <= 200; ++limit) {
        const Outcome run = RunBothWays(text, limit);
        if (run.ok) {
            EXPECT_EQ(run.left.at("this.g"), "7");
            EXPECT_EQ(run.left.at("this.w"), "4set0");
            return;
        }
        EXPECT_NE(run.log.find("step limit reached"), std::string::npos) << limit;
        lastLog = run.log;
    }
    FAIL() << "the script should end within 200 steps: " << lastLog;
}

// The same for the statements of loops, which the interpreter runs as a
// whole where no stop can fall within them: at every limit a loop of trees
// stops at the same statement, with the same effects, as one walked token
// by token.
TEST_F(ScriptWork, AStopInsideALoopIsTheSameHoweverItIsRead) {
    const std::string text =
        "this.s = 0;\n"
        "for (i = 0; i < 4; i++) { if (i == 1) continue; this.s = this.s + i; if (i == 3) break; }\n"
        "for (j = 0; j < 3; j += 1) this.t = this.t & j;\n"
        "while (this.k < 3) { this.k++; if (0) this.x = 1; }\n"
        "do { this.m = this.m + 2; } while (this.m < 5);\n"
        "this.done = 1;";
    std::string lastLog;
    for (std::int64_t limit = 1; limit <= 300; ++limit) {
        const Outcome run = RunBothWays(text, limit);
        if (run.ok) {
            EXPECT_EQ(run.left.at("this.s"), "5");
            EXPECT_EQ(run.left.at("this.t"), "012");
            EXPECT_EQ(run.left.at("this.m"), "6");
            return;
        }
        EXPECT_NE(run.log.find("step limit reached"), std::string::npos) << limit;
        lastLog = run.log;
    }
    FAIL() << "the script should end within 300 steps: " << lastLog;
}

// The runs within a tick share its allowance: one that meets its end stops
// as at its own limit, and the next tick has its steps again.
TEST_F(ScriptWork, RunsWithinATickShareItsAllowance) {
    CFakeScriptContext context;
    const auto run = [&](const char* name) {
        CScript script(name, "i = 0; while (i < 10000) i++;", nullptr);
        return script.Execute(context);
    };
    // A run alone: 10,000 passes of a few steps each, within its limit.
    CScriptWork::ForgetMost();
    ASSERT_TRUE(run("alone"));
    const std::int64_t one = CScriptWork::GetMostInRun();
    ASSERT_GT(one, 10000);
    ASSERT_LE(one, CScript::kDefaultStepLimit);
    host.log.clear();
    {
        const CScriptAllowance tick(2 * one + one / 2);
        EXPECT_TRUE(run("first"));
        EXPECT_TRUE(run("second"));
        EXPECT_FALSE(run("third"));
        EXPECT_FALSE(run("fourth"));
        EXPECT_EQ(tick.GetSpent(), 2 * one + one / 2);
    }
    EXPECT_EQ(host.log, "third(1):  the tick's script allowance is spent\n"
                        "fourth(1):  the tick's script allowance is spent\n");
    const CScriptAllowance next(2 * one + one / 2);
    EXPECT_TRUE(run("first"));
}

// A run that loops for ever takes exactly its limit, however it stops.
TEST_F(ScriptWork, ARunAtItsLimitHasTakenAllOfIt) {
    for (const char* text :
         {"while (1) { }", "while (1) x = 1 + (2 + 3);", "while (1) { x = Count(1, 2); }"}) {
        CFakeScriptContext context;
        CScript script("t", text, nullptr);
        const std::int64_t before = CScriptWork::GetSpent();
        EXPECT_FALSE(script.Execute(context));
        EXPECT_EQ(CScriptWork::GetSpent() - before, CScript::kDefaultStepLimit) << text;
    }
}

// Runs that repeat on every tick (each at the step limit here, as scripts
// that never end) take turns: a tick starts only the runs whose room it
// holds, keeping one more for its other scripts, and the next tick starts
// after the last that ran, so that every one runs in its turn.
TEST_F(ScriptWork, RunsPutOffTakeTheirTurnsFirstOnTheNextTicks) {
    CFakeScriptContext context;
    CTickScriptWork turns;
    std::vector<std::string> keys;
    for (char c = 'a'; c <= 't'; ++c)
        keys.emplace_back(1, c);
    const std::int64_t perTick = CScriptAllowance::kTickSteps / CScript::kDefaultStepLimit - 1;
    std::map<std::string, int> runs;
    std::map<std::string, std::unique_ptr<CScript>> scripts;
    for (const std::string& key : keys)
        scripts[key] = std::make_unique<CScript>(key, "while (1) { }", nullptr);
    std::vector<std::vector<std::string>> ticks;
    for (int tick = 0; tick < 6; ++tick) {
        const CTickScriptWork::CTick allowance(turns);
        ticks.emplace_back();
        for (const std::string& key : keys) {
            if (!turns.TakeTurn(key))
                continue;
            scripts[key]->Execute(context);
            ticks.back().push_back(key);
            ++runs[key];
        }
        EXPECT_EQ(static_cast<std::int64_t>(ticks.back().size()), perTick) << tick;
        EXPECT_LE(allowance.GetSpent(), CScriptAllowance::kTickSteps - CScript::kDefaultStepLimit);
    }
    // Round and round, four a tick: a..d, e..h, ... q..t, then a..d again.
    ASSERT_EQ(perTick, 4);
    EXPECT_EQ(ticks[0], (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(ticks[1], (std::vector<std::string>{"e", "f", "g", "h"}));
    EXPECT_EQ(ticks[4], (std::vector<std::string>{"q", "r", "s", "t"}));
    EXPECT_EQ(ticks[5], (std::vector<std::string>{"a", "b", "c", "d"}));
    for (const std::string& key : keys)
        EXPECT_EQ(runs[key], key <= "d" ? 2 : 1) << key;
    // One line tells that the characters take turns.
    EXPECT_EQ(CountOf(host.log, "Tick work: the tick's allowance refused the turn of e, "), 1u) << host.log;
    EXPECT_EQ(CountOf(host.log, "Tick work: "), 1u) << host.log;

    // Fewer characters than the turn had: those before its start wait for
    // the room of the ones that are gone one tick, then all run. Outside a
    // tick every run starts.
    keys.resize(3);
    for (int tick = 0; tick < 2; ++tick) {
        const CTickScriptWork::CTick allowance(turns);
        for (const std::string& key : keys)
            EXPECT_EQ(turns.TakeTurn(key), tick == 1) << key;
    }
    EXPECT_TRUE(turns.TakeTurn("a"));
}

// Work a script asks for beyond what its tick can pay (a level's start) is
// owed, and the ticks after it repay it out of their allowances but never
// out of the room each keeps for the scripts that run once: such a run
// finds its room in every one of them, while the repeating runs wait for
// their turns. No more such work is taken on while any is owed, and one
// line says which bound refused what. Outside a tick all is paid at once.
TEST_F(ScriptWork, ADebtIsRepaidBeyondTheRoomEachTickKeeps) {
    constexpr std::int64_t kWhole = CTickScriptWork::kTickSteps;
    constexpr std::int64_t kKept = CTickScriptWork::kKeptForOthers;
    CTickScriptWork work;
    const std::int64_t owed = 10 * kWhole - (kWhole - kKept);
    {
        const CTickScriptWork::CTick tick(work);
        ASSERT_TRUE(work.MayTakeOnWork("a start"));
        work.PayOrOwe(10 * kWhole);
        EXPECT_EQ(tick.GetSpent(), kWhole - kKept);
        EXPECT_EQ(CScriptWork::GetLeft(), kKept);
        EXPECT_EQ(work.GetDebt(), owed);
        EXPECT_FALSE(work.MayTakeOnWork("a start"));
    }
    CFakeScriptContext context;
    int ticks = 0, onceRan = 0, turns = 0;
    while (work.GetDebt() > 0) {
        const CTickScriptWork::CTick tick(work);
        ++ticks;
        EXPECT_GE(CScriptWork::GetLeft(), kKept) << ticks;
        turns += work.TakeTurn("npc");
        CScript once("once", "x = 1; while (x < 100) x++;", nullptr);
        onceRan += once.Execute(context);
    }
    EXPECT_EQ(ticks, (owed + kWhole - kKept - 1) / (kWhole - kKept));
    EXPECT_EQ(onceRan, ticks);
    // Only in the last, which repaid less than it could.
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(CountOf(host.log, "Tick work: the debt of work done beyond earlier ticks refused a start; "),
              1u)
        << host.log;
    EXPECT_EQ(CountOf(host.log, "Tick work: "), 1u) << host.log;
    {
        const CTickScriptWork::CTick tick(work);
        EXPECT_EQ(CScriptWork::GetLeft(), kWhole);
        EXPECT_TRUE(work.MayTakeOnWork("a start"));
    }
    const std::int64_t before = CScriptWork::GetSpent();
    work.PayOrOwe(10 * kWhole);
    EXPECT_EQ(CScriptWork::GetSpent() - before, 10 * kWhole);
    EXPECT_EQ(work.GetDebt(), 0);
}

// Loops of modded scripts reach as far within one run as they did when only
// statements counted, and the tick's allowance holds such a run beside the
// room it keeps: a walk over the entity slots or the globals fits.
TEST_F(ScriptWork, LoopsReachAsFarAsBefore) {
    // Names composed with a number are one variable here: the loops' steps
    // count, not the tables they would fill.
    class CReachContext final : public CFakeScriptContext {
    public:
        CVariable* ResolveVariable(CScript& script, std::string_view name) override {
            if (name.find_first_of("0123456789") != std::string_view::npos)
                return &composed;
            return CFakeScriptContext::ResolveVariable(script, name);
        }
        CVariable composed;
    };
    const struct {
        const char* text; // %d stands for N
        int reach;        // the largest N that finished when only statements counted
    } loops[] = {
        {"i = 0; while (i < %d) i++;", 49997},
        {"s = 0; for (i = 0; i < %d; i++) { s = s + i; }", 49998},
        {"for (i = 0; i < %d; i++) { this.t[i] = i * 2; }", 49998},
        {"i = 0; this.a = 1; this.b = 2; c = 0;\n"
         "while (i < %d) { if (this.a == 1 && this.b < 3) { c = c + 1; } i = i + 1; }",
         19998},
        {"for (i = 0; i < %d; i++) { x = Add(i, 1); }", 33332},
        {"for (i = 0; i < %d; i++) { h = engine.game.npc[i].health; }", 4096},
        {"for (i = 0; i < %d; i++) { x = globals.g[i]; }", 8192},
    };
    for (const auto& loop : loops) {
        char text[256];
        std::snprintf(text, sizeof text, loop.text, loop.reach);
        CVariableTable owner(16);
        CReachContext context;
        CScript script("loop", text, &owner);
        const CScriptAllowance tick;
        EXPECT_TRUE(script.Execute(context)) << text << "\n" << host.log;
    }
}

// Names from data are remembered up to a bound; past it the one met longest
// ago is forgotten, never all of them.
TEST(RecentMemory, ForgetsTheKeyMetLongestAgoOneAtATime) {
    CRecentMemory<std::string, int> memory(3);
    memory.Remember("a", 1);
    memory.Remember("b", 2);
    memory.Remember("c", 3);
    ASSERT_NE(memory.Find("a"), nullptr); // a met again: b is now the oldest
    memory.Remember("d", 4);
    EXPECT_EQ(memory.GetSize(), 3u);
    EXPECT_EQ(memory.Find("b"), nullptr);
    EXPECT_EQ(*memory.Find("a"), 1);
    EXPECT_EQ(*memory.Find("c"), 3);
    EXPECT_EQ(*memory.Find("d"), 4);
    memory.Remember("d", 5);
    EXPECT_EQ(*memory.Find("d"), 5);
    memory.Forget("a");
    EXPECT_EQ(memory.Find("a"), nullptr);
    EXPECT_EQ(memory.GetSize(), 2u);
}

// A script that loops for ever in each of many characters says so once,
// even past a thousand of them.
TEST_F(ScriptWork, EachOfManyEndlessScriptsSaysSoOnce) {
    CFakeScriptContext context;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 1100; ++i) {
            CScript script("endless" + std::to_string(i), "while (1) { }", nullptr);
            script.SetStepLimit(10);
            script.Execute(context);
        }
    EXPECT_EQ(CountOf(host.log, "\n"), 1100u);
}

} // namespace

// A table with no room for another name a script makes stops the run with
// a line instead of ending the game with the full table's box (1,100
// locals in a table of 1,024, where "i" takes one); the names that fit
// are made as before.
TEST_F(ScriptWork, AFullTableStopsTheRunThatMakesANameInIt) {
    for (const bool shortcuts : {false, true}) {
        SetValueShortcuts(shortcuts);
        host.log.clear();
        host.fatalErrors.clear();
        CVariableTable owner(16);
        CFakeScriptContext context;
        CScript script("names", "i = 0; while (i < 1100) { x[i] = 1; i = i + 1; }", &owner);
        EXPECT_FALSE(script.Execute(context)) << shortcuts;
        EXPECT_TRUE(host.fatalErrors.empty()) << host.fatalErrors.front();
        EXPECT_NE(host.log.find("names(1):  variable table full \"x1023\""), std::string::npos) << host.log;
        EXPECT_EQ(host.log.find("Maximum CList size exceeded"), std::string::npos) << host.log;

        host.log.clear();
        CScript fits("fits", "i = 0; while (i < 1000) { y[i] = 1; i = i + 1; } this.done = 1;", &owner);
        EXPECT_TRUE(fits.Execute(context)) << host.log;
        EXPECT_EQ(owner.FindVariable("done")->GetString(), std::string("1"));
    }
    SetValueShortcuts(true);
}

// Locals are made anew in every run that uses them, each with its memory:
// a run pays for each it makes, so that hundreds of scripts making
// thousands of names of their own spread over ticks like any other work.
TEST_F(ScriptWork, EachLocalARunMakesCostsItsSteps) {
    CVariableTable owner(16);
    CScriptLocalContext context;
    const auto steps = [&](CScript& script) {
        const std::int64_t before = CScriptWork::GetSpent();
        EXPECT_TRUE(script.Execute(context)) << script.GetName();
        return CScriptWork::GetSpent() - before;
    };
    CScript two("two locals", "a = 1; b = 2;", &owner);
    CScript one("one local", "a = 1; a = 2;", &owner);
    // As many steps with no name: each constant written is a value of its own.
    CScript none("no local", "1 = 1; 1 = 2;", &owner);
    const std::int64_t base = steps(none);
    EXPECT_EQ(steps(two) - steps(one), script_steps::kNewLocal);
    // The same record's local in a later run is made again, and paid again.
    EXPECT_EQ(steps(one) - base, script_steps::kNewLocal);
    EXPECT_EQ(steps(one) - base, script_steps::kNewLocal);
}
