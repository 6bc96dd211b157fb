// DXT block decoding. Each 4x4 block holds two 5-6-5 colours and 2-bit
// indexes choosing among them and two colours between them; DXT1 with the
// first colour not above the second has one colour between them and
// transparent black. DXT3 adds 4-bit alpha per pixel, DXT5 two alpha values
// with 3-bit indexes choosing among interpolated ones.
#include "platform/image/dxt.h"
#include "platform/image/image_ops.h"

#include <array>

namespace platform {

namespace {

using Rgba = std::array<std::uint8_t, 4>;

// Widens 5 or 6 bits to 8 by repeating the top bits. Red 31 becomes 255; red 16 becomes 128|4 =
// 132.
Rgba From565(unsigned c) {
    const unsigned r = c >> 11 & 31, g = c >> 5 & 63, b = c & 31;
    return {static_cast<std::uint8_t>(r << 3 | r >> 2), static_cast<std::uint8_t>(g << 2 | g >> 4),
            static_cast<std::uint8_t>(b << 3 | b >> 2), 255};
}

// An integer weighted average of the colour channels; alpha is always 255. Mix(255, 0, 2, 1) gives
// 170.
Rgba Mix(const Rgba& a, const Rgba& b, int wa, int wb) {
    Rgba result{};
    for (int i = 0; i < 3; ++i)
        result[i] = static_cast<std::uint8_t>((a[i] * wa + b[i] * wb) / (wa + wb));
    result[3] = 255;
    return result;
}

// Only DXT1 passes threeColourMode; DXT3 and DXT5 colour blocks always use four colours, whatever
// the order of c0 and c1.
void DecodeColourBlock(const std::uint8_t* block, bool threeColourMode, std::array<Rgba, 16>& pixels) {
    const unsigned c0 = block[0] | block[1] << 8, c1 = block[2] | block[3] << 8;
    std::array<Rgba, 4> palette{From565(c0), From565(c1)};
    if (c0 > c1 || !threeColourMode) {
        palette[2] = Mix(palette[0], palette[1], 2, 1);
        palette[3] = Mix(palette[0], palette[1], 1, 2);
    } else {
        palette[2] = Mix(palette[0], palette[1], 1, 1);
        palette[3] = {0, 0, 0, 0};
    }
    // Two bits per pixel, pixel 0 in the lowest bits, row by row across the block.
    const std::uint32_t indexes =
        block[4] | block[5] << 8 | block[6] << 16 | static_cast<std::uint32_t>(block[7]) << 24;
    for (int i = 0; i < 16; ++i)
        pixels[i] = palette[indexes >> (2 * i) & 3];
}

void DecodeExplicitAlpha(const std::uint8_t* block, std::array<Rgba, 16>& pixels) {
    for (int i = 0; i < 16; ++i) {
        // Pixel 0 is the low nibble of byte 0. Multiplying by 17 maps 0..15 onto 0..255, so 15
        // gives 255.
        const int nibble = block[i / 2] >> (4 * (i % 2)) & 15;
        pixels[i][3] = static_cast<std::uint8_t>(nibble * 17);
    }
}

void DecodeInterpolatedAlpha(const std::uint8_t* block, std::array<Rgba, 16>& pixels) {
    const int a0 = block[0], a1 = block[1];
    std::array<std::uint8_t, 8> alpha{static_cast<std::uint8_t>(a0), static_cast<std::uint8_t>(a1)};
    // With a0 above a1 there are six steps between them. For a0 = 255 and a1 = 0, index 2 is
    // 6×255/7 = 218.
    if (a0 > a1) {
        for (int i = 1; i < 7; ++i)
            alpha[i + 1] = static_cast<std::uint8_t>(((7 - i) * a0 + i * a1) / 7);
    } else {
        // Otherwise there are four steps between them, plus fixed 0 and 255 at indexes 6 and 7.
        for (int i = 1; i < 5; ++i)
            alpha[i + 1] = static_cast<std::uint8_t>(((5 - i) * a0 + i * a1) / 5);
        alpha[6] = 0;
        alpha[7] = 255;
    }
    // 48 bits holding sixteen 3-bit indexes.
    std::uint64_t bits = 0;
    for (int i = 0; i < 6; ++i)
        bits |= static_cast<std::uint64_t>(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i)
        pixels[i][3] = alpha[bits >> (3 * i) & 7];
}

} // namespace

Image DecompressImage(const Image& image) {
    if (!IsCompressedFormat(image.format))
        return ConvertImage(image, PixelFormat::RGBA8);
    Image result = MakeImage(image.width, image.height);
    // Short data gives the blank picture as MakeImage made it, with no pixels decoded.
    if (image.data.size() < ImageDataSize(image.format, image.width, image.height))
        return result;
    // A DXT1 block is 8 bytes; a DXT3 or DXT5 block is 16, with its 8 alpha bytes before the
    // colour bytes.
    const int blockBytes = image.format == PixelFormat::DXT1 ? 8 : 16;
    // Rounded up: a width of 5 needs 2 blocks.
    const int blocksWide = (image.width + 3) / 4, blocksHigh = (image.height + 3) / 4;
    const std::uint8_t* block = image.data.data();
    std::array<Rgba, 16> pixels;
    for (int by = 0; by < blocksHigh; ++by) {
        for (int bx = 0; bx < blocksWide; ++bx, block += blockBytes) {
            if (image.format == PixelFormat::DXT1) {
                DecodeColourBlock(block, true, pixels);
            } else {
                DecodeColourBlock(block + 8, false, pixels);
                if (image.format == PixelFormat::DXT3)
                    DecodeExplicitAlpha(block, pixels);
                else
                    DecodeInterpolatedAlpha(block, pixels);
            }
            for (int i = 0; i < 16; ++i) {
                const int x = bx * 4 + i % 4, y = by * 4 + i / 4;
                // Parts of edge blocks that lie beyond the picture are decoded but not written.
                if (x < image.width && y < image.height) {
                    std::uint8_t* dst =
                        result.data.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
                    for (int c = 0; c < 4; ++c)
                        dst[c] = pixels[i][c];
                }
            }
        }
    }
    return result;
}

} // namespace platform
