/*
 * Makes the save folder, opens the lock file for appending, duplicates its descriptor with
 * close-on-exec set and hands that copy to the platform lock. Each failure leaves `error` as the
 * path followed by the reason, and the result tells which case happened.
 */
#include "runtime/shell/instance_file.h"

#include "core/files/files.h"
#include "core/files/link_free_names.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>

platform::InstanceLockResult AcquireInstanceLock(platform::InstanceLock& lock, std::string& error) {
    error.clear();
    const auto fail = [&error](const char* path) {
        error = std::string(path) + ": " + std::strerror(errno);
        return platform::InstanceLockResult::Failed;
    };
    if (!MakeFolders(kSaveFolder))
        return fail(kSaveFolder);
    const UniqueFile file = OpenOwnFile(kInstanceLockPath, "a");
    if (!file)
        return fail(kInstanceLockPath);
    // The lock keeps a descriptor of its own; the stream goes.
    const int descriptor = ::fcntl(::fileno(file.get()), F_DUPFD_CLOEXEC, 0);
    // A negative descriptor means the duplication failed; errno still holds its reason for `fail`.
    if (descriptor < 0)
        return fail(kInstanceLockPath);
    const platform::InstanceLockResult result = lock.Acquire(descriptor);
    // Only Failed gets text; Acquired and HeldElsewhere leave `error` empty after the clear above.
    if (result == platform::InstanceLockResult::Failed)
        error = std::string(kInstanceLockPath) + ": " + lock.Error();
    return result;
}
