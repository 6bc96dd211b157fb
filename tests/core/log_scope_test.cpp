// What one script run and one tick may write to the log: the first lines
// of a run (with the runs nested in it), the first bytes of a tick, and one
// line that says how much more came.
#include "core/script/script.h"
#include "core/services.h"
#include "core/variables/variable_table.h"
#include "tests/core/script_fake_context.h"
#include "tests/support/test_host.h"
#include "tests/support/text_count.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

// Each nested run fails with a line of its own: twenty lines in one
// outermost run, of which the first few are written.
TEST(LogScope, ARunWritesItsFirstLinesWithThoseOfTheRunsNestedInIt) {
    CTestHost host;
    CFakeScriptContext context;
    CVariableTable owner(16);
    CScript script("outer", "this.i = 0; while (this.i < 20) { Run('x = 1 / 0;'); this.i++; }", &owner);
    ASSERT_TRUE(script.Execute(context)) << host.log;
    std::string expected;
    for (int i = 0; i < CLogScope::kRunLines; ++i)
        expected += "nested(1):  division by zero\n";
    expected += "This script run wrote " + std::to_string(20 - CLogScope::kRunLines) +
                " more lines, left out of the log\n";
    EXPECT_EQ(host.log, expected);

    // The next run starts afresh.
    host.log.clear();
    CScript single("single", "Run('x = 1 / 0;');", nullptr);
    ASSERT_TRUE(single.Execute(context));
    EXPECT_EQ(host.log, "nested(1):  division by zero\n");
}

// The line that ends the outermost run says where it stopped and why: it
// is written however many lines the run wrote before it, once, and the
// lines held back are still counted.
TEST(LogScope, ARunsOwnErrorLineIsWrittenPastItsBound) {
    struct Case {
        const char* text;
        int stepLimit; // 0: the default
        const char* error;
    };
    const Case cases[] = {
        {"this.i = 0; while (this.i < 8) { Run('x = 1 / 0;'); this.i++; }\nx = 1 / 0;", 0,
         "outer(2):  division by zero\n"},
        {"while (1) Run('x = 1 / 0;');", 20000, "outer(1):  step limit reached\n"},
    };
    for (const Case& c : cases) {
        CTestHost host;
        CFakeScriptContext context;
        CVariableTable owner(16);
        CScript script("outer", c.text, &owner);
        if (c.stepLimit > 0)
            script.SetStepLimit(c.stepLimit);
        EXPECT_FALSE(script.Execute(context)) << c.text;
        const std::string nested = "nested(1):  division by zero\n";
        EXPECT_EQ(CountOf(host.log, nested), static_cast<std::size_t>(CLogScope::kRunLines)) << c.text;
        EXPECT_EQ(CountOf(host.log, c.error), 1u) << host.log;
        // After the lines let through; the count of those held back closes the run.
        EXPECT_EQ(host.log.find(c.error), CLogScope::kRunLines * nested.size()) << host.log;
        EXPECT_EQ(CountOf(host.log, "left out of the log"), c.stepLimit > 0 ? 1u : 0u) << host.log;
    }
}

TEST(LogScope, ATickWritesItsFirstBytesAndCountsTheRest) {
    CTestHost host;
    const std::string line(999, 'x');
    {
        const CLogScope tick(CLogScope::EKind::Tick);
        for (int i = 0; i < 50; ++i)
            LogPrintf("%s\n", line.c_str());
        // A run past its own bound within it: its count is held back too.
        {
            const CLogScope run(CLogScope::EKind::Run);
            for (int i = 0; i < 20; ++i)
                LogPrintf("run\n");
        }
        // Another thread's lines are not the tick's.
        std::thread([] { LogPrintf("from another thread\n"); }).join();
    }
    // A line starting below the bound is written whole.
    const std::size_t written = (CLogScope::kTickBytes + 999) / 1000;
    EXPECT_EQ(CountOf(host.log, line), written);
    EXPECT_EQ(CountOf(host.log, "run\n"), 0u);
    EXPECT_EQ(CountOf(host.log, "from another thread\n"), 1u);
    // The rest: the long lines, the run's first lines and its count.
    const std::string runCount = "This script run wrote " + std::to_string(20 - CLogScope::kRunLines) +
                                 " more lines, left out of the log\n";
    const std::size_t held = 50 - written + CLogScope::kRunLines + 1;
    const std::size_t heldBytes = (50 - written) * 1000 + CLogScope::kRunLines * 4 + runCount.size();
    EXPECT_TRUE(host.log.ends_with("This tick wrote " + std::to_string(held) + " more lines (" +
                                   std::to_string(heldBytes) + " bytes), left out of the log\n"))
        << host.log.substr(host.log.size() - 200);

    // The next tick starts afresh, and a line left in pieces keeps its own.
    host.log.clear();
    {
        const CLogScope tick(CLogScope::EKind::Tick);
        LogPrintf("Loading: %s", std::string(CLogScope::kTickBytes, 'y').c_str());
        LogPrintf(" 3 walls\n");
    }
    EXPECT_TRUE(host.log.ends_with("yyy\nThis tick wrote 1 more line (9 bytes), left out of the log\n"))
        << host.log.substr(host.log.size() - 200);
}
