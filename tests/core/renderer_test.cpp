#include "tests/core/resource_fixture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <sys/stat.h>

namespace {

// One texture, one sound, a strip of two triangles, a fixed frame and a
// directional one with three sub-frames, a named and an unnamed animation.
const char* const kStripText = R"(1 1
"data/textures/shared.png" 64 64 128 128 0 64 64
1 1
"data/soundfx/shared.wav" 2
1 2
2
0 0  0 0 0 0 0  1 0 0 1 0  0 1 0 0 1  1 1 0 1 1
3 0  0 0 0 0 0  1 0 0 1 0  0 1 0 0 1  1 1 0 1 1
  0  0 0 0 0 0  1 0 0 1 0  0 1 0 0 1  1 1 0 1 1
  0  0 0 0 0 0  1 0 0 1 0  0 1 0 0 1  1 1 0 1 1
2
2 1 "loop"
3 0 0
3 1 0
0 0 ""
-1 -2 1 2
1
0 0 1 1 0
)";

// A sprite naming the same texture with other sizes and the same sound.
const char* const kSpriteText = R"(1 1
"data/textures/shared.png" 32 32 32 32 1 32 32
1 1
"data/soundfx/shared.wav" 1
3
1
0 0 0 0 0 0 32 32
1
1 0 "a"
1 0 0
0 0 0 0
0
)";

} // namespace

TEST_F(ResourceTest, ReadsTheSampleSpriteAndModel) {
    CTempDir dir;
    std::filesystem::create_directory_symlink(SourcePath("data"), dir.Path() / "data");
    CRenderer* const sprite = g_rendererCache->GetRenderer("data/specialfx/test_sprite.rs");
    ASSERT_TRUE(sprite->HasName()) << host.log;
    EXPECT_EQ(sprite->GetPrimitiveKind(), kPrimitiveSprite);
    EXPECT_EQ(sprite->GetPrimitivesPerFrame(), 2);
    EXPECT_EQ(sprite->GetFrameCount(), 3);
    EXPECT_EQ(sprite->GetFrame(2)->subFrameCount, 2);
    EXPECT_EQ(sprite->GetAnimation(1)->name, "turn\nleft");
    EXPECT_EQ(sprite->GetTexture(0, 0)->GetName(), "data/textures/test.png");
    EXPECT_EQ(sprite->GetSubFrame(0, 0)->vertices[1].u, 1.0f);

    CRenderer* const model = g_rendererCache->GetRenderer("data/models/test_crate.rs");
    ASSERT_TRUE(model->HasName()) << host.log;
    EXPECT_EQ(model->GetTextureSetCount(), 2);
    EXPECT_EQ(model->GetTexture(1, 0)->GetName(), "data/textures/test.tga");
    EXPECT_EQ(model->GetSound(0, 0)->GetName(), "data/soundfx/test.wav");
    EXPECT_EQ(model->GetSound(0, 0)->GetFlags(), CSound::kVoiceVolume);
    EXPECT_EQ(model->GetSubFrame(0, 0)->vertices.size(), 6u);
    EXPECT_EQ(model->GetWallCount(), 4);
    EXPECT_EQ(model->GetWalls()[2].x1, -16.0f); // (16,16)-(-16,16) stored left to right
    EXPECT_EQ(model->GetWalls()[2].x2, 16.0f);
    float x1, y1, x2, y2;
    model->GetBox(x1, y1, x2, y2);
    EXPECT_EQ(x1, -16.0f);
    EXPECT_EQ(y2, 16.0f);
    // The model's second texture has a smaller size to fall back to.
    EXPECT_TRUE(model->GetTexture(1, 0)->AreMipLevelsAllowed());
    // Named by the sprite and the model: the model (read later) decides.
    EXPECT_FALSE(model->GetTexture(0, 0)->AreMipLevelsAllowed());
    EXPECT_EQ(model->GetTexture(0, 0)->GetReferenceCount(), 2);
}

