// The code of script files: made once for each file, whatever names it, its
// making counted in the steps of the run and the tick, and all of it within
// a bound of memory.
#include "core/script/script.h"
#include "core/script/script_file.h"
#include "core/script/script_files.h"
#include "core/script/script_steps.h"
#include "core/script/script_work.h"
#include "tests/core/script_fake_context.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_host.h"
#include "tests/support/text_count.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// An .ai file of the given start, filled with statements up to the bound
// of what is read of a script file.
std::string FilledScript(const std::string& start) {
    std::string text = "\"" + start;
    while (text.size() + 6 <= kMostScriptFileBytes)
        text += " a=1;";
    return text + "\"";
}

class ScriptFiles : public ::testing::Test {
protected:
    std::size_t Count(const std::string& text) const { return CountOf(host.log, text); }

    CTestHost host;
    CTempDir dir;
    CFakeScriptContext context;
    CVariableTable owner{16};
};

// Every name of a file finds one code, and so does every run of it: a run
// after the first takes only the steps of looking the file up. A file
// changed since is made again, while those who hold its old code keep it.
TEST_F(ScriptFiles, AFileIsMadeOnceForEveryNameAndRun) {
    dir.Write("data/a.ai", "\"this.n = this.n + 1;\"");
    std::filesystem::create_hard_link(dir.Path() / "data/a.ai", dir.Path() / "data/b.ai");
    const std::shared_ptr<const CScriptCode> first = LoadScriptCode("data/a.ai");
    ASSERT_TRUE(first && first->IsMade());
    EXPECT_EQ(LoadScriptCode("data/a.ai"), first);
    EXPECT_EQ(LoadScriptCode("data/b.ai"), first);
    EXPECT_EQ(LoadScriptCode("DATA/A.AI"), first);

    std::int64_t before = CScriptWork::GetSpent();
    ASSERT_TRUE(RunScriptFile("data/b.ai", &owner, context));
    const std::int64_t again = CScriptWork::GetSpent() - before;
    EXPECT_STREQ(owner.GetVariable("n")->GetString(), "1");
    EXPECT_LT(again, script_steps::kScriptLookUp + 20);

    CScript held("data/a.ai", first, &owner);
    dir.Write("data/a.ai", "\"this.n = this.n + 10;\"");
    before = CScriptWork::GetSpent();
    ASSERT_TRUE(RunScriptFile("data/a.ai", &owner, context));
    EXPECT_GE(CScriptWork::GetSpent() - before,
              again + script_steps::MakingSteps(20) - script_steps::kScriptLookUp);
    EXPECT_STREQ(owner.GetVariable("n")->GetString(), "11");
    EXPECT_TRUE(held.Execute(context));
    EXPECT_STREQ(owner.GetVariable("n")->GetString(), "12");
    EXPECT_EQ(host.log, "");
}

// Making a script takes steps from the tick: a script whose making the
// allowance cannot hold is not made in that tick, and a run of it stops as
// at the allowance's end; with room in a later tick it is made and runs.
TEST_F(ScriptFiles, AScriptIsMadeOnlyWithinTheTicksAllowance) {
    dir.Write("data/long.ai", FilledScript("this.n = 1; return;"));
    const std::int64_t making = script_steps::MakingSteps(kMostScriptFileBytes - 1);
    const std::string text = "this.m = 2;" + std::string(1000, ' ');
    std::unique_ptr<CScript> late;
    {
        const CScriptAllowance tick(making / 2);
        EXPECT_TRUE(RunScriptFile("data/long.ai", &owner, context));
        EXPECT_EQ(tick.GetSpent(), making / 2);
        late = std::make_unique<CScript>("late", text, &owner);
        EXPECT_FALSE(late->Execute(context));
    }
    EXPECT_EQ(host.log, "data/long.ai(1):  the tick's script allowance is spent\n"
                        "Execute Script Failure:  data/long.ai\n"
                        "late(1):  the tick's script allowance is spent\n");
    EXPECT_EQ(owner.FindVariable("n"), nullptr);
    EXPECT_EQ(owner.FindVariable("m"), nullptr);
    host.log.clear();
    {
        const CScriptAllowance tick(making + 10000);
        EXPECT_TRUE(RunScriptFile("data/long.ai", &owner, context));
        EXPECT_GE(tick.GetSpent(), making);
        EXPECT_TRUE(late->Execute(context));
    }
    EXPECT_EQ(host.log, "");
    EXPECT_STREQ(owner.GetVariable("n")->GetString(), "1");
    EXPECT_STREQ(owner.GetVariable("m")->GetString(), "2");
}

// The code made from files is bounded all together: past the bound, the
// code no one holds is let go to make room, and a file that finds none is
// not loaded, said once in the log.
TEST_F(ScriptFiles, TheMemoryOfScriptCodeIsBounded) {
    std::vector<std::shared_ptr<const CScriptCode>> held;
    std::shared_ptr<const CScriptCode> refused;
    int file = 0;
    for (; file < 400; ++file) {
        const std::string path = "data/s" + std::to_string(file) + ".ai";
        dir.Write(path, FilledScript("x = " + std::to_string(file) + ";"));
        std::shared_ptr<const CScriptCode> code = LoadScriptCode(path);
        if (!code)
            break;
        held.push_back(std::move(code));
        ASSERT_LE(GetScriptCodeBytes(), kMostScriptCodeBytes + held.back()->GetMemorySize());
    }
    ASSERT_LT(file, 400) << "the memory of script code never filled";
    EXPECT_GT(held.size(), 4u);
    EXPECT_EQ(Count("Script memory full"), 1u) << host.log;
    EXPECT_EQ(LoadScriptCode("data/s" + std::to_string(file) + ".ai"), nullptr);
    EXPECT_EQ(Count("Script memory full"), 1u);
    // What is held stays made; let go, it makes room for others.
    EXPECT_EQ(LoadScriptCode("data/s0.ai"), held[0]);
    held.resize(held.size() / 2);
    EXPECT_NE(LoadScriptCode("data/s" + std::to_string(file) + ".ai"), nullptr);
    EXPECT_EQ(LoadScriptCode("data/s0.ai"), held[0]);
}

} // namespace
