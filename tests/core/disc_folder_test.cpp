// The disc folder serves the game's data that data/ does not hold, and is
// never a player's folder: a disc folder in save/, however its path
// reaches it, is not looked in, and a saved game's path is looked for on
// no disc.
#include "core/files/disc_folder.h"
#include "core/files/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct SDiscFolderCase {
    const char* name;
    // The CDPath setting; "{cwd}" stands for the working folder's real path.
    const char* cdPath;
    // Where the file the loader asks for lies, in the working folder.
    const char* file;
    // A link made after the file (its name, then where it leads from its
    // own folder), or none.
    const char* link;
    const char* linkTarget;
    bool lookedIn;
};

const SDiscFolderCase kDiscFolderCases[] = {
    {"AFolderOfTheWorkingFolder", "disc/", "disc/data/x.rs", nullptr, nullptr, true},
    {"ADriveOfNoFolder", "D:/", "D:/data/x.rs", nullptr, nullptr, true},
    {"ALinkToAFolderElsewhere", "disclink/", "elsewhere/data/x.rs", "disclink", "elsewhere", true},
    {"ASlotsFolder", "save/save1/", "save/save1/data/x.rs", nullptr, nullptr, false},
    {"ASlotsFolderInCapitals", "SAVE/save1/", "SAVE/save1/data/x.rs", nullptr, nullptr, false},
    {"ASlotsFolderFromTheWorkingFolder", "./save/save1/", "save/save1/data/x.rs", nullptr, nullptr, false},
    {"ASlotsFolderByAClimb", "data/../save/save1/", "save/save1/data/x.rs", nullptr, nullptr, false},
    {"TheSaveFolderItself", "save/", "save/data/x.rs", nullptr, nullptr, false},
    {"ASlotsFolderFromTheRoot", "{cwd}/save/save1/", "save/save1/data/x.rs", nullptr, nullptr, false},
    {"ASlotsFolderThroughTheProcessesFolder", "/proc/self/cwd/save/save1/", "save/save1/data/x.rs", nullptr,
     nullptr, false},
    {"ASlotsFolderInAnotherCaseFromTheRoot", "/proc/self/cwd/Save/Save1/", "save/save1/data/x.rs", nullptr,
     nullptr, false},
    {"ALinkToASlotsFolder", "savelink/", "save/save1/data/x.rs", "savelink", "save/save1", false},
    {"ALinkBelowTheDiscFolderToASlot", "disc/", "save/save1/data/x.rs", "disc/data", "../save/save1/data",
     false},
};

void PrintTo(const SDiscFolderCase& c, std::ostream* out) { *out << c.name; }

class DiscFolderCases : public ::testing::TestWithParam<SDiscFolderCase> {};

// A file of the game's data that data/ lacks: found where the disc folder
// holds it, or asked for on the disc (Cancel) where the disc folder is not
// looked in.
TEST_P(DiscFolderCases, TheGamesMissingDataIsLookedForThereOnlyOutsideSave) {
    const SDiscFolderCase& c = GetParam();
    CTempDir dir;
    dir.Write("data/here.rs", "here");
    dir.Write(c.file, "on the disc");
    if (c.link) {
        if (fs::path(c.link).has_parent_path())
            fs::create_directories(fs::path(c.link).parent_path());
        fs::create_directory_symlink(c.linkTarget, c.link);
    }
    CTestHost host;
    host.cdPath = c.cdPath;
    if (const std::size_t at = host.cdPath.find("{cwd}"); at != std::string::npos)
        host.cdPath.replace(at, 5, fs::canonical(".").string());

    const UniqueFile file = OpenDataFile("data/x.rs");
    EXPECT_EQ(static_cast<bool>(file), c.lookedIn);
    EXPECT_EQ(host.fileErrors.size(), c.lookedIn ? 0u : 1u);
    EXPECT_EQ(PathOnDisc("data/x.rs").empty(), !c.lookedIn) << PathOnDisc("data/x.rs");
}

INSTANTIATE_TEST_SUITE_P(DiscFolders, DiscFolderCases, ::testing::ValuesIn(kDiscFolderCases),
                         [](const ::testing::TestParamInfo<SDiscFolderCase>& info) {
                             return std::string(info.param.name);
                         });

// Only the game's data is on a disc: a saved game's file, or a path in
// neither folder, is never looked for there. What is found there is found
// in any letter case; what is not there is nothing to look at.
TEST(DiscFolder, OnlyPathsInDataAreLookedForOnTheDisc) {
    CTempDir dir;
    dir.Write("disc/data/x.rs", "on the disc");
    dir.Write("disc/save/save1/x.rs", "on the disc");
    dir.Write("disc/other/x.rs", "on the disc");
    dir.Write("save/save1/keep", "");
    CTestHost host;
    host.cdPath = "disc/";
    EXPECT_EQ(PathOnDisc("data/x.rs"), "disc/data/x.rs");
    EXPECT_EQ(PathOnDisc("Data\\X.rs"), "disc/data/x.rs");
    EXPECT_EQ(PathOnDisc("data/y.rs"), "");
    EXPECT_EQ(PathOnDisc("save/save1/x.rs"), "");
    EXPECT_EQ(PathOnDisc("other/x.rs"), "");
    EXPECT_EQ(PathOnDisc("data/../save/save1/x.rs"), "");
    EXPECT_FALSE(OpenDataFile("save/save1/x.rs"));
    EXPECT_FALSE(OpenDataFile("other/x.rs"));
}

} // namespace
