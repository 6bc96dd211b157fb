// Sounds, music and movies that data/ does not hold are looked for under the
// disc folder, as the other loaders look, and never in a disc folder in
// save/, which a slot's own folder may be.
#include "runtime/media/media_files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MediaDiscFolder, AMissingSoundIsFoundOnTheDiscButNeverInASlotsFolder) {
    CTempDir dir;
    dir.Write("disc/data/music/far.ogg", "on the disc");
    dir.Write("save/save1/data/music/far.ogg", "a slot's");
    CTestHost host;
    host.cdPath = "disc/";
    EXPECT_EQ(FindMediaFile("data/music/far.ogg", MissingFilePolicy::Silent), "disc/data/music/far.ogg");

    host.cdPath = "save/save1/";
    EXPECT_EQ(FindMediaFile("data/music/far.ogg", MissingFilePolicy::Silent), "");
    EXPECT_TRUE(host.fileErrors.empty());
    EXPECT_EQ(FindMediaFile("data/music/far.ogg", MissingFilePolicy::PromptUntilQuit), "");
    EXPECT_EQ(host.fileErrors, std::vector<std::string>{"data/music/far.ogg"});
}

} // namespace