TEST_F(ResourceTest, RenderersShareTextureAndSoundRecords) {
    auto strip = FromText(kStripText, "strip.rs");
    CTexture* const texture = strip->GetTexture(0, 0);
    CSound* const sound = strip->GetSound(0, 0);
    EXPECT_EQ(texture->GetWidth(1), 128);
    EXPECT_TRUE(texture->AreMipLevelsAllowed());
    EXPECT_EQ(sound->GetFlags(), CSound::kLooping);

    auto sprite = FromText(kSpriteText, "sprite.rs");
    EXPECT_EQ(sprite->GetTexture(0, 0), texture);
    EXPECT_EQ(sprite->GetSound(0, 0), sound);
    EXPECT_EQ(texture->GetReferenceCount(), 2);
    EXPECT_EQ(sound->GetReferenceCount(), 2);
    // The later renderer's sizes, format and mip flag win.
    EXPECT_EQ(texture->GetWidth(1), 32);
    EXPECT_EQ(texture->GetFormatKind(), 1);
    EXPECT_EQ(texture->GetLoadWidth(), 32);
    EXPECT_FALSE(texture->AreMipLevelsAllowed());
    EXPECT_EQ(sound->GetFlags(), CSound::kVoiceVolume);

    strip->AcquireTextureSet(0);
    sprite->AcquireTextureSet(0);
    strip->AcquireSoundSet(0);
    EXPECT_EQ(texture->GetSetUses(), 2);
    EXPECT_EQ(sound->GetUses(), 1);
    sprite->ReleaseTextureSet(0);
    strip->ReleaseSoundSet(0);
    strip->AcquireTextureSet(5); // no such set: ignored
    EXPECT_EQ(texture->GetSetUses(), 1);
    EXPECT_EQ(sound->GetUses(), 0);

    strip.reset();
    EXPECT_EQ(texture->GetReferenceCount(), 1);
    EXPECT_EQ(sound->GetReferenceCount(), 1);
    g_soundCache->Purge();
    ReleaseUnusedTextures();
    EXPECT_EQ(g_textureCache->GetCount(), 1);
    EXPECT_EQ(g_soundCache->GetCount(), 1);
    sprite.reset();
    PurgeResourceCaches();
    EXPECT_EQ(g_textureCache->GetCount(), 0);
    EXPECT_EQ(g_soundCache->GetCount(), 0);
}

TEST_F(ResourceTest, CacheCountsReferencesAndPurgesInOnePass) {
    CTempDir dir;
    dir.Write("data/a.rs", kStripText);
    dir.Write("data/b.rs", kSpriteText);
    CRenderer* const a = g_rendererCache->GetRenderer("data/a.rs");
    EXPECT_EQ(g_rendererCache->GetRenderer("data/a.rs"), a);
    EXPECT_EQ(a->GetReferenceCount(), 2);
    g_rendererCache->GetRenderer("data/b.rs");
    g_rendererCache->ReleaseRenderer("data/a.rs");
    g_rendererCache->ReleaseRenderer("data/none.rs");
    EXPECT_EQ(g_rendererCache->CountReferences(), 2);
    g_rendererCache->Purge();
    EXPECT_EQ(g_rendererCache->GetCount(), 2);

    // b goes; a and the records it names stay.
    g_rendererCache->ReleaseRenderer("data/b.rs");
    PurgeResourceCaches();
    EXPECT_EQ(g_rendererCache->GetCount(), 1);
    EXPECT_EQ(g_textureCache->GetCount(), 1);
    EXPECT_EQ(g_textureCache->CountReferences(), 1);

    // The last holder lets go: renderer, texture and sound go in the same purge.
    g_rendererCache->ReleaseRenderer("data/a.rs");
    PurgeResourceCaches();
    EXPECT_EQ(g_rendererCache->GetCount(), 0);
    EXPECT_EQ(g_textureCache->GetCount(), 0);
    EXPECT_EQ(g_soundCache->GetCount(), 0);
}

TEST_F(ResourceTest, BrokenFileGivesAnEmptyRendererAndALogLine) {
    CTempDir dir;
    dir.Write("data/broken.rs", R"(1 1 "data/textures/x.png" 1 1 1 1 0 1 1 0 0 0 1 1 0 7)");
    CRenderer* const renderer = g_rendererCache->GetRenderer("data/broken.rs");
    EXPECT_FALSE(renderer->HasName());
    EXPECT_EQ(renderer->GetTextureSetCount(), 0);
    EXPECT_EQ(renderer->GetTexture(0, 0), nullptr);
    EXPECT_EQ(renderer->GetFrameCount(), 0);
    EXPECT_NE(host.log.find("Error Loading Renderer: data/broken.rs"), std::string::npos) << host.log;
    // Nothing was taken from the texture cache.
    EXPECT_EQ(g_textureCache->GetCount(), 0);
    EXPECT_EQ(g_rendererCache->GetCount(), 1);
}

