#include "core/files/durable_files.h"
#include "core/files/files.h"
#include "core/files/folder_listings.h"
#include "core/files/path_case.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

// The folder as it stands a while after it was last changed; returns its time.
fs::file_time_type AgeFolder(const std::string& folder) {
    const fs::file_time_type time = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(folder, time);
    return time;
}

std::string Numbered(const char* format, int n) {
    char text[64];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

} // namespace

// A saved game or data made on a system that ignores letter case may name
// every file of a large folder in another case: the folder is read once
// for all of them, also for names that match nothing.
TEST(PathCase, AFolderIsListedOnceForAllTheNamesMissingTheirCase) {
    CTempDir dir;
    for (int i = 0; i < 20; ++i)
        dir.Write(Numbered("save/slot/File%d.gs", i), "x");
    AgeFolder("save/slot");
    const long long before = CountFolderListings();
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 20; ++i)
            EXPECT_TRUE(OpenFile(Numbered("save/slot/FILE%d.GS", i), "rb")) << i;
    EXPECT_FALSE(OpenFile("save/slot/none.gs", "rb"));
    EXPECT_EQ(CountFolderListings() - before, 1);
}

// What the game writes, renames or makes in a folder it has listed is found
// at once, also where the folder's time cannot tell (it is put back here, as
// a file system with coarse times would leave it).
TEST(PathCase, WhatTheGameChangesInAListedFolderIsFoundAtOnce) {
    CTempDir dir;
    dir.Write("save/slot/Old.gs", "x");
    const fs::file_time_type time = AgeFolder("save/slot");
    ASSERT_EQ(ResolvePathCase("save/slot/old.gs"), "save/slot/Old.gs");
    const auto writeNothing = [](std::FILE*) { return true; };
    const struct {
        const char* change;
        std::function<bool()> make;
        const char* asked;
        const char* found;
    } changes[] = {
        {"opened for writing", [] { return OpenFile("save/slot/Opened.gs", "wb") != nullptr; },
         "save/slot/OPENED.GS", "save/slot/Opened.gs"},
        {"written", [&] { return WriteFileDurably("save/slot/Written.gs", writeNothing); },
         "save/slot/written.gs", "save/slot/Written.gs"},
        {"replaced", [&] { return ReplaceFileSafely("save/slot/Replaced.gs", writeNothing); },
         "save/slot/REPLACED.gs", "save/slot/Replaced.gs"},
        {"renamed", [] { return RenameDurably("save/slot/Old.gs", "save/slot/Renamed.gs"); },
         "save/slot/renamed.GS", "save/slot/Renamed.gs"},
        {"made", [] { return MakeDirectories("save/slot/Made/Deeper"); }, "save/slot/MADE/deeper",
         "save/slot/Made/Deeper"},
    };
    for (const auto& change : changes) {
        ASSERT_TRUE(change.make()) << change.change;
        fs::last_write_time("save/slot", time);
        EXPECT_EQ(ResolvePathCase(change.asked), change.found) << change.change;
    }
    EXPECT_EQ(ResolvePathCase("save/slot/old.gs"), "");
}

// Files another program writes or removes are seen by the folder's time,
// also a change made so soon after the listing that the time stayed the same.
TEST(PathCase, WhatAnotherProgramChangesIsFoundByTheFoldersTime) {
    CTempDir dir;
    dir.Write("data/Levels/A.ls", "x");
    AgeFolder("data/Levels");
    ASSERT_EQ(ResolvePathCase("data/levels/a.ls"), "data/Levels/A.ls");
    dir.Write("data/Levels/B.ls", "x");
    EXPECT_EQ(ResolvePathCase("data/levels/b.ls"), "data/Levels/B.ls");
    fs::remove("data/Levels/A.ls");
    EXPECT_EQ(ResolvePathCase("data/levels/a.ls"), "");

    const fs::file_time_type time = fs::last_write_time("data/Levels");
    ASSERT_EQ(ResolvePathCase("data/levels/b.ls"), "data/Levels/B.ls");
    dir.Write("data/Levels/C.ls", "x");
    fs::last_write_time("data/Levels", time); // a clock that had not moved on
    EXPECT_EQ(ResolvePathCase("data/levels/c.ls"), "data/Levels/C.ls");
}

// A saved game is read from files of its own: below save/ no link is
// matched or followed, whatever the case of the name. Below data/ links
// are followed as they always were.
TEST(PathCase, LinksBelowSaveAreNeitherMatchedNorFollowed) {
    CTempDir dir;
    dir.Write("save/slot/Real.gs", "x");
    dir.Write("data/models/Real.rs", "x");
    fs::create_symlink("Real.gs", "save/slot/Link.gs");
    fs::create_directory_symlink("slot", "save/Linked");
    fs::create_symlink("Real.rs", "data/models/Link.rs");
    fs::create_directory_symlink("models", "data/Linked");
    const struct {
        const char* asked;
        const char* found;
    } names[] = {
        {"save/slot/real.gs", "save/slot/Real.gs"},
        {"save/slot/link.gs", ""},
        {"save/slot/Link.gs", ""},
        {"save/linked/Real.gs", ""},
        {"save/Linked/real.gs", ""},
        {"SAVE/Linked/real.gs", ""},
        {"data/models/link.rs", "data/models/Link.rs"},
        {"data/linked/real.rs", "data/Linked/Real.rs"},
    };
    for (const auto& name : names)
        EXPECT_EQ(ResolvePathCase(name.asked), name.found) << name.asked;
}

