// Screenshot files: 24-bit uncompressed TGA, bottom row first, BGR.
#include "image_test_util.h"
#include "platform/image/tga_writer.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace platform;

namespace {

// A 2x2 picture: top row red, green; bottom row blue, white.
const std::vector<std::uint8_t> kTopFirst = {255, 0, 0, 9, 0, 255, 0, 9, 0, 0, 255, 9, 255, 255, 255, 9};

} // namespace

TEST(TgaWriter, HeaderAndBottomUpBgrRows) {
    const std::vector<std::uint8_t> file = EncodeTga24(2, 2, kTopFirst);
    const std::vector<std::uint8_t> header = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 0};
    ASSERT_EQ(file.size(), 18u + 2 * 2 * 3);
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin(), file.begin() + 18), header);
    const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 255, 255, 0, 0, 255, 0, 255, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 18, file.end()), pixels);

    // Rows handed over bottom first (as read back from the device) give the same file.
    const std::vector<std::uint8_t> bottomFirst(kTopFirst.begin() + 8, kTopFirst.end());
    std::vector<std::uint8_t> flipped = bottomFirst;
    flipped.insert(flipped.end(), kTopFirst.begin(), kTopFirst.begin() + 8);
    EXPECT_EQ(EncodeTga24(2, 2, flipped, true), file);
}

TEST(TgaWriter, WideSizesAreLittleEndian) {
    const std::vector<std::uint8_t> rgba(640 * 2 * 4, 0);
    const std::vector<std::uint8_t> file = EncodeTga24(640, 2, rgba);
    EXPECT_EQ(file[12], 0x80);
    EXPECT_EQ(file[13], 0x02);
    EXPECT_EQ(file.size(), 18u + 640 * 2 * 3);
}

TEST(TgaWriter, EmptyPictureIsOneBlackPixel) {
    const std::vector<std::uint8_t> file = EncodeTga24(0, 5, {});
    ASSERT_EQ(file.size(), 21u);
    EXPECT_EQ(file[12], 1);
    EXPECT_EQ(file[14], 1);
    EXPECT_EQ(file[18] | file[19] | file[20], 0);
}

TEST(TgaWriter, FileReadsBackThroughTheDecoder) {
    CTempDir dir;
    std::FILE* const file = std::fopen("shot.tga", "wb");
    ASSERT_TRUE(WriteTga24(file, 2, 2, kTopFirst));
    std::fclose(file);
    DecodedImage decoded;
    ASSERT_EQ(LoadImageFile("shot.tga", decoded), ImageStatus::Ok);
    EXPECT_EQ(image_test::PixelAt(decoded.levels[0], 0, 0), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(image_test::PixelAt(decoded.levels[0], 0, 1), (std::array<int, 4>{0, 0, 255, 255}));

    // A file that does not take the bytes says so.
    std::FILE* const readOnly = std::fopen("shot.tga", "rb");
    EXPECT_FALSE(WriteTga24(readOnly, 2, 2, kTopFirst));
    std::fclose(readOnly);
    EXPECT_FALSE(WriteTga24(nullptr, 2, 2, kTopFirst));
}
