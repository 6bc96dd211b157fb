// Links below save/: saved games come from anyone, and a folder from anyone
// may hold links out of the game's folders. Nothing below save/ is opened,
// written, made, renamed or removed through one; save/ itself may be a link
// (a player's other disk), as data/ and its links are the installation's.
#include "core/files/durable_files.h"
#include "core/files/files.h"
#include "core/files/link_free_names.h"
#include "tests/support/tree_contents.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A working folder whose save/ holds links to an outside file and folder.
class SaveLinksTest : public ::testing::Test {
protected:
    SaveLinksTest() {
        dir.Write("outside/file", "outside bytes");
        dir.Write("outside/folder/a.txt", "a");
        dir.Write("outside/folder/b.tmp", "b");
        dir.Write("save/slot/own.txt", "own");
        fs::create_symlink("../../outside/file", "save/slot/link");
        fs::create_directory_symlink("../outside/folder", "save/folderlink");
        fs::create_symlink("../outside/made", "save/dangling");
        outside = TreeContents("outside");
    }

    CTempDir dir;
    CTestHost host;
    std::map<std::string, std::string> outside;
};

} // namespace

TEST_F(SaveLinksTest, NoFileOpensThroughALinkBelowTheSaveFolder) {
    for (const char* path : {"save/slot/link", "save/folderlink/a.txt", "save/dangling",
                             "save/slot/../../outside/file", "./save/slot/link"}) {
        for (const char* mode : {"r", "rb", "r+", "w", "wb", "a", "a+", "wx"}) {
            EOpenFailure failure = EOpenFailure::kNone;
            EXPECT_FALSE(OpenFile(path, mode, &failure)) << path << " " << mode;
            EXPECT_NE(failure, EOpenFailure::kMissing) << path << " " << mode;
        }
        std::string text;
        EXPECT_FALSE(ReadTextFile(path, text)) << path;
        std::vector<std::uint8_t> bytes;
        std::string problem;
        EXPECT_EQ(ReadFileBytes(path, 100, bytes, problem), EFileRead::kRefused) << path;
    }
    EXPECT_FALSE(OpenFile("save/folderlink/new.txt", "w"));
    EXPECT_FALSE(OpenFile("SAVE/FOLDERLINK/A.TXT", "r")); // nor when found regardless of case
    EXPECT_EQ(TreeContents("outside"), outside);
    EXPECT_FALSE(fs::exists("outside/made"));

    // The slot's own file opens as ever; a name that is not there is missing.
    EXPECT_TRUE(OpenFile("save/slot/own.txt", "r"));
    EOpenFailure failure = EOpenFailure::kNone;
    EXPECT_FALSE(OpenFile("save/slot/none.txt", "r", &failure));
    EXPECT_EQ(failure, EOpenFailure::kMissing);
}

TEST_F(SaveLinksTest, NamesAreMadeRenamedAndRemovedWithoutFollowingALink) {
    const std::vector<std::pair<const char*, std::function<bool()>>> refused = {
        {"make a folder through a link", [] { return MakeFolders("save/folderlink/sub"); }},
        {"make a folder where a link stands", [] { return MakeFolders("save/folderlink"); }},
        {"remove through a link", [] { return RemoveName("save/folderlink/a.txt"); }},
        {"remove a folder through a link", [] { return RemoveEmptyFolder("save/folderlink/sub"); }},
        {"rename out through a link", [] { return RenameName("save/folderlink/a.txt", "save/a.txt"); }},
        {"rename in through a link", [] { return RenameName("save/slot/own.txt", "save/folderlink/x"); }},
        {"rename through a link's slot", [] { return RenameName("save/slot/link/x", "save/x"); }},
        {"list through a link",
         [] {
             std::vector<SFolderEntry> entries;
             return ListFolder("save/folderlink", entries, 10);
         }},
        {"climb out", [] { return RemoveName("save/../outside/file"); }},
        {"write durably through a link", [] { return WriteFileDurably("save/folderlink/x", {}); }},
        {"copy out through a link",
         [] {
             return CopyFileDurably("save/slot/own.txt", "save/folderlink/own.txt") == CopyResult::kCopied;
         }},
        {"sync through a link", [] { return SyncFile("save/folderlink/a.txt"); }},
    };
    for (const auto& [what, step] : refused)
        EXPECT_FALSE(step()) << what;
    EXPECT_EQ(TreeContents("outside"), outside);

    // Removing a tree holding links removes the links, never what they lead to.
    RemoveTree("save");
    EXPECT_FALSE(fs::exists(fs::symlink_status("save")));
    EXPECT_EQ(TreeContents("outside"), outside);
}

