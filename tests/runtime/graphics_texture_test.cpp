// The texture device on the recording graphics device: format, size and
// mip choices by the settings, real image files read into system copies,
// the video-memory account and its reclaim, and files that are missing or
// broken, read on the main thread or the streaming thread.
#include "core/resources/texture_cache.h"
#include "platform/graphics/null_graphics_device.h"
#include "runtime/graphics/graphics_texture_device.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

using platform::PixelFormat;

namespace {

constexpr const char* kPng = "data/textures/test.png"; // 64 x 64

TEST(TextureChoice, FormatFollowsKindModeAndCompressionSupport) {
    struct Case {
        int kind, mode;
        bool s3tc;
        EFormatChoice result;
        PixelFormat format;
    };
    const Case cases[] = {
        {0, 0, true, EFormatChoice::kOk, PixelFormat::DXT1},
        {2, 0, true, EFormatChoice::kOk, PixelFormat::DXT1},
        {1, 0, true, EFormatChoice::kOk, PixelFormat::DXT5},
        {0, 0, false, EFormatChoice::kOk, PixelFormat::RGBA5551},
        {1, 0, false, EFormatChoice::kOk, PixelFormat::RGBA4444},
        {0, 1, true, EFormatChoice::kOk, PixelFormat::RGBA5551},
        {1, 1, true, EFormatChoice::kOk, PixelFormat::RGBA4444},
        {0, 2, true, EFormatChoice::kOk, PixelFormat::RGBA8},
        {1, 2, false, EFormatChoice::kOk, PixelFormat::RGBA8},
        {3, 1, true, EFormatChoice::kInvalid, PixelFormat::RGBA8},
        {-1, 2, true, EFormatChoice::kInvalid, PixelFormat::RGBA8},
    };
    for (const Case& c : cases) {
        PixelFormat format = PixelFormat::RGBA8;
        EXPECT_EQ(ChooseTextureFormat(c.kind, c.mode, c.s3tc, format), c.result)
            << "kind " << c.kind << " mode " << c.mode;
        if (c.result == EFormatChoice::kOk) {
            EXPECT_EQ(format, c.format) << "kind " << c.kind << " mode " << c.mode;
        }
    }
}

TEST(TextureChoice, SizeAndMipLevelsFollowModeQualityFilterAndCardMaximum) {
    CTexture texture("t");
    texture.SetSizes(64, 32, 256, 128);
    struct Case {
        STextureSettings settings;
        int maxSize;
        bool mipsAllowed;
        int width, height, levels;
    };
    const Case cases[] = {
        {{0, 0, 2}, 2048, true, 256, 128, 3}, // mode 0 ignores the quality setting
        {{1, 0, 2}, 2048, true, 64, 32, 2},   {{1, 1, 2}, 2048, true, 256, 128, 3},
        {{2, 1, 3}, 2048, true, 256, 128, 3}, {{2, 1, 1}, 2048, true, 256, 128, 1},
        {{2, 0, 0}, 2048, true, 64, 32, 1},   {{2, 1, 2}, 2048, false, 256, 128, 1},
        {{1, 1, 2}, 200, true, 200, 128, 2}, // clamped: no longer the large size
    };
    for (const Case& c : cases) {
        texture.SetMipLevelsAllowed(c.mipsAllowed);
        const STextureSize size = ChooseLoadSize(texture, c.settings, c.maxSize);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
        EXPECT_EQ(ChooseMipLevels(texture, c.settings, size), c.levels)
            << c.settings.mode << c.settings.quality << c.settings.filter;
    }
}

TEST(TextureChoice, LoadSizeIsBoundedByThePicture) {
    constexpr std::int64_t kMostPixels = std::int64_t{64} << 20;
    struct Case {
        STextureSize load;
        int pictureWidth, pictureHeight, maxSize;
        int width, height;
    };
    const Case cases[] = {
        {{16384, 16384}, 64, 64, 16384, 256, 256},       // four times the picture at most
        {{128, 128}, 64, 96, 2048, 128, 128},            // twice, as the sample data asks
        {{0, 0}, 300, 200, 2048, 300, 200},              // the picture's own size
        {{-5, 64}, 32, 32, 2048, 32, 64},                // a side below 1 too
        {{0, 0}, 4096, 100, 2048, 2048, 100},            // the card's maximum still holds
        {{512, 16}, 1, 1, 2048, 4, 4},                   // a single pixel
        {{16384, 16384}, 8192, 8192, 16384, 8192, 8192}, // no more pixels than a picture may have
    };
    for (const Case& c : cases) {
        const STextureSize size =
            FitLoadSize(c.load, c.pictureWidth, c.pictureHeight, c.maxSize, kMostPixels);
        EXPECT_EQ(size.width, c.width) << c.load.width << " for " << c.pictureWidth;
        EXPECT_EQ(size.height, c.height) << c.load.height << " for " << c.pictureHeight;
    }
}

TEST(TextureChoice, ByteSizeHalvesEachLevel) {
    EXPECT_EQ(TextureByteSize(PixelFormat::RGBA8, 256, 256, 3), 262144 + 65536 + 16384);
    EXPECT_EQ(TextureByteSize(PixelFormat::RGBA4444, 256, 256, 1), 131072);
    EXPECT_EQ(TextureByteSize(PixelFormat::DXT1, 256, 256, 2), 32768 + 8192);
    EXPECT_EQ(TextureByteSize(PixelFormat::DXT5, 64, 64, 1), 4096);
}

class TextureDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories("data/textures");
        std::filesystem::copy_file(SourcePath(kPng), kPng);
        Install({2, 1, 2});
    }

    void TearDown() override { cache.SetDevice(nullptr); }

    void Install(const STextureSettings& settings) {
        cache.SetDevice(nullptr);
        textures = std::make_unique<CGraphicsTextureDevice>(card, cache, settings);
        cache.SetDevice(textures.get());
    }

    CTexture* Add(const std::string& name, int size, int formatKind = 0) {
        CTexture* const texture = cache.GetTexture(name);
        texture->SetSizes(size, size, size, size);
        texture->SetFormatKind(formatKind);
        return texture;
    }

    CTempDir dir;
    CTestHost host;
    platform::NullGraphicsDevice card;
    CTextureCache cache{64};
    std::unique_ptr<CGraphicsTextureDevice> textures;
};

