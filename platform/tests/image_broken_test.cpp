// Truncated and lying image files fail cleanly: no read outside the file
// (the sanitizer build checks that), no huge allocation, a Broken result.
#include "image_test_util.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace platform;
using namespace image_test;

namespace {

// Each int is narrowed to a byte, so characters and numbers can be mixed in one list; values above
// 255 would wrap.
std::vector<std::uint8_t> ByteList(std::initializer_list<int> values) {
    std::vector<std::uint8_t> bytes;
    for (int v : values)
        bytes.push_back(static_cast<std::uint8_t>(v));
    return bytes;
}

// Writes little-endian, low byte first, into bytes that must already exist: the vector is not
// grown.
void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Little-endian like Put32; at and at+1 must lie inside the vector.
void Put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Besides returning the status, checks the decoder's promise on both outcomes: on Ok the base
// level holds exactly the bytes its format and size need, and on failure no levels are left
// behind. levels.at(0) throws if Ok came with no levels, which fails the test instead of reading
// past the end.
ImageStatus Decode(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr) {
    DecodedImage decoded;
    const ImageStatus status = DecodeImage(bytes, decoded, error);
    if (status == ImageStatus::Ok) {
        const Image& base = decoded.levels.at(0);
        EXPECT_EQ(base.data.size(), ImageDataSize(base.format, base.width, base.height));
    } else {
        EXPECT_TRUE(decoded.levels.empty());
    }
    return status;
}

} // namespace

// Every cut of every fixture decodes or fails, and a file cut in half fails
// (JPEG excepted: libjpeg fills a cut-off picture with grey, as intended).
TEST(ImageBroken, TruncatedFilesFailCleanly) {
    // One fixture per format and variant, so each decoder path meets truncation.
    const char* names[] = {"picture.png",
                           "picture_alpha.png",
                           "picture.jpg",
                           "picture24.bmp",
                           "picture8.bmp",
                           "picture4_rle.bmp",
                           "picture8_rle.bmp",
                           "picture32_alpha.bmp",
                           "picture_headerless.dib",
                           "picture24.tga",
                           "picture16.tga",
                           "picture24_rle.tga",
                           "picture_mapped.tga",
                           "picture_mapped_rle.tga",
                           "picture.ppm",
                           "picture16bit.ppm",
                           "picture_text.ppm",
                           "picture_dxt1.dds",
                           "picture_dxt5_alpha.dds",
                           "picture_argb.dds"};
    for (const char* name : names) {
        const std::vector<std::uint8_t> whole = ReadFixture(name);
        ASSERT_FALSE(whole.empty()) << name;
        // Every prefix from the empty one up to one byte short of the whole file is tried; the
        // whole file itself is not.
        for (std::size_t cut = 0; cut < whole.size(); ++cut) {
            const std::vector<std::uint8_t> part(whole.begin(), whole.begin() + cut);
            const ImageStatus status = Decode(part);
            // Cuts past the middle may still decode, since some formats carry trailing data a
            // decoder can skip, so only the first half must be Broken.
            if (cut <= whole.size() / 2 && std::strcmp(name, "picture.jpg") != 0) {
                EXPECT_EQ(status, ImageStatus::Broken) << name << " cut at " << cut;
            }
        }
    }
}

