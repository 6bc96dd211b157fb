// The single-instance lock: an exclusive advisory lock on a file, taken
// before anything else at program start. A second copy of the program finds
// the lock held and ends with exit status 1. The lock goes with the object
// (and with the process, however it ends). The file itself is opened by the
// program (the game's own file opening keeps links out of save/).
#pragma once

#include <string>

namespace platform {

enum class InstanceLockResult {
    Acquired,
    HeldElsewhere, // another running copy holds it
    Failed,        // the file could not be locked; see Error()
};

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Tries to lock an open file without waiting. The object takes the
    // descriptor over: it is closed when the lock is not taken, and on
    // Release otherwise.
    InstanceLockResult Acquire(int descriptor);
    void Release();

    bool IsHeld() const { return fd_ >= 0; }
    const std::string& Error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

} // namespace platform
