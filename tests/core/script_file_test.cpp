// Reading .ai files and running scripts from files and from text.
#include "core/script/script_file.h"
#include "tests/core/script_fake_context.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

// Each test gets a fresh host whose log collects messages, a temporary directory for the files,
// the fake context, and an owner table that "this." names reach.
class ScriptFile : public ::testing::Test {
protected:
    CTestHost host;
    CTempDir dir;
    CFakeScriptContext context;
    CVariableTable owner{16};
};

TEST_F(ScriptFile, RunsTheQuotedScript) {
    // The script is the text between the first pair of quotes, after leading whitespace; anything
    // after the closing quote is ignored, even an unmatched quote.
    dir.Write("a.ai", "\n  \"this.x = 'a\r\nb'; this.y = 2;\" anything after the string is ignored \"");
    EXPECT_TRUE(RunScriptFile("a.ai", &owner, context));
    EXPECT_EQ(host.log, "");
    // The CR of the CRLF inside the string is dropped, so 'a\r\nb' reads back as "a\nb".
    EXPECT_STREQ(owner.GetVariable("x")->GetString(), "a\nb");
    EXPECT_STREQ(owner.GetVariable("y")->GetString(), "2");
}

TEST_F(ScriptFile, FilesWithoutAScriptFailToLoad) {
    dir.Write("empty.ai", "");
    dir.Write("blank.ai", "  \n\t");
    dir.Write("bare.ai", "this.x = 1;");
    // An empty file, a whitespace-only file, a file without quotes and a missing file all fail
    // with the same single log line.
    for (const char* path : {"empty.ai", "blank.ai", "bare.ai", "missing.ai"}) {
        host.log.clear();
        EXPECT_FALSE(RunScriptFile(path, &owner, context)) << path;
        EXPECT_EQ(host.log, std::string("Error Loading Script:  ") + path + "\n");
    }
    // None of them ran, so the unquoted file's this.x = 1 was never executed.
    EXPECT_EQ(owner.GetVariableCount(), 0);
}

TEST_F(ScriptFile, EmptyStringIsAnEmptyScript) {
    dir.Write("e.ai", "\"\"");
    // Verbose logging adds the loading and success lines; an empty quoted string counts as a
    // successful run.
    host.verbose = true;
    EXPECT_TRUE(RunScriptFile("e.ai", &owner, context));
    EXPECT_EQ(host.log, "Loading Script: e.ai \nExecute Script Successful:  e.ai\n");
}

TEST_F(ScriptFile, UnclosedStringRunsToTheEnd) {
    dir.Write("u.ai", "\"this.x = 1;");
    EXPECT_TRUE(RunScriptFile("u.ai", &owner, context));
    EXPECT_STREQ(owner.GetVariable("x")->GetString(), "1");
}

// Only the start of a file is read for its script, however large the file
// (a sparse one costs nothing to make): a script that has not ended within
// the bound is refused unread, and what follows a script is never read.
TEST_F(ScriptFile, OnlyTheStartOfAFileIsReadForItsScript) {
    const std::size_t most = kMostScriptFileBytes;
    const std::uintmax_t sparse = std::uintmax_t{64} << 20;
    // fits.ai is 1 + (most - 2) + 1 = most bytes, so its closing quote is exactly the last byte
    // allowed; over.ai is most + 1 bytes, so its quote falls one byte past the bound.
    dir.Write("fits.ai", "\"" + std::string(most - 2, ' ') + "\""); // closes on the last byte read
    dir.Write("over.ai", "\"" + std::string(most - 1, ' ') + "\"");
    dir.Write("tail.ai", "\"this.x = 1;\" ");
    dir.Write("open.ai", "\"this.x = 1;");
    // 64 << 20 is 67,108,864 bytes; tail.ai still loads because its script closes near the start,
    // while open.ai has no closing quote within the bound.
    std::filesystem::resize_file(dir.Path() / "tail.ai", sparse);
    std::filesystem::resize_file(dir.Path() / "open.ai", sparse);
    const struct {
        const char* path;
        bool loads;
        std::string script;
    } cases[] = {
        {"fits.ai", true, std::string(most - 2, ' ')},
        {"over.ai", false, ""},
        {"tail.ai", true, "this.x = 1;"},
        {"open.ai", false, ""},
    };
    for (const auto& c : cases) {
        host.log.clear();
        std::string script;
        // LoadScriptFile only reads the script text; a refused file logs the length line and then
        // the loading error.
        EXPECT_EQ(LoadScriptFile(c.path, script), c.loads) << c.path;
        if (c.loads) {
            EXPECT_EQ(script, c.script) << c.path;
            EXPECT_EQ(host.log, "") << c.path;
        } else {
            EXPECT_EQ(host.log, "Script longer than " + std::to_string(most) + " bytes: " + c.path +
                                    "\nError Loading Script:  " + c.path + "\n");
        }
    }
}

TEST_F(ScriptFile, FailedRunIsLoggedButTheFileCountsAsRun) {
    dir.Write("s.ai", "\"\nx = 1 * 2 * 3;\"");
    EXPECT_TRUE(RunScriptFile("s.ai", &owner, context));
    EXPECT_EQ(host.log, "s.ai(2):  missing \";\" before \"*\"\nExecute Script Failure:  s.ai\n");
}

TEST_F(ScriptFile, TextRunsReportTheirOutcome) {
    EXPECT_TRUE(RunScriptText("console", "this.x = 3;", &owner, context));
    // A text run returns the run's own outcome and logs under the given name; x here is a local,
    // so the owner's x stays "3".
    EXPECT_FALSE(RunScriptText("console", "x = 1 / 0;", &owner, context));
    EXPECT_EQ(host.log, "console(1):  division by zero\n");
    EXPECT_STREQ(owner.GetVariable("x")->GetString(), "3");
}

} // namespace
