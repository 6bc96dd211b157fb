// Helpers shared by the image tests: the fixture picture and file access.
#pragma once

#include "platform/image/image.h"
#include "tests/support/temp_dir.h"

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace image_test {

// The fixture picture: 16x16, quadrants red, green (top), blue, yellow
// (bottom); in the files with alpha the yellow quadrant has `yellowAlpha`.
inline std::array<int, 4> Expected(int x, int y, int yellowAlpha = 255) {
    const int quadrant = (x < 8 ? 0 : 1) + (y < 8 ? 0 : 2);
    switch (quadrant) {
    case 0:
        return {255, 0, 0, 255};
    case 1:
        return {0, 255, 0, 255};
    case 2:
        return {0, 0, 255, 255};
    default:
        return {255, 255, 0, yellowAlpha};
    }
}

inline std::array<int, 4> PixelAt(const platform::Image& image, int x, int y) {
    const std::uint8_t* p = image.data.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

inline std::string FixturePath(const std::string& name) {
    return SourcePath("platform/tests/fixtures/" + name);
}

inline std::vector<std::uint8_t> ReadFixture(const std::string& name) {
    std::ifstream in(FixturePath(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace image_test
