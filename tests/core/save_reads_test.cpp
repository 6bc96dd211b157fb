// What a level reads from save/ of the files that data names is bounded in
// bytes, whichever reader reads them; the game's own files, data/ and the
// looks at a file that read nothing are not counted.
#include "core/files/file_facts.h"
#include "core/files/files.h"
#include "core/files/save_reads.h"
#include "tests/core/resource_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_count.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Each file the tests read is this large; the account holds two of them.
constexpr std::int64_t kFileBytes = 10000;

class SaveReadsTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        previousMost_ = SetMostSaveReadBytes(2 * kFileBytes);
        StartSaveReads();
    }
    void TearDown() override {
        SetMostSaveReadBytes(previousMost_);
        StartSaveReads();
        ResourceTest::TearDown();
    }

    // How many lines the session log holds that say a file was not read.
    std::size_t RefusalLines() const { return CountOf(host.log, " not read ("); }

private:
    std::int64_t previousMost_ = 0;
};

// A sprite renderer of kFileBytes bytes (blanks after it are read past).
std::string RendererOfFileSize() {
    std::string text = "0 0\n0 0\n3\n0\n0\n0 0 1 1\n0\n";
    text.resize(static_cast<std::size_t>(kFileBytes), ' ');
    return text;
}

// A reader of files that data names, and whether it read the file.
struct SReader {
    const char* what;
    std::function<bool(const std::string& path)> read;
};

} // namespace

// Renderers, pictures and scripts read from save/ share one account: past
// it a file is refused as one that cannot be read, with no prompt for the
// disc, and the log says so once. The game's own files and data/ are not
// counted, nor are the looks at a file that only take its stamp.
TEST_F(SaveReadsTest, ReadsFromSaveStopAtTheLevelsBytesWithOneLogLine) {
    const SReader readers[] = {
        {"renderer", [](const std::string& path) { return CRenderer(path).HasName(); }},
        {"picture",
         [](const std::string& path) {
             std::vector<std::uint8_t> bytes;
             std::string problem;
             return ReadFileBytes(path, kFileBytes, bytes, problem) == EFileRead::kRead;
         }},
        {"script",
         [](const std::string& path) {
             std::string text;
             bool whole = false;
             return ReadTextFileStart(path, 64 << 10, text, whole);
         }},
    };
    for (const SReader& reader : readers) {
        SCOPED_TRACE(reader.what);
        CTempDir dir;
        host.log.clear();
        StartSaveReads();
        for (const char* name : {"save/save1/a", "save/save1/b", "save/save1/c", "save/save1/d", "data/e",
                                 "save/current/globals.gs"})
            dir.Write(name, RendererOfFileSize());
        ASSERT_EQ(::link("save/save1/a", "save/save1/link"), 0);

        for (int pass = 0; pass < 2; ++pass)
            for (const char* name : {"save/save1/a", "save/save1/link", "save/save1/b"})
                EXPECT_TRUE(reader.read(name)) << name; // one file counts once however named
        EXPECT_TRUE(StampFile("save/save1/c").present);
        EXPECT_TRUE(OpenFile("save/current/globals.gs", "r"));
        EXPECT_EQ(GetSaveReadBytes(), 2 * kFileBytes);
        EXPECT_FALSE(reader.read("save/save1/c"));
        EXPECT_FALSE(reader.read("save/save1/d"));
        EXPECT_TRUE(reader.read("data/e"));
        EXPECT_TRUE(reader.read("save/save1/b"));
        EXPECT_EQ(RefusalLines(), 1u) << host.log;
        EXPECT_NE(host.log.find("save/save1/c not read"), std::string::npos) << host.log;
        EXPECT_TRUE(host.fileErrors.empty());

        // A fresh account, as a level begins.
        StartSaveReads();
        EXPECT_TRUE(reader.read("save/save1/c"));
        EXPECT_EQ(GetSaveReadBytes(), kFileBytes);
    }
}

// Every file counts as at least a few kilobytes, so the files an account
// remembers are bounded however small they are.
TEST_F(SaveReadsTest, SmallFilesCountAsAFewKilobytesEach) {
    CTempDir dir;
    const int fit = static_cast<int>(2 * kFileBytes / kLeastSaveReadBytes);
    for (int i = 0; i <= fit; ++i) {
        const std::string name = "save/save1/s" + std::to_string(i);
        dir.Write(name, "x");
        EXPECT_EQ(OpenNamedFile(name, "rb") != nullptr, i < fit) << name;
    }
    // Writing is not reading.
    EXPECT_TRUE(OpenNamedFile("save/save1/written", "wb"));
}
