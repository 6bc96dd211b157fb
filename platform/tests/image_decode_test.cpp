// Every reader decodes the same fixture picture to the same pixels.
#include "image_test_util.h"
#include "platform/image/dxt.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace platform;
using namespace image_test;

namespace {

// One row per fixture file: the reader it must be recognised as, the alpha its yellow quadrant
// must decode to, and the largest per-channel difference allowed from the expected picture.
struct Fixture {
    const char* name;
    ImageFileType type;
    int yellowAlpha; // 255 when the file stores no alpha
    int tolerance;   // lossy formats come within a few levels
};

// The rows cover storage variants of each format: row order, palettes, RLE, 16-bit and text PPM, a
// headerless DIB, and DXT and uncompressed DDS. Every row is held to the same 16x16 four-quadrant
// picture, and only the JPEG row may differ from it at all.
const Fixture kFixtures[] = {
    {"picture.png", ImageFileType::Png, 255, 0},
    {"picture_alpha.png", ImageFileType::Png, 128, 0},
    {"picture_palette.png", ImageFileType::Png, 255, 0},
    {"picture.jpg", ImageFileType::Jpeg, 255, 4},
    {"picture24.bmp", ImageFileType::Bmp, 255, 0},
    {"picture24_topdown.bmp", ImageFileType::Bmp, 255, 0},
    {"picture8.bmp", ImageFileType::Bmp, 255, 0},
    {"picture4.bmp", ImageFileType::Bmp, 255, 0},
    {"picture8_rle.bmp", ImageFileType::Bmp, 255, 0},
    {"picture4_rle.bmp", ImageFileType::Bmp, 255, 0},
    {"picture16.bmp", ImageFileType::Bmp, 255, 0},
    {"picture16_565.bmp", ImageFileType::Bmp, 255, 0},
    {"picture32.bmp", ImageFileType::Bmp, 255, 0},
    {"picture32_alpha.bmp", ImageFileType::Bmp, 128, 0},
    {"picture_headerless.dib", ImageFileType::Bmp, 255, 0},
    {"picture24.tga", ImageFileType::Tga, 255, 0},
    {"picture24_topdown.tga", ImageFileType::Tga, 255, 0},
    {"picture32_alpha.tga", ImageFileType::Tga, 128, 0},
    {"picture16.tga", ImageFileType::Tga, 255, 0},
    {"picture24_rle.tga", ImageFileType::Tga, 255, 0},
    {"picture_mapped.tga", ImageFileType::Tga, 255, 0},
    {"picture_mapped_rle.tga", ImageFileType::Tga, 255, 0},
    {"picture.ppm", ImageFileType::Ppm, 255, 0},
    {"picture16bit.ppm", ImageFileType::Ppm, 255, 0},
    {"picture_text.ppm", ImageFileType::Ppm, 255, 0},
    {"picture_dxt1.dds", ImageFileType::Dds, 255, 0},
    {"picture_dxt3_alpha.dds", ImageFileType::Dds, 136, 0}, // 4-bit alpha: 8 * 17
    {"picture_dxt5_alpha.dds", ImageFileType::Dds, 128, 0},
    {"picture_argb.dds", ImageFileType::Dds, 128, 0},
    {"picture_565.dds", ImageFileType::Dds, 255, 0},
};

// Size and format are checked with ASSERT first, so a wrong-sized image stops before PixelAt reads
// past its buffer. An ASSERT inside a void helper only returns from the helper, so the calling
// loop still goes on to the next fixture.
void ExpectPicture(const Image& image, int yellowAlpha, int tolerance, const std::string& name) {
    ASSERT_EQ(image.width, 16) << name;
    ASSERT_EQ(image.height, 16) << name;
    ASSERT_EQ(image.format, PixelFormat::RGBA8) << name;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Expected picks the quadrant from x < 8 and y < 8. For example, (10, 12) gives index
            // 1 + 2 = 3, the yellow quadrant {255, 255, 0, yellowAlpha}.
            const auto want = Expected(x, y, yellowAlpha);
            const auto got = PixelAt(image, x, y);
            for (int c = 0; c < 4; ++c)
                ASSERT_LE(std::abs(got[c] - want[c]), tolerance)
                    << name << " at " << x << "," << y << " channel " << c;
        }
}

} // namespace

// All fixtures share one test, so a fixture that fails to load ends the test and the fixtures
// after it are not checked.
TEST(ImageDecode, EveryFormatGivesTheSamePicture) {
    for (const Fixture& fixture : kFixtures) {
        DecodedImage decoded;
        std::string error;
        ASSERT_EQ(LoadImageFile(FixturePath(fixture.name), decoded, &error), ImageStatus::Ok)
            << fixture.name << ": " << error;
        EXPECT_EQ(decoded.type, fixture.type) << fixture.name;
        // Only level 0 is compared. Compressed and uncompressed levels both pass through
        // DecompressImage, and ExpectPicture then requires RGBA8.
        ExpectPicture(DecompressImage(decoded.levels[0]), fixture.yellowAlpha, fixture.tolerance,
                      fixture.name);
    }
}

