// What a file is, learnt without reading it: its stamp, and whether it
// fits within a bound.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

// The engine's text files (variable blocks, process states, renderers, the
// character map) are refused past this size. Their readers keep only what
// their tables hold but read on to the end of a string or a word however
// far that lies, and a sparse file of a gigabyte costs nothing to make. The
// shipped files are a few tens of kilobytes, a level with a full entity
// table is about one megabyte, and a full globals table written out is less
// than ten.
inline constexpr std::int64_t kMostTextFileBytes = std::int64_t{64} << 20;

// False when the stream is a file of more than `mostBytes` bytes; a stream
// whose size cannot be learnt (one in memory) fits.
bool FileFits(std::FILE* file, std::int64_t mostBytes = kMostTextFileBytes);

// The size of the open file; 0 when it cannot be learnt.
std::int64_t FileBytes(std::FILE* file);

// Enough to tell, without reading a file, whether it has been put in
// place, replaced or changed since. Callers that ask again and again for a
// file that failed to read keep its stamp and read it again only once the
// stamp differs.
struct SFileStamp {
    bool present = false; // a regular file opens by that name
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t changedNanoseconds = 0;

    bool operator==(const SFileStamp&) const = default;
};

// The stamp of the file that OpenFile opens for reading by that path.
SFileStamp StampFile(std::string_view path);