// Each case must fail with Broken and leave a non-empty error message.
TEST(ImageBroken, LyingHeadersFailWithoutHugeAllocations) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;

    auto bmp = ReadFixture("picture24.bmp");
    // At 24 bits a 16384-pixel row needs 49152 bytes, and 16384 such rows need about 805 MB the
    // file does not hold.
    Put32(bmp, 18, 16384); // width
    Put32(bmp, 22, 16384); // height
    cases.push_back({"BMP larger than its data", bmp});
    bmp = ReadFixture("picture24.bmp");
    Put32(bmp, 18, 0x7fffffff);
    cases.push_back({"BMP absurd width", bmp});
    bmp = ReadFixture("picture24.bmp");
    Put32(bmp, 10, 0xfffffff0); // pixel data offset
    cases.push_back({"BMP data offset beyond the file", bmp});
    bmp = ReadFixture("picture24.bmp");
    Put16(bmp, 28, 7); // bit count
    cases.push_back({"BMP bit count 7", bmp});
    bmp = ReadFixture("picture8.bmp");
    Put32(bmp, 46, 100000); // palette entries
    cases.push_back({"BMP palette too large", bmp});
    bmp = ReadFixture("picture8.bmp");
    Put32(bmp, 14, 1000); // info header size
    cases.push_back({"BMP unknown header size", bmp});

    auto tga = ReadFixture("picture24.tga");
    Put16(tga, 12, 16000);
    Put16(tga, 14, 16000);
    cases.push_back({"TGA larger than its data", tga});
    tga = ReadFixture("picture24_rle.tga");
    Put16(tga, 12, 4000);
    Put16(tga, 14, 4000);
    cases.push_back({"TGA run-length data too short for its size", tga});
    tga = ReadFixture("picture_mapped.tga");
    // The colour map's declared length is raised far past what follows in the file.
    Put16(tga, 5, 60000); // colour map length
    cases.push_back({"TGA colour map beyond the file", tga});

    // Found by fuzzing: a grey picture with a colour map of depth 0.
    cases.push_back({"TGA colour map without entry size",
                     ByteList({3, 1, 3, 0, 0, 0, 255, 0, 0, 0, 0, 0, 16, 0, 16, 0, 8, 0, 'a', 0, 0xcf, 0})});
    // A width of 9999999 and height of 1 would need about 30 MB of samples, but only three bytes
    // follow the header.
    cases.push_back({"PPM absurd size", ByteList({'P', '6', ' ', '9', '9', '9', '9',  '9', '9', '9',
                                                  ' ', '1', ' ', '2', '5', '5', '\n', 0,   0,   0})});
    // A maximum of 0 must be refused even though one pixel's three bytes are present.
    cases.push_back({"PPM zero maximum", ByteList({'P', '6', ' ', '1', ' ', '1', ' ', '0', '\n', 0, 0, 0})});
    // A 1×1 text picture with maximum 9 gives samples 1 and 2, then x where the third should be.
    cases.push_back({"PPM text sample missing",
                     ByteList({'P', '3', ' ', '1', ' ', '1', ' ', '9', ' ', '1', ' ', '2', ' ', 'x', ' '})});

    auto dds = ReadFixture("picture_dxt1.dds");
    Put32(dds, 12, 16384);
    Put32(dds, 16, 16384);
    cases.push_back({"DDS larger than its data", dds});
    dds = ReadFixture("picture_dxt1.dds");
    Put32(dds, 4, 100); // header size
    cases.push_back({"DDS wrong header size", dds});
    dds = ReadFixture("picture_dxt1.dds");
    std::memcpy(dds.data() + 84, "ATI2", 4);
    cases.push_back({"DDS unknown compression", dds});

    auto png = ReadFixture("picture.png");
    // PNG stores the width big-endian, so this byte is the highest of the four.
    png[16] = 0x7f; // width 0x7f000010
    cases.push_back({"PNG absurd width", png});
    png = ReadFixture("picture.png");
    png[30] ^= 0xff; // header checksum
    cases.push_back({"PNG damaged header", png});

    auto jpeg = ReadFixture("picture.jpg");
    // Four bytes keep only the very start of the file, with no frame after it.
    jpeg.resize(4);
    cases.push_back({"JPEG without frames", jpeg});

    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Decode(c.bytes, &error), ImageStatus::Broken) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(ImageBroken, OutOfRangeIndexesGiveBlackNotFaults) {
    // A colour-mapped TGA whose pixels name entries past the map.
    auto tga = ReadFixture("picture_mapped.tga");
    // Pixel data begins 33 bytes in: the 18-byte header, then 3 and 4 × 3 bytes; the 16 × 16
    // indexes from there are all set to 200.
    const std::size_t pixels = 18 + 3 + 4 * 3;
    for (std::size_t i = pixels; i < pixels + 16 * 16; ++i)
        tga[i] = 200;
    DecodedImage decoded;
    ASSERT_EQ(DecodeImage(tga, decoded), ImageStatus::Ok);
    EXPECT_EQ(PixelAt(decoded.levels[0], 3, 3), (std::array<int, 4>{0, 0, 0, 255}));

    // A run-length BMP whose runs and moves go past the picture's edges.
    auto bmp = ReadFixture("picture8_rle.bmp");
    // Only the low byte of the 32-bit data offset is read, which is enough while the fixture's
    // offset is below 256.
    const std::size_t data = bmp[10];
    // In BMP run-length form: a run of 255 pixels of index 1, far longer than a row; a move of 250
    // right and 250 up; a run of 8 pixels of index 2 out there; then the end marker.
    const std::uint8_t runs[] = {255, 1, 0, 2, 250, 250, 8, 2, 0, 1};
    std::memcpy(bmp.data() + data, runs, sizeof runs);
    ASSERT_EQ(DecodeImage(bmp, decoded), ImageStatus::Ok);
    // BMP rows run bottom up, so the first run starts in row 15 counted from the top, and its
    // first pixel must keep the run's colour even though the run overflows the row.
    EXPECT_EQ(PixelAt(decoded.levels[0], 0, 15), (std::array<int, 4>{0, 255, 0, 255}));
}
