// The single-instance lock's file, save/instance.lock, made as the game
// makes its own files: save/ is created when missing, and a link or a
// special file standing at the lock's name is replaced by a regular file,
// never followed.
#pragma once

#include "platform/instance_lock.h"

#include <string>

constexpr const char* kInstanceLockPath = "save/instance.lock";

// Opens the file and takes the lock on it. `error` says why it failed.
platform::InstanceLockResult AcquireInstanceLock(platform::InstanceLock& lock, std::string& error);
