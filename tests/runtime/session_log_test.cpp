// The session log's bounds: a line that comes again and again is written
// once with its count, and the log stops at its limit with a last line
// that says so, keeping its first lines.
#include "core/services.h"
#include "runtime/engine.h"
#include "runtime/session_log.h"
#include "tests/runtime/engine_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class SessionLogTest : public ::testing::Test {
protected:
    CSessionLog& Open(CSessionLog& log) {
        log.Attach(OpenOwnFile("save/session.log", "a"));
        return log;
    }
    CSaveFolder dir;
};

TEST_F(SessionLogTest, ALineThatComesAgainAndAgainIsWrittenOnceWithItsCount) {
    {
        CSessionLog log;
        Open(log);
        log.Write("Loading: village\n");
        for (int i = 0; i < 1000; ++i)
            log.Write("Error executing Script. Segment: 0\n");
        log.Write("Loading: meadow\nLoading: meadow\n");
        log.Write("npc(3):  step limit reached\n");
        log.Write("Error executing Script. Segment: 0\n");
        // A line in pieces is written as the pieces come.
        log.Write("Box: ");
        log.Write("text\n");
        log.Write("Box: text\n");
        log.Write("end\nend\nend\n");
    }
    EXPECT_EQ(dir.Log(), "Loading: village\n"
                         "Error executing Script. Segment: 0\n"
                         "The line above came 999 more times\n"
                         "Loading: meadow\n"
                         "The line above came 1 more time\n"
                         "npc(3):  step limit reached\n"
                         "Error executing Script. Segment: 0\n"
                         "Box: text\n"
                         "The line above came 1 more time\n"
                         "end\n"
                         "The line above came 2 more times\n");
}

TEST_F(SessionLogTest, TheLogStopsAtItsLimitWithALastLineThatSaysSo) {
    constexpr std::int64_t kLimit = 1000;
    const std::string last = "The session log stops here, at its limit of 1000 bytes\n";
    {
        CSessionLog log(kLimit);
        Open(log);
        log.Write("first line\n");
        for (int i = 0; i < 200; ++i)
            log.Write("line " + std::to_string(i) + "\n");
    }
    std::string text = dir.Log();
    EXPECT_TRUE(text.starts_with("first line\nline 0\nline 1\n"));
    EXPECT_TRUE(text.ends_with("\n" + last)) << text;
    EXPECT_LE(static_cast<std::int64_t>(text.size()), kLimit);

    // A later pass of the program appends nothing more to a full log.
    {
        CSessionLog log(kLimit);
        Open(log);
        log.Write("another pass\n");
    }
    EXPECT_EQ(dir.Log(), text);

    // A line longer than the room left fills it, and the log ends at its limit.
    std::filesystem::remove("save/session.log");
    {
        CSessionLog log(kLimit);
        Open(log);
        log.Write("first line\n");
        log.Write(std::string(5000, 'x') + "\n");
        log.Write("after\n");
    }
    text = dir.Log();
    EXPECT_TRUE(text.starts_with("first line\nxxxx"));
    EXPECT_TRUE(text.ends_with("xxx\n" + last)) << text;
    EXPECT_LE(static_cast<std::int64_t>(text.size()), kLimit);

    // Stopped, it no longer looks at its file: emptied by another hand it
    // stays stopped; attached anew (the console's clear), it goes on.
    {
        CSessionLog log(kLimit);
        Open(log);
        log.Write("stopped\n");
        OpenOwnFile("save/session.log", "w");
        log.Write("still stopped\n");
        EXPECT_EQ(dir.Log(), "");
        Open(log);
        log.Write("after the clear\n");
    }
    EXPECT_EQ(dir.Log(), "after the clear\n");
}

// The engine writes its log through it: a script's error on every tick of
// a level is one line and its count.
TEST_F(SessionLogTest, TheEngineCollapsesTheLinesItRepeats) {
    {
        CEngine engine;
        for (int tick = 0; tick < 60; ++tick)
            LogPrintf("Error executing Script. Segment: %d\n", 0);
    }
    EXPECT_NE(dir.Log().find("Error executing Script. Segment: 0\nThe line above came 59 more times\n"),
              std::string::npos)
        << dir.Log();
}

} // namespace