// Only so many listings are kept; past that, names are still found.
TEST(PathCase, NamesAreFoundInMoreFoldersThanAreKeptListed) {
    CTempDir dir;
    const int folders = kKeptFolderListings + 20;
    for (int i = 0; i < folders; ++i) {
        dir.Write(Numbered("data/f%d/Name.txt", i), "x");
        AgeFolder(Numbered("data/f%d", i));
    }
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < folders; ++i)
            EXPECT_EQ(ResolvePathCase(Numbered("data/f%d/NAME.TXT", i)), Numbered("data/f%d/Name.txt", i));
}

// Keeping one listing past the bound makes room for it alone: the folders
// listed since are not read again.
TEST(PathCase, KeepingOneListingPastTheBoundDropsOnlyTheOldest) {
    CTempDir dir;
    const int folders = kKeptFolderListings + 1;
    for (int i = 0; i < folders; ++i) {
        dir.Write(Numbered("data/f%d/Name.txt", i), "x");
        AgeFolder(Numbered("data/f%d", i));
    }
    for (int i = 0; i < folders; ++i)
        ASSERT_EQ(ResolvePathCase(Numbered("data/f%d/NAME.TXT", i)), Numbered("data/f%d/Name.txt", i));
    const long long before = CountFolderListings();
    for (int i = 1; i < folders; ++i)
        EXPECT_EQ(ResolvePathCase(Numbered("data/f%d/name.TXT", i)), Numbered("data/f%d/Name.txt", i));
    EXPECT_EQ(CountFolderListings() - before, 0);
}

// A saved game may bring more folders than are kept listed: below save/ a
// folder is read once while it stays the same, also after its listing made
// room for others (its names are then found only as written), and again
// once the game changes it.
TEST(PathCase, ASaveFolderIsReadOnceAlsoWhenItsListingMadeRoom) {
    CTempDir dir;
    CTestHost host;
    const int folders = kKeptFolderListings + 1;
    for (int i = 0; i < folders; ++i) {
        dir.Write(Numbered("save/f%d/Name.gs", i), "x");
        AgeFolder(Numbered("save/f%d", i));
    }
    AgeFolder("save");
    for (int i = 0; i < folders; ++i)
        ASSERT_EQ(ResolvePathCase(Numbered("save/f%d/NAME.GS", i)), Numbered("save/f%d/Name.gs", i));
    const long long before = CountFolderListings();
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(ResolvePathCase("save/f0/name.gs"), "");
        EXPECT_TRUE(OpenFile("save/f0/Name.gs", "rb"));
    }
    EXPECT_EQ(CountFolderListings() - before, 0);
    EXPECT_EQ(host.log, "Too many folders listed to match letter case again in: save/f0\n");

    ASSERT_TRUE(OpenFile("save/f0/Other.gs", "wb"));
    EXPECT_EQ(ResolvePathCase("save/f0/name.gs"), "save/f0/Name.gs");
    EXPECT_EQ(CountFolderListings() - before, 1);
}

// A folder of more names than are searched is read once, however many names
// are asked for in another letter case there (a shared slot of hundreds of
// thousands of files): only names as written are found in it, and the log
// says so once. Once it holds fewer, it is searched again.
TEST(PathCase, AFolderOfTooManyNamesIsReadOnceAndNotSearched) {
    CTempDir dir;
    CTestHost host;
    constexpr int kMost = 100;
    const struct CLowered {
        ~CLowered() { SetMostMatchedNames(previous); }
        std::size_t previous = SetMostMatchedNames(kMost);
    } lowered;
    for (int i = 0; i <= kMost; ++i)
        dir.Write(Numbered("save/slot/File%03d.gs", i), "x");
    AgeFolder("save/slot");
    const long long before = CountFolderListings();
    for (int i = 0; i <= kMost; ++i) {
        EXPECT_EQ(ResolvePathCase(Numbered("save/slot/FILE%03d.GS", i)), "");
        EXPECT_FALSE(OpenFile(Numbered("save/slot/file%03d.gs", i), "rb"));
        EXPECT_TRUE(OpenFile(Numbered("save/slot/File%03d.gs", i), "rb"));
    }
    EXPECT_EQ(CountFolderListings() - before, 1);
    EXPECT_EQ(host.log, "Too many names to match letter case in: save/slot\n");

    ASSERT_TRUE(fs::remove("save/slot/File000.gs"));
    EXPECT_EQ(ResolvePathCase("save/slot/FILE001.GS"), "save/slot/File001.gs");
}

// Making folders forgets what is listed along their path only: a slot beside
// them is not read again.
TEST(PathCase, MakingFoldersForgetsNoListingBesideThem) {
    CTempDir dir;
    dir.Write("save/slot/Name.gs", "x");
    AgeFolder("save/slot");
    ASSERT_EQ(ResolvePathCase("save/slot/NAME.GS"), "save/slot/Name.gs");
    const long long before = CountFolderListings();
    ASSERT_TRUE(MakeDirectories("save/current/levels/town"));
    EXPECT_EQ(ResolvePathCase("save/slot/name.gs"), "save/slot/Name.gs");
    EXPECT_EQ(CountFolderListings() - before, 0);
}