TEST_F(ResourceTest, MissingFileIsPromptedForThenKeptEmpty) {
    CTempDir dir;
    CRenderer* const renderer = g_rendererCache->GetRenderer("data/missing.rs");
    ASSERT_NE(renderer, nullptr);
    EXPECT_FALSE(renderer->HasName());
    EXPECT_EQ(host.fileErrors, std::vector<std::string>{"data/missing.rs"});
    EXPECT_EQ(g_rendererCache->GetRenderer("data/missing.rs"), renderer); // not read again
    EXPECT_EQ(host.fileErrors.size(), 1u);
    EXPECT_EQ(renderer->GetMemorySize(), 208u);
}

// Levels, saved games and their globals name renderers: a name outside the
// game's two folders (data/ and save/) is refused unread; a pipe, a device
// or a folder is refused as it opens, and so is a link below save/ (a slot
// folder from anyone may hold one), without blocking and without the
// missing-file prompt.
TEST_F(ResourceTest, RendererNamesLeavingTheGameFoldersOrNamingNoRegularFileAreNotRead) {
    CTempDir dir;
    dir.Write("outside/x.rs", kSpriteText);
    dir.Write("x.rs", kSpriteText);
    dir.Write("data/x.rs", kSpriteText);
    dir.Write("save/save1/own.rs", kSpriteText);
    std::filesystem::create_directories("data/folder.rs");
    ASSERT_EQ(::mkfifo("data/pipe.rs", 0600), 0);
    std::filesystem::create_symlink("../../outside/x.rs", "save/save1/link.rs");
    std::filesystem::create_directory_symlink("../../outside", "save/save1/linked");
    std::filesystem::create_directory_symlink("../outside", "save/save2");
    for (const std::string& name :
         {(dir.Path() / "outside/x.rs").string(), std::string("data/../outside/x.rs"),
          std::string("outside/x.rs"), std::string("x.rs"), std::string("./x.rs"),
          std::string("data/pipe.rs"), std::string("data/folder.rs"), std::string("/dev/zero"),
          std::string("save/save1/link.rs"), std::string("save/save1/linked/x.rs"),
          std::string("save/save2/x.rs")}) {
        EXPECT_FALSE(g_rendererCache->GetRenderer(name)->HasName()) << name;
        EXPECT_EQ(g_textureCache->GetCount(), 0) << name;
    }
    EXPECT_TRUE(host.fileErrors.empty());
    EXPECT_FALSE(host.quitting);
    for (const char* line : {"Refused renderer: data/../outside/x.rs", "Refused renderer: outside/x.rs",
                             "Refused renderer: x.rs", "Not a regular file: data/pipe.rs",
                             "Not a regular file: save/save1/link.rs"})
        EXPECT_NE(host.log.find(line), std::string::npos) << line << "\n" << host.log;
    EXPECT_TRUE(g_rendererCache->GetRenderer("data/x.rs")->HasName());
    EXPECT_TRUE(g_rendererCache->GetRenderer("save/save1/own.rs")->HasName());
}