TEST_F(TextureDeviceTest, LoadsAFileAtTheChosenSizeFormatAndLevels) {
    CTexture* const texture = Add(kPng, 256, 1);
    texture->Load();
    ASSERT_TRUE(texture->HasSystemCopy());
    EXPECT_EQ(texture->GetLoadWidth(), 256);
    EXPECT_EQ(texture->GetLoadHeight(), 256);
    EXPECT_EQ(texture->GetMemorySize(), 196u + 262144 + 65536 + 16384);

    CTextureCopy* const video = texture->GetDeviceTexture();
    ASSERT_NE(video, nullptr);
    EXPECT_NE(GetTextureId(video), 0u);
    EXPECT_EQ(card.UploadedTextureBytes(), 262144 + 65536 + 16384);
    EXPECT_EQ(texture->GetDeviceTexture(), video);
    EXPECT_EQ(texture->GetDraws(), 2);

    // The record goes; the same file named in another case is a new record
    // under the file's own name, loaded at its own size.
    cache.ReleaseTexture(kPng);
    cache.ReleaseUnused();
    Install({1, 0, 0});
    CTexture* const small = Add("data/textures/TEST.PNG", 0, 1);
    EXPECT_EQ(small->GetName(), kPng);
    small->Load();
    ASSERT_TRUE(small->HasSystemCopy());
    EXPECT_EQ(small->GetLoadWidth(), 64);
    EXPECT_EQ(small->GetMemorySize(), 196u + 64 * 64 * 2);
    EXPECT_TRUE(host.fileErrors.empty());
}