TEST(ImageDecode, CompressedDdsKeepsBlocksAndMipLevels) {
    DecodedImage decoded;
    ASSERT_EQ(LoadImageFile(FixturePath("picture_dxt5_alpha.dds"), decoded), ImageStatus::Ok);
    // A 16x16 file with a full chain has levels of 16, 8, 4, 2 and 1.
    ASSERT_EQ(decoded.levels.size(), 5u);
    const int sizes[] = {16, 8, 4, 2, 1};
    for (std::size_t i = 0; i < decoded.levels.size(); ++i) {
        EXPECT_EQ(decoded.levels[i].format, PixelFormat::DXT5);
        EXPECT_EQ(decoded.levels[i].width, sizes[i]);
        // DXT5 takes 16 bytes per 4x4 block, and partial blocks round up. So 8x8 gives 2 * 2
        // blocks = 64 bytes, and the 2x2 and 1x1 levels still take one 16-byte block each.
        EXPECT_EQ(decoded.levels[i].data.size(), 16u * ((sizes[i] + 3) / 4) * ((sizes[i] + 3) / 4));
    }
    // A volume's further levels hold all its slices: only the first is taken.
    std::vector<std::uint8_t> volume = ReadFixture("picture_dxt5_alpha.dds");
    // Only this byte of the copy changes, so the data is otherwise the same five-level DXT5 file.
    // With the flag set, the decoder must return one level instead of five.
    volume[114] = 0x20; // volume flag of the second capabilities word
    DecodedImage first;
    // DecodeImage takes bytes in memory, so the altered copy needs no file on disk.
    ASSERT_EQ(DecodeImage(volume, first), ImageStatus::Ok);
    EXPECT_EQ(first.levels.size(), 1u);

    // Level 1 (8x8): its right half is the green quadrant.
    const Image level1 = DecompressImage(decoded.levels[1]);
    // Level 1 is 8x8, so each quadrant is 4x4: (0, 0) lies in the red top-left and (7, 0) in the
    // green top-right. The test expects exact values here.
    EXPECT_EQ(PixelAt(level1, 0, 0), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(level1, 7, 0), (std::array<int, 4>{0, 255, 0, 255}));
}

TEST(ImageDecode, RecognisedByContentNotByName) {
    // The loads below use bare names, so the test relies on relative paths resolving inside this
    // temporary directory.
    CTempDir dir;
    std::filesystem::copy_file(FixturePath("picture.png"), dir.Path() / "looks_like.bmp");
    std::filesystem::copy_file(FixturePath("picture24.tga"), dir.Path() / "looks_like.dds");
    DecodedImage decoded;
    // The .bmp name is ignored: the PNG content decides the reported type.
    ASSERT_EQ(LoadImageFile("looks_like.bmp", decoded), ImageStatus::Ok);
    EXPECT_EQ(decoded.type, ImageFileType::Png);
    ASSERT_EQ(LoadImageFile("looks_like.dds", decoded), ImageStatus::Ok);
    EXPECT_EQ(decoded.type, ImageFileType::Tga);
}

TEST(ImageDecode, MissingFileIsNotFoundAndGarbageIsBroken) {
    CTempDir dir;
    dir.Write("text.png", "this is not a picture at all");
    dir.Write("empty.tga", "");
    DecodedImage decoded;
    std::string error;
    EXPECT_EQ(LoadImageFile("absent.png", decoded, &error), ImageStatus::NotFound);
    std::filesystem::create_directory(dir.Path() / "folder.png");
    // A directory with an image name counts as NotFound, not Broken.
    EXPECT_EQ(LoadImageFile("folder.png", decoded, &error), ImageStatus::NotFound);
    EXPECT_EQ(LoadImageFile("text.png", decoded, &error), ImageStatus::Broken);
    EXPECT_EQ(error, "unknown image format");
    // After the failed loads, decoded holds no levels.
    EXPECT_TRUE(decoded.levels.empty());
    // An empty file exists, so it is Broken rather than NotFound.
    EXPECT_EQ(LoadImageFile("empty.tga", decoded), ImageStatus::Broken);
}

// A limit of 8 lies below the fixtures' 16 pixels, so each reader must refuse its file and name
// the reason. The same decoded and error are reused across the loop.
TEST(ImageDecode, LimitsRefuseLargePictures) {
    ImageLimits limits;
    limits.maxDimension = 8;
    DecodedImage decoded;
    std::string error;
    for (const char* name : {"picture.png", "picture.jpg", "picture24.bmp", "picture24.tga", "picture.ppm",
                             "picture_dxt1.dds"}) {
        EXPECT_EQ(LoadImageFile(FixturePath(name), decoded, &error, limits), ImageStatus::Broken) << name;
        EXPECT_NE(error.find("too large"), std::string::npos) << name << ": " << error;
    }
}
