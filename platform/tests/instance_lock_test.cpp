#include "platform/instance_lock.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using platform::InstanceLock;
using platform::InstanceLockResult;

TEST(InstanceLock, CreatesTheSaveFolderAndRefusesASecondHolder) {
    CTempDir dir;
    InstanceLock first;
    ASSERT_EQ(first.Acquire(), InstanceLockResult::Acquired) << first.Error();
    EXPECT_TRUE(std::filesystem::is_directory("save"));
    EXPECT_TRUE(first.IsHeld());

    InstanceLock second;
    EXPECT_EQ(second.Acquire(), InstanceLockResult::HeldElsewhere);
    EXPECT_FALSE(second.IsHeld());

    first.Release();
    EXPECT_EQ(second.Acquire(), InstanceLockResult::Acquired);
}

TEST(InstanceLock, AnotherProcessIsRefusedUntilTheHolderEnds) {
    CTempDir dir;
    auto lockInChild = [] {
        const pid_t child = fork();
        if (child == 0) {
            InstanceLock lock;
            _exit(lock.Acquire() == InstanceLockResult::HeldElsewhere ? 1 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    {
        InstanceLock holder;
        ASSERT_EQ(holder.Acquire(), InstanceLockResult::Acquired);
        EXPECT_EQ(lockInChild(), 1);
    }
    EXPECT_EQ(lockInChild(), 0);
}

TEST(InstanceLock, UnusablePathFailsWithAReason) {
    CTempDir dir;
    dir.Write("save", "a file where the folder should be");
    InstanceLock lock;
    EXPECT_EQ(lock.Acquire(), InstanceLockResult::Failed);
    EXPECT_FALSE(lock.Error().empty());
    EXPECT_FALSE(lock.IsHeld());
}
