// An engine with a process table for console tests, and a text process
// stand-in that records what the console prints.
#pragma once

#include "core/entities/entity.h"
#include "core/entities/process.h"
#include "runtime/console/console_output.h"
#include "runtime/console/console_process.h"
#include "runtime/engine.h"
#include "tests/runtime/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Keeps each Print call as an SPrint stamped with the alignment and colour set last, so tests can
// look up what was drawn and where. Alignment starts at 0 and the colour at white (1, 1, 1) until
// the console sets them.
class CRecordingText : public CProcess, public CConsoleOutput {
public:
    struct SPrint {
        float x, y;
        std::string text;
        int alignment;
        float red, green, blue;
        int caret;
    };
    void SetAlignment(int flags) override { alignment_ = flags; }
    void SetColour(float red, float green, float blue) override {
        red_ = red;
        green_ = green;
        blue_ = blue;
    }
    void Print(float x, float y, const char* text, bool panel, int caret, CProcess* clip) override {
        // The console is expected to print only without a panel and without a clip process; any
        // other call fails the running test.
        EXPECT_FALSE(panel);
        EXPECT_EQ(clip, nullptr);
        prints.push_back({x, y, text, alignment_, red_, green_, blue_, caret});
    }
    // The print at that place, or null.
    const SPrint* At(float x, float y) const {
        // Linear scan with exact float equality that returns the first print at that spot, so
        // callers pass the same literal coordinates the console prints at.
        for (const SPrint& print : prints)
            if (print.x == x && print.y == y)
                return &print;
        return nullptr;
    }
    std::vector<SPrint> prints;

private:
    int alignment_ = 0;
    float red_ = 1, green_ = 1, blue_ = 1;
};

class ConsoleTest : public ::testing::Test {
protected:
    ConsoleTest() {
        // The console's run state is reached through a static call and outlives any one engine, so
        // it is reset both here and in the destructor to keep tests independent.
        CConsoleProcess::ResetRunState();
        engine.CreateProcessTable();
    }
    ~ConsoleTest() override { CConsoleProcess::ResetRunState(); }

    // The log text written since the last call.
    std::string NewLog() {
        const std::string log = dir.Log();
        // The std::min keeps substr from throwing std::out_of_range if the log has become shorter
        // than the part already seen.
        const std::string added = log.substr(std::min(logSeen_, log.size()));
        logSeen_ = log.size();
        return added;
    }

    CSaveFolder dir;
    CEngine engine;

private:
    std::size_t logSeen_ = 0;
};
