// The single-instance lock: an exclusive advisory lock on a file under
// save/, taken before anything else at program start. A second copy of the
// program finds the lock held and ends with exit status 1. The lock goes
// with the object (and with the process, however it ends).
#pragma once

#include <string>

namespace platform {

constexpr const char* kInstanceLockPath = "save/instance.lock";

enum class InstanceLockResult {
    Acquired,
    HeldElsewhere, // another running copy holds it
    Failed,        // the file could not be created or locked; see Error()
};

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Creates the file's folder when missing, opens the file and tries to
    // lock it without waiting.
    InstanceLockResult Acquire(const std::string& path = kInstanceLockPath);
    void Release();

    bool IsHeld() const { return fd_ >= 0; }
    const std::string& Error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

} // namespace platform
