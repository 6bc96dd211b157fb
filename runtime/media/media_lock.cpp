/*
 * A function-local static, built on first use and kept until exit.
 */
#include "runtime/media/media_lock.h"

std::recursive_mutex& MediaLock() {
    static std::recursive_mutex lock;
    return lock;
}