// A kind the engine does not know reaches a texture only from a renderer of
// the game's data (a saved game's renderer keeps it to itself): the data's
// designer hears of it in the fatal box, once, and the picture is broken.
TEST_F(TextureDeviceTest, AnUnknownFormatKindFromTheGamesDataShowsTheFatalBoxOnce) {
    CTexture* const texture = Add(kPng, 64, 7);
    texture->Load();
    EXPECT_EQ(host.fatalErrors, std::vector<std::string>{std::string("Invalid texture format: ") + kPng});
    EXPECT_TRUE(host.quitting);
    EXPECT_NE(host.log.find(std::string("Invalid texture format: ") + kPng + "\n"), std::string::npos);
    EXPECT_TRUE(texture->HasSystemCopy()); // not read, nor reported, again
    EXPECT_EQ(texture->GetMemorySize(), 196u);
    EXPECT_EQ(GetTextureId(texture->GetDeviceTexture()), 0u);
    texture->Load(); // asked for again, as every draw may
    EXPECT_EQ(host.fatalErrors.size(), 1u);
}

// A renderer file names the picture and asks for its size: neither may
// make the game read for ever, block, or take more than the picture needs.
TEST_F(TextureDeviceTest, PicturesThatAreNoRegularFileOrTooLargeAreBrokenWithoutBlockingOrPrompt) {
    ASSERT_EQ(::mkfifo("data/textures/pipe.png", 0600), 0);
    std::filesystem::create_directory_symlink("/dev/zero", "data/textures/zero.png");
    std::filesystem::create_directories("data/textures/folder.png");
    std::filesystem::copy_file(kPng, "data/textures/huge.png");
    std::filesystem::resize_file("data/textures/huge.png",
                                 platform::MostImageFileBytes(platform::ImageLimits{}) + 1); // sparse
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {{"data/textures/pipe.png", "not a regular file"},
                 {"data/textures/zero.png", "not a regular file"},
                 {"data/textures/folder.png", "not a regular file"},
                 {"data/textures/huge.png", "file too large"}};
    for (const auto& c : cases) {
        CTexture* const texture = Add(c.name, 64);
        texture->Load();
        EXPECT_TRUE(texture->HasSystemCopy()) << c.name;
        EXPECT_EQ(texture->GetMemorySize(), 196u) << c.name;
        EXPECT_NE(host.log.find(std::string("Broken texture file: ") + c.name + " (" + c.reason),
                  std::string::npos)
            << host.log;
    }
    EXPECT_TRUE(host.fileErrors.empty());
    EXPECT_TRUE(host.fatalErrors.empty());
}

TEST_F(TextureDeviceTest, ARequestedSizeNeverStretchesThePictureFarBeyondItsOwn) {
    CTexture* const texture = Add(kPng, 2048); // a 64 x 64 picture
    texture->Load();
    EXPECT_EQ(texture->GetLoadWidth(), 64 * kMostTextureUpscale);
    EXPECT_EQ(texture->GetLoadHeight(), 64 * kMostTextureUpscale);
    EXPECT_EQ(texture->GetMemorySize(), 196u + 262144 + 65536); // 2 levels: no longer the asked size
}

TEST_F(TextureDeviceTest, UploadBeyondTheBudgetGivesUpOtherCopiesAndEndsWhenNothingIsLeft) {
    card.SetTextureBudget(300000); // below the 2 MB kept free: every reclaim runs dry
    Install({2, 1, 0});            // one level: 262144 bytes a texture
    CTexture* const a = Add(kPng, 256);
    std::filesystem::copy_file(kPng, "data/textures/b.png");
    CTexture* const b = Add("data/textures/b.png", 256);
    ASSERT_NE(a->GetDeviceTexture(), nullptr); // nothing else on the card: goes up over the headroom
    EXPECT_EQ(card.UploadedTextureBytes(), 262144);

    cache.ResetUseCounts();
    ASSERT_NE(b->GetDeviceTexture(), nullptr);
    EXPECT_FALSE(a->HasVideoCopy());
    EXPECT_TRUE(a->HasSystemCopy());
    EXPECT_EQ(card.UploadedTextureBytes(), 262144);

    // Directly: a copy that does not fit while others are up is refused as
    // out of memory, and nothing is made.
    auto system = textures->LoadTexture(*a);
    std::unique_ptr<CTextureCopy> video;
    EXPECT_EQ(textures->UploadTexture(*a, *system, video), EUploadResult::kOutOfVideoMemory);
    EXPECT_EQ(video, nullptr);
    EXPECT_EQ(textures->GetAvailableTextureMemory(), 300000 - 262144);
}