// A file written durably is made anew: a link or a file standing at its name
// (or at its temporary's) is replaced, never written through.
TEST_F(SaveLinksTest, DurableWritesReplaceALinkAtTheirNameAndCopiesOfALinkFail) {
    const auto write = [](std::FILE* file) { return std::fputs("new", file) >= 0; };
    fs::create_symlink("../../outside/file", "save/slot/globals.gs");
    fs::create_symlink("../../outside/file", "save/slot/state.ls.tmp");
    EXPECT_TRUE(WriteFileDurably("save/slot/globals.gs", write));
    EXPECT_TRUE(ReplaceFileSafely("save/slot/state.ls", write));
    EXPECT_EQ(dir.Read("save/slot/globals.gs"), "new");
    EXPECT_EQ(dir.Read("save/slot/state.ls"), "new");
    EXPECT_FALSE(fs::exists(fs::symlink_status("save/slot/state.ls.tmp")));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("save/slot/globals.gs")));

    // Only a source with nothing at its name is missing; a link, a folder or
    // a pipe fails the copy.
    ASSERT_EQ(::mkfifo("save/slot/pipe", 0600), 0);
    fs::create_directory("save/slot/folder");
    EXPECT_EQ(CopyFileDurably("save/slot/none", "save/copy"), CopyResult::kNoSource);
    for (const char* source :
         {"save/slot/link", "save/slot/pipe", "save/slot/folder", "save/folderlink/a.txt"})
        EXPECT_EQ(CopyFileDurably(source, "save/copy"), CopyResult::kFailed) << source;
    EXPECT_FALSE(fs::exists("save/copy"));
    EXPECT_EQ(TreeContents("outside"), outside);
}

// The game's own files (its log, its lock) replace a link or a pipe at
// their name with a regular file; a folder there is left alone.
TEST_F(SaveLinksTest, OwnFilesReplaceALinkOrAPipeStandingAtTheirName) {
    ASSERT_EQ(::mkfifo("save/pipe.log", 0600), 0);
    fs::create_directory("save/folder.log");
    for (const char* path : {"save/slot/link", "save/dangling", "save/pipe.log"}) {
        UniqueFile file = OpenOwnFile(path, "a+");
        ASSERT_TRUE(file) << path;
        std::fputs("log line", file.get());
        file.reset();
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path))) << path;
        EXPECT_EQ(dir.Read(path), "log line") << path;
    }
    EXPECT_FALSE(OpenOwnFile("save/folder.log", "a+"));
    EXPECT_TRUE(fs::is_directory("save/folder.log"));
    EXPECT_FALSE(OpenOwnFile("save/folderlink/x.log", "a+"));
    EXPECT_EQ(TreeContents("outside"), outside);
    EXPECT_FALSE(fs::exists("outside/made"));
}

// save/ itself may stand on another disk, and data/ holds the installation's
// own links: both are followed.
TEST(SaveFolderLink, TheSaveFolderItselfAndTheDataFoldersLinksAreFollowed) {
    CTempDir dir;
    dir.Write("disk/save/slot/globals.gs", "saved");
    dir.Write("install/textures/a.png", "picture");
    fs::create_directory_symlink("disk/save", "save");
    fs::create_directory("data");
    fs::create_directory_symlink("../install/textures", "data/textures");

    EXPECT_TRUE(OpenFile("save/slot/globals.gs", "r"));
    EXPECT_TRUE(MakeFolders("save/slot/town"));
    EXPECT_TRUE(WriteFileDurably("save/slot/town/inn.ls",
                                 [](std::FILE* file) { return std::fputs("inn", file) >= 0; }));
    EXPECT_EQ(dir.Read("disk/save/slot/town/inn.ls"), "inn");
    EXPECT_TRUE(RenameName("save/slot", "save/other"));
    EXPECT_TRUE(fs::exists("disk/save/other/globals.gs"));
    EXPECT_TRUE(MakeFolders("save"));

    EXPECT_TRUE(OpenFile("data/textures/a.png", "r"));
    EXPECT_TRUE(OpenFile("data/TEXTURES/A.PNG", "r"));
}

// However a path reaches save/ ("." and ".." on the way, doubled slashes,
// backslashes), it meets the same walk that follows no link there.
TEST_F(SaveLinksTest, EverySpellingOfAPathIntoSaveMeetsTheSameWalk) {
    fs::create_directories("data");
    fs::create_directories("other");
    for (const char* path :
         {"data/../save/slot/link", "other/../save/slot/link", "./save//slot/./link", "save\\slot\\link"}) {
        EOpenFailure failure = EOpenFailure::kNone;
        EXPECT_FALSE(OpenFile(path, "r", &failure)) << path;
        EXPECT_NE(failure, EOpenFailure::kMissing) << path;
        EXPECT_FALSE(OpenFile(path, "a")) << path;
        EXPECT_NE(LookAtName(path), ENameKind::kFile) << path;
    }
    for (const char* path :
         {"data/../save/folderlink/sub", "other/../save/folderlink/sub", "./save/folderlink/sub"})
        EXPECT_FALSE(MakeFolders(path)) << path;
    EXPECT_FALSE(RemoveName("data/../save/folderlink/a.txt"));
    EXPECT_FALSE(RenameName("other/../save/folderlink/a.txt", "save/a.txt"));
    EXPECT_EQ(TreeContents("outside"), outside);
    EXPECT_FALSE(fs::exists("outside/made"));
}