// The pictures a renderer names are the game's data; a saved game's preview
// may also show the picture in its own slot, and nothing else.
TEST_F(ResourceTest, RenderersNameOnlyDataPicturesOrTheirOwnSlotsScreenshot) {
    const auto named = [](const char* renderer, const char* picture) {
        const std::string text = std::string("1 1 \"") + picture + "\" 8 8 8 8 0 8 8 0 0 3 0 0 0 0 0 0 0";
        const std::unique_ptr<CRenderer> read = FromText(text, renderer);
        EXPECT_TRUE(read->HasName()) << renderer;
        return read->GetTexture(0, 0) != nullptr;
    };
    EXPECT_TRUE(named("data/a.rs", "data/textures/a.png"));
    EXPECT_TRUE(named("data/a.rs", "Data\\Textures\\a.png"));
    EXPECT_TRUE(named("save/save1/screenshot.rs", "save/save1/screenshot.tga"));
    EXPECT_TRUE(named("save/save1/screenshot.rs", "data/textures/a.png"));
    EXPECT_FALSE(named("save/save1/screenshot.rs", "save/save2/screenshot.tga"));
    EXPECT_FALSE(named("save/save1/screenshot.rs", "save/save1/../save2/screenshot.tga"));
    EXPECT_FALSE(named("data/a.rs", "save/save1/screenshot.tga"));
    EXPECT_FALSE(named("data/a.rs", "/dev/zero"));
    EXPECT_FALSE(named("data/a.rs", "data/../../x.png"));
    EXPECT_FALSE(named("data/a.rs", "a.png"));
    EXPECT_NE(host.log.find("Refused texture: /dev/zero (named by data/a.rs)"), std::string::npos)
        << host.log;
}

// A format kind the engine does not know is a designer's mistake in the
// game's data, which the texture's loading reports in the fatal box; in a
// saved game, which anyone may have made, it breaks only that picture and
// leaves the texture cache as it was.
TEST_F(ResourceTest, AnUnknownTextureFormatInASavedGamesRendererBreaksOnlyThatPicture) {
    const auto read = [](const char* renderer, const char* picture, int kind) {
        const std::string text = std::string("1 1 \"") + picture + "\" 8 8 8 8 " + std::to_string(kind) +
                                 " 8 8 0 0 3 1 0 0 0 0 0 8 8 0 0 0 0 0 0";
        return FromText(text, renderer);
    };
    const std::unique_ptr<CRenderer> saved = read("save/save1/screenshot.rs", "save/save1/screenshot.tga", 7);
    EXPECT_TRUE(saved->HasName());
    EXPECT_EQ(saved->GetFrameCount(), 1);
    EXPECT_EQ(saved->GetTexture(0, 0), nullptr);
    EXPECT_EQ(g_textureCache->GetCount(), 0);
    EXPECT_NE(host.log.find("Invalid texture format: save/save1/screenshot.tga (named by "
                            "save/save1/screenshot.rs)"),
              std::string::npos)
        << host.log;
    for (const int known : {0, 1, 2})
        EXPECT_NE(read("save/save1/screenshot.rs", "save/save1/screenshot.tga", known)->GetTexture(0, 0),
                  nullptr)
            << known;

    const std::unique_ptr<CRenderer> shipped = read("data/a.rs", "data/textures/a.png", 7);
    ASSERT_NE(shipped->GetTexture(0, 0), nullptr);
    EXPECT_EQ(shipped->GetTexture(0, 0)->GetFormatKind(), 7);
    EXPECT_TRUE(host.fatalErrors.empty()); // the box comes when the picture loads
}

TEST_F(ResourceTest, VerboseModeLogsTheCounts) {
    host.verbose = true;
    FromText(kStripText, "strip.rs");
    EXPECT_EQ(host.log,
              "Loading: strip.rs\n  1*1 textures  1*1 sounds  2*2 tris/frames\n  2 animations  1 walls\n");
}

TEST_F(ResourceTest, MemorySizeCountsFixedPartSizes) {
    auto strip = FromText(kStripText);
    // 208 + 1 wall + frame of 0 stored sub-frames + frame of 3 + named and unnamed animation
    EXPECT_EQ(strip->GetMemorySize(), 208u + 24u + 8u + (8u + 3u * (60u * 2u + 12u)) + 4132u + 36u);
}