TEST_F(TextureDeviceTest, BrokenFileIsLoggedNeverPromptedAndDrawnWithoutImage) {
    dir.Write("data/textures/broken.png", "\x89PNG\r\n\x1a\n this is no picture");
    CTexture* const texture = Add("data/textures/broken.png", 64);
    texture->Request();
    std::thread streaming([&] { cache.LoadOnePending(); });
    streaming.join();
    EXPECT_TRUE(texture->HasSystemCopy()); // the streaming thread moves on to the next one
    EXPECT_EQ(texture->GetMemorySize(), 196u);
    EXPECT_TRUE(host.fileErrors.empty());
    EXPECT_NE(host.log.find("Broken texture file: data/textures/broken.png"), std::string::npos);

    CTextureCopy* const video = texture->GetDeviceTexture();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(GetTextureId(video), 0u);
    EXPECT_EQ(card.UploadedTextureBytes(), 0);
    EXPECT_TRUE(host.fatalErrors.empty());
}

TEST_F(TextureDeviceTest, MissingFileOnTheMainThreadPromptsUntilCancelled) {
    host.fileErrorsBeforeCancel = 3;
    CTexture* const texture = Add("data/textures/gone.png", 64);
    texture->Load();
    EXPECT_FALSE(texture->HasSystemCopy());
    EXPECT_EQ(host.fileErrors, (std::vector<std::string>(3, "data/textures/gone.png")));
}

TEST_F(TextureDeviceTest, MissingFileIsFoundUnderTheDiscFolder) {
    host.cdPath = "disc/";
    std::filesystem::create_directories("disc/data/textures");
    std::filesystem::copy_file(kPng, "disc/data/textures/far.png");
    CTexture* const texture = Add("data/textures/far.png", 32);
    texture->Load();
    EXPECT_TRUE(texture->HasSystemCopy());
    EXPECT_TRUE(host.fileErrors.empty());
}

// A disc folder in save/ (the settings come with the save folder) is a
// slot's folder, not a disc: the picture is asked for, never read there.
TEST_F(TextureDeviceTest, MissingFileIsNeverReadFromADiscFolderInSave) {
    host.cdPath = "save/save1/";
    std::filesystem::create_directories("save/save1/data/textures");
    std::filesystem::copy_file(kPng, "save/save1/data/textures/far.png");
    CTexture* const texture = Add("data/textures/far.png", 32);
    texture->Load();
    EXPECT_FALSE(texture->HasSystemCopy());
    EXPECT_EQ(host.fileErrors, std::vector<std::string>{"data/textures/far.png"});
}

TEST_F(TextureDeviceTest, StreamingThreadHandsAMissingFileToTheMainThread) {
    CTexture* const gone = Add("data/textures/gone.png", 64);
    CTexture* const there = Add(kPng, 64);
    gone->Request();
    there->Request();
    std::thread streaming([&] {
        for (int i = 0; i < 3; ++i)
            cache.LoadOnePending();
    });
    streaming.join();
    EXPECT_TRUE(host.fileErrors.empty()); // no box from the worker
    EXPECT_TRUE(textures->IsHandedOver("data/textures/gone.png"));
    EXPECT_FALSE(gone->HasSystemCopy());

    // The main thread prompts; the player copies the file in and says OK.
    host.fileErrorsBeforeCancel = 100;
    std::filesystem::copy_file(kPng, "data/textures/gone.png");
    textures->LoadHandedOverTextures();
    EXPECT_TRUE(gone->HasSystemCopy());
    EXPECT_FALSE(textures->IsHandedOver("data/textures/gone.png"));
    cache.LoadOnePending();
    EXPECT_TRUE(there->HasSystemCopy());
}

TEST_F(TextureDeviceTest, HandedOverTextureIsPromptedForOnTheMainThread) {
    CTexture* const gone = Add("data/textures/gone.png", 64);
    gone->Request();
    std::thread streaming([&] { cache.LoadOnePending(); });
    streaming.join();
    textures->LoadHandedOverTextures();
    EXPECT_EQ(host.fileErrors, std::vector<std::string>{"data/textures/gone.png"});
    EXPECT_TRUE(host.quitting);
}

} // namespace
