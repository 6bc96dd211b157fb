// The single-instance lock's file, made in save/ as the game makes the files
// of its own: the folder when it is missing, and never through a link.
#include "runtime/shell/instance_file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

using platform::InstanceLock;
using platform::InstanceLockResult;

TEST(InstanceFile, TheLockMakesTheSaveFolderAndRefusesASecondHolder) {
    CTempDir dir;
    std::string error;
    InstanceLock first;
    ASSERT_EQ(AcquireInstanceLock(first, error), InstanceLockResult::Acquired) << error;
    EXPECT_TRUE(fs::is_directory("save"));
    EXPECT_TRUE(fs::is_regular_file(kInstanceLockPath));

    InstanceLock second;
    EXPECT_EQ(AcquireInstanceLock(second, error), InstanceLockResult::HeldElsewhere);
    first.Release();
    EXPECT_EQ(AcquireInstanceLock(second, error), InstanceLockResult::Acquired);
}

// A shared save folder may bring a link by the lock's name: nothing is made
// where it leads, and the lock is taken on a file of the game's own.
TEST(InstanceFile, ALinkAtTheLocksNameIsReplacedNeverFollowed) {
    CTempDir dir;
    fs::create_directories("save");
    fs::create_directories("outside");
    fs::create_symlink("../outside/made.lock", kInstanceLockPath);
    std::string error;
    InstanceLock lock;
    EXPECT_EQ(AcquireInstanceLock(lock, error), InstanceLockResult::Acquired) << error;
    EXPECT_FALSE(fs::exists("outside/made.lock"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(kInstanceLockPath)));
}

TEST(InstanceFile, AnUnusableSaveFolderFailsWithAReason) {
    CTempDir dir;
    dir.Write("save", "a file where the folder should be");
    std::string error;
    InstanceLock lock;
    EXPECT_EQ(AcquireInstanceLock(lock, error), InstanceLockResult::Failed);
    EXPECT_NE(error.find("save"), std::string::npos) << error;
    EXPECT_FALSE(lock.IsHeld());
}
