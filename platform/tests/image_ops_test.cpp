// Box resizing, mip chains, pixel format conversion, DXT blocks and the
// texture preparation that combines them.
#include "image_test_util.h"
#include "platform/image/dxt.h"
#include "platform/image/image_ops.h"
#include "platform/image/texture_image.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace platform;
using namespace image_test;

namespace {

// Writes the listed levels into R, G and B of consecutive pixels in row order, with alpha 255.
// Indexing by i * 4 assumes MakeImage gives 4 bytes per pixel.
Image Grey(int width, int height, std::initializer_list<int> levels) {
    Image image = MakeImage(width, height);
    std::size_t i = 0;
    for (int v : levels) {
        std::memset(image.data.data() + i * 4, v, 3);
        image.data[i * 4 + 3] = 255;
        ++i;
    }
    return image;
}

// The test images are grey, so red stands for all three colour channels.
int Red(const Image& image, int x, int y) { return PixelAt(image, x, y)[0]; }

// Reads the i-th 16-bit pixel in host byte order. memcpy copies the two bytes without casting the
// byte buffer to a wider type.
std::uint16_t Word(const Image& image, int i) {
    std::uint16_t word;
    std::memcpy(&word, image.data.data() + i * 2, 2);
    return word;
}

// Builds a single 4x4 compressed image straight from raw block bytes. Nothing checks the length,
// so the list must be 8 bytes for DXT1 and 16 for DXT5.
Image Block(PixelFormat format, std::initializer_list<int> bytes) {
    Image image;
    image.width = image.height = 4;
    image.format = format;
    for (int b : bytes)
        image.data.push_back(static_cast<std::uint8_t>(b));
    return image;
}

} // namespace

TEST(ImageOps, BoxResizeAveragesCoveredAreas) {
    // Row 0 holds 0 40 100 200 and row 1 holds 80 120 100 0, so each pixel of the 2x1 target
    // covers a 2x2 area.
    const Image source = Grey(4, 2, {0, 40, 100, 200, 80, 120, 100, 0});
    const Image half = ResizeImage(source, 2, 1);
    EXPECT_EQ(Red(half, 0, 0), 60);  // (0 + 40 + 80 + 120) / 4
    EXPECT_EQ(Red(half, 1, 0), 100); // (100 + 200 + 100 + 0) / 4

    // Three pixels onto two: each target covers one and a half.
    const Image uneven = ResizeImage(Grey(3, 1, {0, 90, 180}), 2, 1);
    // Target 0 covers source 0 and half of source 1: (0 + 45) / 1.5 = 30. Target 1 covers the
    // other half of source 1 and all of source 2: (45 + 180) / 1.5 = 150.
    EXPECT_EQ(Red(uneven, 0, 0), 30);
    EXPECT_EQ(Red(uneven, 1, 0), 150);

    // Enlarging by a whole factor repeats pixels.
    const Image doubled = ResizeImage(Grey(2, 1, {10, 250}), 4, 2);
    // Each source pixel covers 2x2 target pixels, so x = 1 still comes from source 0 and x = 2
    // from source 1.
    EXPECT_EQ(Red(doubled, 1, 1), 10);
    EXPECT_EQ(Red(doubled, 2, 0), 250);
}

TEST(ImageOps, MipChainHalvesDownToOnePixel) {
    DecodedImage decoded;
    ASSERT_EQ(LoadImageFile(FixturePath("picture.png"), decoded), ImageStatus::Ok);
    // At 16x4 the top two rows keep red and green and the bottom two keep blue and yellow.
    const Image wide = ResizeImage(decoded.levels[0], 16, 4);
    const std::vector<Image> chain = BuildMipChain(wide, 0);
    ASSERT_EQ(chain.size(), 5u);
    // Each side halves but never drops below 1. The length follows the larger side, so 16 gives
    // five levels.
    const int widths[] = {16, 8, 4, 2, 1}, heights[] = {4, 2, 1, 1, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(chain[i].width, widths[i]);
        EXPECT_EQ(chain[i].height, heights[i]);
    }
    // The last level is the mean of the four quadrants.
    EXPECT_EQ(PixelAt(chain[4], 0, 0), (std::array<int, 4>{128, 128, 64, 255}));
    EXPECT_EQ(BuildMipChain(wide, 2).size(), 2u);
    // 256 halves to 1 through 256, 128, 64, 32, 16, 8, 4, 2, 1, which is nine levels.
    EXPECT_EQ(FullMipCount(256, 256), 9);
}

