/*
 * Tests InstanceLock over a file descriptor: a second holder in the same process is refused until
 * the first releases, and a forked process is refused until the holder is destroyed. An invalid
 * descriptor gives Failed with a message. Each test opens "instance.lock" by a relative name,
 * relying on CTempDir for the directory.
 */
#include "platform/instance_lock.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::InstanceLock;
using platform::InstanceLockResult;

namespace {

// Each call opens a fresh descriptor on the same file, so every lock competes through its own open
// file.
int OpenLockFile() { return ::open("instance.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0644); }

} // namespace

TEST(InstanceLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    CTempDir dir;
    InstanceLock first;
    ASSERT_EQ(first.Acquire(OpenLockFile()), InstanceLockResult::Acquired) << first.Error();
    EXPECT_TRUE(first.IsHeld());

    InstanceLock second;
    EXPECT_EQ(second.Acquire(OpenLockFile()), InstanceLockResult::HeldElsewhere);
    EXPECT_FALSE(second.IsHeld());

    first.Release();
    // The refused object can acquire later with a new descriptor once the first holder has
    // released.
    EXPECT_EQ(second.Acquire(OpenLockFile()), InstanceLockResult::Acquired);
}

TEST(InstanceLock, AnotherProcessIsRefusedUntilTheHolderEnds) {
    CTempDir dir;
    auto lockInChild = [] {
        // The child exits with 1 when refused and 0 when it acquires; -1 means it did not exit
        // normally.
        const pid_t child = fork();
        if (child == 0) {
            InstanceLock lock;
            _exit(lock.Acquire(OpenLockFile()) == InstanceLockResult::HeldElsewhere ? 1 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    {
        InstanceLock holder;
        ASSERT_EQ(holder.Acquire(OpenLockFile()), InstanceLockResult::Acquired);
        EXPECT_EQ(lockInChild(), 1);
    }
    EXPECT_EQ(lockInChild(), 0);
}

TEST(InstanceLock, NoFileToLockFailsWithAReason) {
    InstanceLock lock;
    EXPECT_EQ(lock.Acquire(-1), InstanceLockResult::Failed);
    EXPECT_FALSE(lock.Error().empty());
    EXPECT_FALSE(lock.IsHeld());
}