TEST_F(ResourceTest, AnimationsAdvanceLoopAndChain) {
    auto renderer = FromText(R"(0 0 0 0 0 0 2 0 0 0 0
        4
        2 0 "" 2 0 0 1 1 0
        1 2 "" 1 0 0
        0 0 ""
        1 3 "" 0 1 0
        0 0 0 0 0)");
    ASSERT_EQ(renderer->GetAnimationCount(), 4);
    int animation = 0, frame = 0, ticks = 0;
    EXPECT_FALSE(renderer->AdvanceAnimation(animation, frame, ticks));
    EXPECT_TRUE(renderer->AdvanceAnimation(animation, frame, ticks)); // 2 ticks on frame 0
    EXPECT_EQ(frame, 1);
    EXPECT_TRUE(renderer->AdvanceAnimation(animation, frame, ticks)); // 1 tick on frame 1, loops
    EXPECT_EQ(animation, 0);
    EXPECT_EQ(frame, 0);

    animation = 1; // chains to 2
    EXPECT_TRUE(renderer->AdvanceAnimation(animation, frame, ticks));
    EXPECT_EQ(animation, 2);
    EXPECT_EQ(frame, 0);
    // Animation 2 has no frames: it never advances.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(renderer->AdvanceAnimation(animation, frame, ticks));
    EXPECT_EQ(animation, 2);

    // A duration of 0 is never reached: the frame is never left.
    animation = 3;
    frame = ticks = 0;
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(renderer->AdvanceAnimation(animation, frame, ticks));

    // Positions outside the table stay put.
    animation = 9;
    EXPECT_FALSE(renderer->AdvanceAnimation(animation, frame, ticks));
    animation = 0;
    frame = 7;
    EXPECT_FALSE(renderer->AdvanceAnimation(animation, frame, ticks));
}

// Levels and saved games spell one file in many ways (letter case, "./",
// doubled slashes, backslashes): it is read and held once, and the pictures
// and sounds it names in several spellings are one record each. Each holder
// lets go under the name it asked by.
TEST_F(ResourceTest, OneFileNamedManyWaysIsOneRendererAndItsPicturesAndSoundsOneRecordEach) {
    CTempDir dir;
    dir.Write("Data/Models/Thing.rs", R"(2 1
"Data/Textures/Skin.png" 32 32 32 32 1 32 32
"data//textures/./SKIN.PNG" 32 32 32 32 1 32 32
1 2
"Data/Sounds/Step.wav" 0
".\data\sounds\STEP.wav" 0
3
1
0 0 0 0 0 0 32 32
1
1 0 "a"
1 0 0
0 0 0 0
0
)");
    dir.Write("Data/Textures/Skin.png", "");
    dir.Write("Data/Sounds/Step.wav", "");
    const char* const spellings[] = {"Data/Models/Thing.rs", "data/models/thing.rs", "./Data/Models/Thing.rs",
                                     "Data//Models/./Thing.rs", "DATA\\MODELS\\THING.RS"};
    CRenderer* const renderer = g_rendererCache->GetRenderer(spellings[0]);
    ASSERT_TRUE(renderer->HasName()) << host.log;
    for (const char* spelling : std::span(spellings).subspan(1))
        EXPECT_EQ(g_rendererCache->GetRenderer(spelling), renderer) << spelling;
    EXPECT_EQ(g_rendererCache->GetCount(), 1);
    EXPECT_EQ(renderer->GetReferenceCount(), 5);
    EXPECT_EQ(g_rendererCache->FindRenderer("data\\Models\\thing.rs"), renderer);
    EXPECT_EQ(renderer->GetTexture(1, 0), renderer->GetTexture(0, 0));
    EXPECT_EQ(g_textureCache->GetCount(), 1);
    EXPECT_EQ(g_textureCache->CountReferences(), 2);
    EXPECT_EQ(renderer->GetSound(0, 1), renderer->GetSound(0, 0));
    EXPECT_EQ(g_soundCache->GetCount(), 1);

    for (const char* spelling : spellings)
        g_rendererCache->ReleaseRenderer(spelling);
    EXPECT_EQ(g_rendererCache->CountReferences(), 0);
    PurgeResourceCaches();
    EXPECT_EQ(g_rendererCache->GetCount(), 0);
    EXPECT_EQ(g_textureCache->GetCount(), 0);
    EXPECT_EQ(g_soundCache->GetCount(), 0);
    EXPECT_TRUE(host.fatalErrors.empty());
}

// A name that names no file is handled as ever: prompted for and kept empty.
TEST_F(ResourceTest, AMissingFileNamedTwoWaysIsPromptedForOnce) {
    CTempDir dir;
    CRenderer* const renderer = g_rendererCache->GetRenderer("data//missing.rs");
    EXPECT_FALSE(renderer->HasName());
    EXPECT_EQ(g_rendererCache->GetRenderer("./data/missing.rs"), renderer);
    EXPECT_EQ(host.fileErrors.size(), 1u);
}
