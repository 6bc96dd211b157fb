#include "platform/instance_lock.h"

#include <cerrno>
#include <cstring>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

InstanceLock::~InstanceLock() { Release(); }

InstanceLockResult InstanceLock::Acquire(int descriptor) {
    Release();
    error_.clear();
    if (descriptor < 0) {
        error_ = "no file to lock";
        return InstanceLockResult::Failed;
    }
    // flock locks belong to the open file description: a second open of the
    // same file, in this process or another, is refused while this one holds.
    int result;
    do {
        result = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        ::close(descriptor);
        if (error == EWOULDBLOCK)
            return InstanceLockResult::HeldElsewhere;
        error_ = std::strerror(error);
        return InstanceLockResult::Failed;
    }
    fd_ = descriptor;
    return InstanceLockResult::Acquired;
}

void InstanceLock::Release() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
        fd_ = -1;
    }
}

} // namespace platform
