// Screenshots as 24-bit uncompressed TGA files: an 18-byte header, then the
// rows from the bottom row up, each left to right, three bytes a pixel in
// the order blue, green, red.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

namespace platform {

// `rgba` holds width x height pixels of four bytes (red, green, blue,
// alpha; alpha is dropped), rows top first unless `bottomUp` (as the
// device reads them back). An empty picture gives a 1x1 black file.
std::vector<std::uint8_t> EncodeTga24(int width, int height, std::span<const std::uint8_t> rgba,
                                      bool bottomUp = false);

// Writes EncodeTga24's bytes into a file its caller opened (and closes);
// false when they cannot be written.
bool WriteTga24(std::FILE* file, int width, int height, std::span<const std::uint8_t> rgba,
                bool bottomUp = false);

} // namespace platform
