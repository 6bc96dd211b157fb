// The process's memory as the kernel and the allocator count it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <malloc.h>
#include <unistd.h>

// Resident bytes from /proc/self/statm (its second field, in pages); 0 when
// it cannot be read.
inline std::int64_t ResidentBytes() {
    std::FILE* const file = std::fopen("/proc/self/statm", "r");
    if (!file)
        return 0;
    long long size = 0, resident = 0;
    const int read = std::fscanf(file, "%lld %lld", &size, &resident);
    std::fclose(file);
    return read == 2 ? resident * static_cast<std::int64_t>(sysconf(_SC_PAGESIZE)) : 0;
}

// Bytes the program holds from the allocator, in every arena and in blocks
// of their own: what a leak makes grow, without what the allocator keeps
// free for later or the pages it has not given back.
inline std::int64_t HeapBytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

// The resident bytes once the allocator has given its free pages back to
// the kernel (malloc_trim): what the program's memory occupies without the
// pages that a freed working set (a level left, a game loaded) leaves
// behind in the arenas. Trimming changes nothing the program holds.
inline std::int64_t ResidentBytesAfterTrim() {
    malloc_trim(0);
    return ResidentBytes();
}