TEST(ImageOps, SixteenBitLayouts) {
    Image colours = MakeImage(3, 1);
    // Three pixels: opaque red, green with alpha 0, and blue with alpha 127.
    const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 127};
    std::memcpy(colours.data.data(), pixels, sizeof pixels);

    const Image rgb565 = ConvertImage(colours, PixelFormat::RGB565);
    // 565 keeps red in the top five bits, green in the middle six and blue in the low five, and
    // drops alpha.
    EXPECT_EQ(Word(rgb565, 0), 0xF800);
    EXPECT_EQ(Word(rgb565, 1), 0x07E0);
    EXPECT_EQ(Word(rgb565, 2), 0x001F);

    const Image rgba5551 = ConvertImage(colours, PixelFormat::RGBA5551);
    // 5551 puts red in bits 11-15, green in 6-10, blue in 1-5 and alpha in bit 0.
    EXPECT_EQ(Word(rgba5551, 0), 0xF801);
    EXPECT_EQ(Word(rgba5551, 1), 0x07C0); // alpha 0
    EXPECT_EQ(Word(rgba5551, 2), 0x003E); // alpha 127 rounds to 0

    const Image rgba4444 = ConvertImage(colours, PixelFormat::RGBA4444);
    // 4444 puts alpha in the low nibble. Blue gives 0x00F0, and alpha 127 * 15 / 255 = 7.47 rounds
    // to 7.
    EXPECT_EQ(Word(rgba4444, 0), 0xF00F);
    EXPECT_EQ(Word(rgba4444, 2), 0x00F7);

    // Back to RGBA8: levels that 16 bits hold come back exactly.
    EXPECT_EQ(ConvertImage(rgba5551, PixelFormat::RGBA8).data,
              (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 0}));
    // The 4-bit alpha 7 expands as 7 * 17 = 119, so 127 does not come back exactly.
    EXPECT_EQ(PixelAt(ConvertImage(rgba4444, PixelFormat::RGBA8), 2, 0),
              (std::array<int, 4>{0, 0, 255, 119}));
}

TEST(ImageOps, DitherSpreadsALevelBetweenTwo) {
    // 144 lies halfway between the 5-bit levels 17 and 18 (144 * 31 / 255 = 17.5).
    Image flat = MakeImage(4, 4);
    for (std::size_t i = 0; i < flat.data.size(); i += 4)
        flat.data[i] = 144, flat.data[i + 3] = 255;
    // Without dithering, each pixel rounds alone, and 17.5 goes up to 18 in every pixel.
    const Image rounded = ConvertImage(flat, PixelFormat::RGB565, false);
    // The test expects exactly 8 of the 16 pixels raised to 18, so over this 4x4 area the dither
    // pattern must average 17.5.
    const Image dithered = ConvertImage(flat, PixelFormat::RGB565, true);
    int raised = 0;
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(Word(rounded, i) >> 11, 18);
        const int level = Word(dithered, i) >> 11;
        EXPECT_TRUE(level == 17 || level == 18) << level;
        raised += level == 18;
    }
    EXPECT_EQ(raised, 8);
}

TEST(ImageOps, DxtBlocksDecode) {
    // DXT1, four-colour mode: c0 white > c1 black, indexes 0 1 2 3 on row 0.
    const Image four = DecompressImage(Block(PixelFormat::DXT1, {0xff, 0xff, 0, 0, 0xe4, 0, 0, 0}));
    EXPECT_EQ(PixelAt(four, 0, 0), (std::array<int, 4>{255, 255, 255, 255}));
    EXPECT_EQ(PixelAt(four, 1, 0), (std::array<int, 4>{0, 0, 0, 255}));
    // Index 2 is (2 * 255 + 0) / 3 = 170, and index 3 is (255 + 2 * 0) / 3 = 85.
    EXPECT_EQ(PixelAt(four, 2, 0), (std::array<int, 4>{170, 170, 170, 255}));
    EXPECT_EQ(PixelAt(four, 3, 0), (std::array<int, 4>{85, 85, 85, 255}));
    // Three-colour mode: c0 black <= c1 white; index 2 the middle, 3 transparent.
    const Image three = DecompressImage(Block(PixelFormat::DXT1, {0, 0, 0xff, 0xff, 0xe4, 0, 0, 0}));
    // Index 2 is the plain average (0 + 255) / 2, truncated to 127.
    EXPECT_EQ(PixelAt(three, 2, 0), (std::array<int, 4>{127, 127, 127, 255}));
    EXPECT_EQ(PixelAt(three, 3, 0), (std::array<int, 4>{0, 0, 0, 0}));

    // DXT5 alpha: 200 > 100 gives eight steps; pixel 0 index 2, pixel 1 index 7.
    const Image eight = DecompressImage(
        Block(PixelFormat::DXT5, {200, 100, 0x3a, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0}));
    // Bytes 0-1 are the two alphas and the next six bytes hold 3-bit indexes. 0x3a is binary
    // 00111010: its low three bits give 2 for pixel 0 and the next three give 7 for pixel 1. Bytes
    // 8-15 form a white colour block.
    EXPECT_EQ(PixelAt(eight, 0, 0)[3], (6 * 200 + 100) / 7);
    EXPECT_EQ(PixelAt(eight, 1, 0)[3], (200 + 6 * 100) / 7);
    // 100 <= 200 gives six steps plus 0 and 255 (indexes 6 and 7).
    const Image six = DecompressImage(
        Block(PixelFormat::DXT5, {100, 200, 0xfe, 0x03, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0}));
    // 0x03fe read three bits at a time from the low end gives 6, 7, 7 and 1. In this mode 6 gives
    // 0, 7 gives 255, and index 1 gives the second alpha, 200.
    EXPECT_EQ(PixelAt(six, 0, 0)[3], 0);
    EXPECT_EQ(PixelAt(six, 1, 0)[3], 255);
    EXPECT_EQ(PixelAt(six, 2, 0)[3], 255);
    EXPECT_EQ(PixelAt(six, 3, 0)[3], 200);
}

