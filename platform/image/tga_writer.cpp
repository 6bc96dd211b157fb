// The screenshot file writer.
#include "platform/image/tga_writer.h"

namespace platform {

std::vector<std::uint8_t> EncodeTga24(int width, int height, std::span<const std::uint8_t> rgba,
                                      bool bottomUp) {
    // Sizes the 16-bit header fields cannot hold, sizes of zero or less, and a buffer shorter than
    // width × height × 4 bytes all count as empty and give a 1x1 file with one black pixel.
    const bool empty = width <= 0 || height <= 0 || width > 65535 || height > 65535 ||
                       rgba.size() < static_cast<std::size_t>(width) * height * 4;
    if (empty)
        width = height = 1;
    std::vector<std::uint8_t> file(18, 0);
    file[2] = 2; // uncompressed true colour
    // Width and height are stored low byte first: 640 gives 0x80, 0x02.
    file[12] = static_cast<std::uint8_t>(width);
    file[13] = static_cast<std::uint8_t>(width >> 8);
    file[14] = static_cast<std::uint8_t>(height);
    file[15] = static_cast<std::uint8_t>(height >> 8);
    file[16] = 24;
    file[17] = 0; // bottom-left origin, no alpha bits
    if (empty) {
        file.insert(file.end(), 3, 0);
        return file;
    }
    file.reserve(18 + static_cast<std::size_t>(width) * height * 3);
    for (int row = 0; row < height; ++row) {
        // The file runs bottom row up, so with top-first input, file row 0 takes source row height
        // − 1.
        const int source = bottomUp ? row : height - 1 - row;
        const std::uint8_t* p = rgba.data() + static_cast<std::size_t>(source) * width * 4;
        for (int x = 0; x < width; ++x, p += 4) {
            file.push_back(p[2]);
            file.push_back(p[1]);
            file.push_back(p[0]);
        }
    }
    return file;
}

bool WriteTga24(std::FILE* file, int width, int height, std::span<const std::uint8_t> rgba, bool bottomUp) {
    const std::vector<std::uint8_t> bytes = EncodeTga24(width, height, rgba, bottomUp);
    // False for a null file, a short write or a failed flush.
    return file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
}

} // namespace platform
