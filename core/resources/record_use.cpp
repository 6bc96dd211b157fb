/*
 * Hands out use stamps counting up from 1, so 0 never appears as a stamp.
 */
#include "core/resources/record_use.h"

#include <atomic>

std::uint64_t NextRecordUse() {
    static std::atomic<std::uint64_t> uses{0};
    return uses.fetch_add(1, std::memory_order_relaxed) + 1;
}