TEST(ImageOps, TexturePreparationFollowsTheRequest) {
    TextureRequest request;
    request.width = 8;
    request.height = 4;
    request.mipLevels = 3;
    request.format = PixelFormat::RGBA5551;
    TextureImage texture;
    // 8x4 with three levels gives 8x4, 4x2 and 2x1.
    ASSERT_EQ(LoadTextureImage(FixturePath("picture_alpha.png"), request, texture), ImageStatus::Ok);
    EXPECT_EQ(texture.deviceFormat, PixelFormat::RGBA5551);
    ASSERT_EQ(texture.levels.size(), 3u);
    EXPECT_EQ(texture.levels[2].width, 2);
    EXPECT_EQ(texture.levels[2].height, 1);
    EXPECT_EQ(texture.levels[0].format, PixelFormat::RGBA5551);
    // This matches opaque red in SixteenBitLayouts; pixel 0 lies in the red top-left quadrant.
    EXPECT_EQ(Word(texture.levels[0], 0), 0xF801); // red, opaque

    // A DDS file of the asked size with enough levels stays compressed.
    request = {};
    request.format = PixelFormat::DXT5;
    request.mipLevels = 3;
    ASSERT_EQ(LoadTextureImage(FixturePath("picture_dxt5_alpha.dds"), request, texture), ImageStatus::Ok);
    EXPECT_EQ(texture.deviceFormat, PixelFormat::DXT5);
    // The file has five levels; asking for three keeps the first three as DXT5 blocks.
    ASSERT_EQ(texture.levels.size(), 3u);
    EXPECT_EQ(texture.levels[1].format, PixelFormat::DXT5);

    // At another size it is decoded; a DXT request then hands RGBA to the device.
    request.width = request.height = 8;
    ASSERT_EQ(LoadTextureImage(FixturePath("picture_dxt1.dds"), request, texture), ImageStatus::Ok);
    EXPECT_EQ(texture.deviceFormat, PixelFormat::DXT5);
    EXPECT_EQ(texture.levels[0].format, PixelFormat::RGBA8);
    // (7, 7) of 8x8 is the yellow quadrant, opaque because the DXT1 fixture stores no alpha.
    EXPECT_EQ(PixelAt(texture.levels[0], 7, 7), (std::array<int, 4>{255, 255, 0, 255}));

    // Without a DXT request a compressed file comes out uncompressed.
    request = {};
    request.format = PixelFormat::RGBA8;
    ASSERT_EQ(LoadTextureImage(FixturePath("picture_dxt3_alpha.dds"), request, texture), ImageStatus::Ok);
    EXPECT_EQ(texture.levels[0].format, PixelFormat::RGBA8);
    // (15, 15) is yellow with the DXT3 fixture's 4-bit alpha, expanded to 136.
    EXPECT_EQ(PixelAt(texture.levels[0], 15, 15), (std::array<int, 4>{255, 255, 0, 136}));

    // The failed load also clears the levels left by the previous successful load.
    EXPECT_EQ(LoadTextureImage("no/such/file.png", request, texture), ImageStatus::NotFound);
    EXPECT_TRUE(texture.levels.empty());
}
