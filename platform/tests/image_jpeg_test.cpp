// JPEG colour layouts other than the usual YCbCr: grey and (Adobe) CMYK
// files, written here with libjpeg's encoder.
#include "image_test_util.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

using namespace platform;

namespace {

// A 16x8 JPEG of one flat colour in the given layout (1 or 4 components).
std::vector<std::uint8_t> EncodeFlat(J_COLOR_SPACE space, int components, const std::uint8_t* value) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = 16;
    info.image_height = 8;
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(16 * components);
    for (std::size_t i = 0; i < row.size(); ++i)
        row[i] = value[i % components];
    while (info.next_scanline < info.image_height) {
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

} // namespace

TEST(ImageJpeg, GreyFileGivesEqualChannels) {
    const std::uint8_t grey = 90;
    DecodedImage decoded;
    ASSERT_EQ(DecodeImage(EncodeFlat(JCS_GRAYSCALE, 1, &grey), decoded), ImageStatus::Ok);
    const auto pixel = image_test::PixelAt(decoded.levels[0], 5, 5);
    EXPECT_NEAR(pixel[0], 90, 1);
    EXPECT_EQ(pixel[1], pixel[0]);
    EXPECT_EQ(pixel[2], pixel[0]);
    EXPECT_EQ(pixel[3], 255);
}

TEST(ImageJpeg, AdobeCmykFileGivesRgb) {
    // libjpeg writes CMYK with an Adobe marker, whose convention stores the
    // inks inverted: 255 means no ink. Cyan ink only, full: (0, 255, 255, 255).
    const std::uint8_t cyan[4] = {0, 255, 255, 255};
    DecodedImage decoded;
    ASSERT_EQ(DecodeImage(EncodeFlat(JCS_CMYK, 4, cyan), decoded), ImageStatus::Ok);
    const auto pixel = image_test::PixelAt(decoded.levels[0], 3, 3);
    EXPECT_NEAR(pixel[0], 0, 2);
    EXPECT_NEAR(pixel[1], 255, 2);
    EXPECT_NEAR(pixel[2], 255, 2);
}
