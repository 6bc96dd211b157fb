// What a file is, learnt without reading it: whether it fits within a bound.
#pragma once

#include <cstdint>
#include <cstdio>

// The engine's text files (variable blocks, process states, renderers, the
// character map) are refused past this size. Their readers keep only what
// their tables hold but read on to the end of a string or a word however
// far that lies, and a sparse file of a gigabyte costs nothing to make. The
// shipped files are a few tens of kilobytes, a level with a full entity
// table about one megabyte, and a full globals table written out under ten.
inline constexpr std::int64_t kMostTextFileBytes = std::int64_t{64} << 20;

// False when the stream is a file of more than `mostBytes` bytes; a stream
// whose size cannot be learnt (one in memory) fits.
bool FileFits(std::FILE* file, std::int64_t mostBytes = kMostTextFileBytes);
