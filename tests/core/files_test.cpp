#include "core/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <string>

TEST(Files, OpensDataNamedInAnotherCaseOrWithBackslashes) {
    CTempDir dir;
    dir.Write("Data/Levels/Town.LS", "x");
    EXPECT_TRUE(OpenFile("data/levels/town.ls", "rb"));
    EXPECT_TRUE(OpenFile("data\\levels\\TOWN.ls", "rb"));
    EXPECT_FALSE(OpenFile("data/levels/other.ls", "rb"));
    EXPECT_EQ(ResolvePathCase("./data/LEVELS/town.ls"), "./Data/Levels/Town.LS");
}

TEST(Files, ReadTextFileDropsCarriageReturnsBeforeLineFeeds) {
    CTempDir dir;
    dir.Write("a.txt", "one\r\ntwo\rthree\r\n");
    std::string text;
    ASSERT_TRUE(ReadTextFile("a.txt", text));
    EXPECT_EQ(text, "one\ntwo\rthree\n");
}

TEST(Files, MissingDataFileIsRetriedUnderTheDiscFolderWithThePrompt) {
    CTempDir dir;
    dir.Write("disc/data/x.rs", "found");
    CTestHost host;
    host.cdPath = "disc/";
    EXPECT_TRUE(OpenDataFile("data/x.rs"));
    EXPECT_TRUE(host.fileErrors.empty());

    host.fileErrorsBeforeCancel = 3;
    EXPECT_FALSE(OpenDataFile("data/missing.rs"));
    EXPECT_EQ(host.fileErrors.size(), 3u);
    EXPECT_TRUE(host.quitting);
}

// After the prompt the path as given is tried again before the disc folder:
// a player who puts the file back where it was goes on at once.
TEST(Files, AfterThePromptTheOriginalPathIsTriedFirst) {
    class CPutsTheFileBack : public CTestHost {
    public:
        void ReportFileError(std::string_view path) override {
            CTestHost::ReportFileError(path);
            dir->Write("data/x.rs", "put back");
            dir->Write("disc/data/x.rs", "on the disc");
        }
        const CTempDir* dir = nullptr;
    };
    CTempDir dir;
    CPutsTheFileBack host;
    host.dir = &dir;
    host.cdPath = "disc/";
    host.fileErrorsBeforeCancel = 2;
    const UniqueFile file = OpenDataFile("data/x.rs");
    ASSERT_TRUE(file);
    EXPECT_EQ(host.fileErrors.size(), 1u);
    char text[16] = {};
    std::fread(text, 1, sizeof text - 1, file.get());
    EXPECT_STREQ(text, "put back");
}
