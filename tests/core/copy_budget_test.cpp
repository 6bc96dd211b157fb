// Copies that share a budget, as the copies of one load or one save of a
// game do: each takes its bytes from what is left, and one that would pass
// it fails without writing past it.
#include "core/files/durable_files.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(CopyBudgetTest, CopiesShareTheBudgetAndOneLargerThanWhatIsLeftWritesNothing) {
    const CTempDir dir;
    dir.Write("save/a", std::string(3000, 'a'));
    dir.Write("save/b", std::string(3000, 'b'));
    dir.Write("save/c", std::string(2000, 'c'));
    CCopyBudget budget(5000);
    EXPECT_EQ(CopyFileDurably("save/a", "save/a.copy", &budget), CopyResult::kCopied);
    EXPECT_EQ(budget.GetCopiedBytes(), 3000);
    EXPECT_FALSE(budget.WasPassed());
    EXPECT_EQ(CopyFileDurably("save/b", "save/b.copy", &budget), CopyResult::kFailed);
    EXPECT_FALSE(fs::exists("save/b.copy"));
    EXPECT_TRUE(budget.WasPassed());
    // What is left still takes a copy that fits it exactly.
    EXPECT_EQ(CopyFileDurably("save/c", "save/c.copy", &budget), CopyResult::kCopied);
    EXPECT_EQ(budget.GetCopiedBytes(), 5000);
    EXPECT_EQ(dir.Read("save/c.copy"), std::string(2000, 'c'));
}

// A source may grow after its size was looked at (a sparse file's size is
// one call away): the copy stops at the block that would pass the budget.
TEST(CopyBudgetTest, ASourceThatGrowsWhileItIsCopiedStopsAtTheBudget) {
    const CTempDir dir;
    dir.Write("save/a", std::string(8192, 'a'));
    CCopyBudget budget(10000);
    bool grown = false;
    const FileStepCheck previous = SetFileStepCheck([&grown] {
        if (!grown)
            fs::resize_file("save/a", std::uintmax_t{1} << 30);
        grown = true;
        return true;
    });
    EXPECT_EQ(CopyFileDurably("save/a", "save/a.copy", &budget), CopyResult::kFailed);
    SetFileStepCheck(previous);
    EXPECT_TRUE(grown);
    EXPECT_TRUE(budget.WasPassed());
    EXPECT_LE(budget.GetCopiedBytes(), 10000);
    EXPECT_LE(fs::file_size("save/a.copy"), std::uintmax_t{10000});
}

} // namespace
