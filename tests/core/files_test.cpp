/*
 * Tests the file layer against a scratch folder that each CTempDir provides for relative paths.
 * Names resolve whatever their case and even with backslashes, and text reads drop the carriage
 * return of each CRLF pair. A missing data file is retried under the host's disc folder after a
 * file-error prompt, and cancelling that prompt sets the host to quit. Only regular files open,
 * and whole-file byte reads are capped by a size limit. The test host records prompts, the quit
 * flag and the log, so each test checks what the player would be shown.
 */
#include "core/files/files.h"
#include "core/files/path_case.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

TEST(Files, OpensDataNamedInAnotherCaseOrWithBackslashes) {
    CTempDir dir;
    dir.Write("Data/Levels/Town.LS", "x");
    EXPECT_TRUE(OpenFile("data/levels/town.ls", "rb"));
    EXPECT_TRUE(OpenFile("data\\levels\\TOWN.ls", "rb"));
    EXPECT_FALSE(OpenFile("data/levels/other.ls", "rb"));
    // Each part of the path takes the spelling found on disk, and the leading ./ is kept.
    EXPECT_EQ(ResolvePathCase("./data/LEVELS/town.ls"), "./Data/Levels/Town.LS");
}

TEST(Files, ReadTextFileDropsCarriageReturnsBeforeLineFeeds) {
    CTempDir dir;
    dir.Write("a.txt", "one\r\ntwo\rthree\r\n");
    std::string text;
    ASSERT_TRUE(ReadTextFile("a.txt", text));
    // Only a \r followed by \n is dropped; the lone \r between two and three stays.
    EXPECT_EQ(text, "one\ntwo\rthree\n");
}

TEST(Files, MissingDataFileIsRetriedUnderTheDiscFolderWithThePrompt) {
    CTempDir dir;
    dir.Write("disc/data/x.rs", "found");
    CTestHost host;
    host.cdPath = "disc/";
    // The file exists only as disc/data/x.rs, and it opens there without any prompt.
    EXPECT_TRUE(OpenDataFile("data/x.rs"));
    EXPECT_TRUE(host.fileErrors.empty());

    // The host cancels on its third prompt: each failed try prompts once, and the cancel sets
    // quitting.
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
        // The first prompt puts the file back in both places with different text, so the text read
        // shows which path was tried first.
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
    // The retry succeeded after one prompt, so the second prompt that would have cancelled never
    // came.
    EXPECT_EQ(host.fileErrors.size(), 1u);
    char text[16] = {};
    std::fread(text, 1, sizeof text - 1, file.get());
    EXPECT_STREQ(text, "put back");
}

// Levels, saved games and renderers name files: only regular files open, and
// a pipe, a device or a folder is refused at once, never read or waited on.
TEST(Files, OnlyRegularFilesOpenAndNoneIsWaitedOn) {
    CTempDir dir;
    CTestHost host;
    dir.Write("data/file.txt", "text");
    // Opening a FIFO for reading blocks while it has no writer, so this test would hang unless the
    // pipe is refused by its type without being opened.
    ASSERT_EQ(::mkfifo("data/pipe", 0600), 0);
    std::filesystem::create_directories("data/folder");
    // /dev/zero is a device that never ends; DATA/FOLDER shows the case lookup finds the folder
    // and still refuses it.
    for (const char* path : {"data/pipe", "data/folder", "DATA/FOLDER", "/dev/zero"}) {
        for (const char* mode : {"r", "rb", "r+"}) {
            EOpenFailure failure = EOpenFailure::kNone;
            EXPECT_FALSE(OpenFile(path, mode, &failure)) << path << " " << mode;
            EXPECT_EQ(failure, EOpenFailure::kNotRegular) << path << " " << mode;
        }
        EXPECT_FALSE(OpenFile(path, "wb")) << path;
        EXPECT_FALSE(OpenFile(path, "a+")) << path;
        std::string text;
        EXPECT_FALSE(ReadTextFile(path, text)) << path; // scripts are read so
        EXPECT_FALSE(OpenDataFile(path)) << path;
    }
    EXPECT_TRUE(host.fileErrors.empty()); // nothing to insert a disc for
    EXPECT_FALSE(host.quitting);
    EXPECT_NE(host.log.find("Not a regular file: data/pipe\n"), std::string::npos);

    EXPECT_TRUE(OpenFile("data/FILE.txt", "r+"));
    // wx creates exclusively: it fails on an existing file and makes a new regular one otherwise.
    EXPECT_FALSE(OpenFile("data/file.txt", "wx"));
    EXPECT_TRUE(OpenFile("data/new.txt", "wx"));
    EXPECT_TRUE(std::filesystem::is_regular_file("data/new.txt"));
}

TEST(Files, ReadFileBytesTakesAWholeFileUpToTheSizeAllowed) {
    CTempDir dir;
    dir.Write("data/four", "abcd");
    ASSERT_EQ(::mkfifo("data/pipe", 0600), 0);
    std::vector<std::uint8_t> bytes;
    std::string problem;
    EXPECT_EQ(ReadFileBytes("data/FOUR", 4, bytes, problem), EFileRead::kRead);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abcd");
    // A limit one byte below the size refuses the file, names the size in the problem and leaves
    // the buffer empty.
    EXPECT_EQ(ReadFileBytes("data/four", 3, bytes, problem), EFileRead::kRefused);
    EXPECT_EQ(problem, "file too large (4 bytes)");
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(ReadFileBytes("data/pipe", 4, bytes, problem), EFileRead::kRefused);
    EXPECT_EQ(problem, "not a regular file");
    // A file that is absent is reported as missing, which differs from a refusal.
    EXPECT_EQ(ReadFileBytes("data/none", 4, bytes, problem), EFileRead::kMissing);
}
