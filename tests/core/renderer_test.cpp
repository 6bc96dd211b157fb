#include "tests/core/resource_fixture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

namespace {

// A sprite whose two texture entries name one picture and whose two sound
// entries name one sound, each in the two ways given.
std::string NamingTwice(const char* picture, const char* picture2, const char* sound, const char* sound2) {
    return std::string("2 1\n\"") + picture + "\" 32 32 32 32 1 32 32\n\"" + picture2 +
           "\" 32 32 32 32 1 32 32\n1 2\n\"" + sound + "\" 0\n\"" + sound2 +
           "\" 0\n3\n1\n0 0 0 0 0 0 32 32\n1\n1 0 \"a\"\n1 0 0\n0 0 0 0\n0\n";
}

// The renderer that NamingTwice wrote, asked for by each of the names (the
// first asks first): read and held once, found by one more name, and its
// picture and sound one record each. Each holder lets go under the name it
// asked by, and the purge leaves nothing.
void ExpectOneRendererUnderEveryName(const std::vector<std::string>& names, const char* another,
                                     const CTestHost& host) {
    CRenderer* const renderer = g_rendererCache->GetRenderer(names[0]);
    ASSERT_TRUE(renderer->HasName()) << host.log;
    for (const std::string& name : std::span(names).subspan(1))
        EXPECT_EQ(g_rendererCache->GetRenderer(name), renderer) << name;
    EXPECT_EQ(g_rendererCache->GetCount(), 1);
    EXPECT_EQ(renderer->GetReferenceCount(), static_cast<int>(names.size()));
    EXPECT_EQ(g_rendererCache->FindRenderer(another), renderer);
    EXPECT_EQ(renderer->GetTexture(1, 0), renderer->GetTexture(0, 0));
    EXPECT_EQ(g_textureCache->GetCount(), 1);
    EXPECT_EQ(g_textureCache->CountReferences(), 2);
    EXPECT_EQ(renderer->GetSound(0, 1), renderer->GetSound(0, 0));
    EXPECT_EQ(g_soundCache->GetCount(), 1);

    for (const std::string& name : names)
        g_rendererCache->ReleaseRenderer(name);
    EXPECT_EQ(g_rendererCache->CountReferences(), 0);
    PurgeResourceCaches();
    EXPECT_EQ(g_rendererCache->GetCount(), 0);
    EXPECT_EQ(g_textureCache->GetCount(), 0);
    EXPECT_EQ(g_soundCache->GetCount(), 0);
    EXPECT_TRUE(host.fatalErrors.empty());
}

} // namespace

// Levels and saved games spell one file in many ways (letter case, "./",
// doubled slashes, backslashes): it is read and held once, and the pictures
// and sounds it names in several spellings are one record each. Each holder
// lets go under the name it asked by.
TEST_F(ResourceTest, OneFileNamedManyWaysIsOneRendererAndItsPicturesAndSoundsOneRecordEach) {
    CTempDir dir;
    dir.Write("Data/Models/Thing.rs", NamingTwice("Data/Textures/Skin.png", "data//textures/./SKIN.PNG",
                                                  "Data/Sounds/Step.wav", ".\\data\\sounds\\STEP.wav"));
    dir.Write("Data/Textures/Skin.png", "");
    dir.Write("Data/Sounds/Step.wav", "");
    ExpectOneRendererUnderEveryName({"Data/Models/Thing.rs", "data/models/thing.rs", "./Data/Models/Thing.rs",
                                     "Data//Models/./Thing.rs", "DATA\\MODELS\\THING.RS"},
                                    "data\\Models\\thing.rs", host);
}

// A slot folder may hold one file under many names (hard links): it is read
// and held once, whichever name asks first, and so are the pictures and
// sounds it names by links of their own.
TEST_F(ResourceTest, OneFileUnderManyHardLinksIsOneRendererAndItsPicturesAndSoundsOneRecordEach) {
    CTempDir dir;
    dir.Write("data/textures/skin.png", "");
    dir.Write("data/sounds/step.wav", "");
    ASSERT_EQ(::link("data/textures/skin.png", "data/textures/skin2.png"), 0);
    ASSERT_EQ(::link("data/sounds/step.wav", "data/sounds/step2.wav"), 0);
    std::vector<std::string> links;
    for (int i = 0; i <= 40; ++i)
        links.push_back("save/save1/thing" + std::to_string(i) + ".rs");
    dir.Write(links[0], NamingTwice("data/textures/skin.png", "data/textures/skin2.png",
                                    "data/sounds/step.wav", "data/sounds/step2.wav"));
    for (const std::string& link : std::span(links).subspan(1))
        ASSERT_EQ(::link(links[0].c_str(), link.c_str()), 0);
    links.pop_back(); // the one more name
    std::swap(links[0], links[7]);
    ExpectOneRendererUnderEveryName(links, "save/save1/thing40.rs", host);
}

// A link is the file it was when read: a name whose file was replaced, or
// changed, since the renderer was read is read anew, as a name that was
// never linked is; and once the renderer is let go, every name reads what
// the file holds then.
TEST_F(ResourceTest, ALinkWhoseFileChangedSinceItWasReadIsReadAnew) {
    CTempDir dir;
    const auto sprite = [](int half) {
        const std::string h = std::to_string(half);
        return "0 0\n0 0\n3\n0\n0\n-" + h + " -" + h + " " + h + " " + h + "\n0\n";
    };
    const auto half = [](const CRenderer* renderer) { return renderer->GetBox().x2; };
    dir.Write("save/save1/a.rs", sprite(1));
    ASSERT_EQ(::link("save/save1/a.rs", "save/save1/b.rs"), 0);
    ASSERT_EQ(::link("save/save1/a.rs", "save/save1/c.rs"), 0);
    CRenderer* const a = g_rendererCache->GetRenderer("save/save1/a.rs");
    EXPECT_EQ(half(a), 1);

    // Replaced by another file.
    std::filesystem::remove("save/save1/b.rs");
    dir.Write("save/save1/b.rs", sprite(22));
    CRenderer* const b = g_rendererCache->GetRenderer("save/save1/b.rs");
    EXPECT_NE(b, a);
    EXPECT_EQ(half(b), 22);
    // Changed where it lies, under all its names.
    dir.Write("save/save1/a.rs", sprite(333));
    CRenderer* const c = g_rendererCache->GetRenderer("save/save1/c.rs");
    EXPECT_NE(c, a);
    EXPECT_EQ(half(c), 333);
    EXPECT_EQ(g_rendererCache->GetRenderer("save/save1/a.rs"), a);
    EXPECT_EQ(half(a), 1);
    // The name a record was read by, given to another file: the record's
    // file is no longer known by it (pictures and sounds load again by
    // their names).
    ASSERT_EQ(::link("save/save1/c.rs", "save/save1/d.rs"), 0);
    dir.Write("save/save1/new.rs", sprite(55555));
    std::filesystem::rename("save/save1/new.rs", "save/save1/c.rs");
    CRenderer* const d = g_rendererCache->GetRenderer("save/save1/d.rs");
    EXPECT_NE(d, c);
    EXPECT_EQ(half(d), 333);

    for (const char* name :
         {"save/save1/a.rs", "save/save1/a.rs", "save/save1/b.rs", "save/save1/c.rs", "save/save1/d.rs"})
        g_rendererCache->ReleaseRenderer(name);
    PurgeResourceCaches();
    EXPECT_EQ(g_rendererCache->GetCount(), 0);
    dir.Write("save/save1/a.rs", sprite(4444));
    EXPECT_EQ(half(g_rendererCache->GetRenderer("save/save1/d.rs")), 4444);
    EXPECT_EQ(half(g_rendererCache->GetRenderer("save/save1/a.rs")), 4444);
    EXPECT_EQ(g_rendererCache->GetCount(), 1);
}

// A name that names no file is handled as ever: prompted for and kept empty.
TEST_F(ResourceTest, AMissingFileNamedTwoWaysIsPromptedForOnce) {
    CTempDir dir;
    CRenderer* const renderer = g_rendererCache->GetRenderer("data//missing.rs");
    EXPECT_FALSE(renderer->HasName());
    EXPECT_EQ(g_rendererCache->GetRenderer("./data/missing.rs"), renderer);
    EXPECT_EQ(host.fileErrors.size(), 1u);
}

namespace {

// What a renderer says of the one picture and the one sound it names.
struct SNaming {
    const char* picture;
    int width0, width1, kind;
    bool model; // a model of one triangle (mip levels where the sizes differ), else a sprite
    const char* sound;
    int flags;
};

std::string RendererNaming(const SNaming& naming) {
    const auto size = [](int width) { return std::to_string(width) + " " + std::to_string(width); };
    return std::string("1 1\n\"") + naming.picture + "\" " + size(naming.width0) + " " + size(naming.width1) +
           " " + std::to_string(naming.kind) + " " + size(naming.width1) + "\n1 1\n\"" + naming.sound +
           "\" " + std::to_string(naming.flags) + "\n" +
           (naming.model ? "0 1\n1\n0 0  0 0 0 0 0  1 0 0 1 0  0 1 0 0 1\n" : "3\n1\n0 0 0 0 0 0 32 32\n") +
           "1\n1 0 \"a\"\n1 0 0\n0 0 0 0\n0\n";
}

// data/ holding a picture and a sound, each with a hard link of its own.
void WritePictureAndSoundWithLinks(const CTempDir& dir) {
    dir.Write("data/textures/skin.png", "");
    dir.Write("data/sounds/step.wav", "");
    ASSERT_EQ(::link("data/textures/skin.png", "data/textures/link.png"), 0);
    ASSERT_EQ(::link("data/sounds/step.wav", "data/sounds/link.wav"), 0);
}

} // namespace

// A picture's record keeps what its renderers say of it (sizes, format kind,
// mip levels), a sound's its playing flags: the renderers naming one name
// share one record, the later one's word holding for all; two names of one
// file share one only while they say the same, so that what one renderer
// says never changes how another's picture is drawn or its sound played.
TEST_F(ResourceTest, TwoNamesOfOneFileShareARecordOnlyWhileTheyGiveItTheSame) {
    const SNaming first{"data/textures/skin.png", 32, 32, 1, false, "data/sounds/step.wav", 0};
    struct SCase {
        const char* what;
        SNaming second;
        bool sharedPicture, sharedSound;
    };
    const SCase cases[] = {
        {"the same name, another kind",
         {"data/textures/skin.png", 32, 32, 2, false, "data/sounds/step.wav", 2},
         true,
         true},
        {"the name spelt otherwise",
         {"DATA//Textures/./SKIN.png", 32, 32, 2, false, "Data\\sounds\\STEP.wav", 2},
         true,
         true},
        {"a hard link, the same",
         {"data/textures/link.png", 32, 32, 1, false, "data/sounds/link.wav", 0},
         true,
         true},
        {"a hard link, another kind and flags",
         {"data/textures/link.png", 32, 32, 2, false, "data/sounds/link.wav", 2},
         false,
         false},
        {"a hard link, other sizes",
         {"data/textures/link.png", 64, 32, 1, false, "data/sounds/link.wav", 0},
         false,
         true},
        {"a hard link, drawn with mip levels",
         {"data/textures/link.png", 32, 32, 1, true, "data/sounds/link.wav", 0},
         false,
         true},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.what);
        CTempDir dir;
        WritePictureAndSoundWithLinks(dir);
        // Sizes that differ between the qualities let a model have mip levels.
        SNaming before = first, after = test.second;
        if (after.model)
            before.width0 = after.width0 = 64;
        auto one = FromText(RendererNaming(before), "one.rs");
        auto two = FromText(RendererNaming(after), "two.rs");
        CTexture* const picture = one->GetTexture(0, 0);
        CSound* const sound = one->GetSound(0, 0);
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(two->GetTexture(0, 0) == picture, test.sharedPicture);
        EXPECT_EQ(two->GetSound(0, 0) == sound, test.sharedSound);
        // Each renderer's picture and sound are as it says; where they are
        // shared the later renderer's word holds for both.
        for (const auto& [renderer, naming] :
             {std::pair{one.get(), test.sharedPicture ? after : before}, std::pair{two.get(), after}}) {
            const CTexture* const texture = renderer->GetTexture(0, 0);
            EXPECT_EQ(texture->GetFormatKind(), naming.kind);
            EXPECT_EQ(texture->GetWidth(0), naming.width0);
            EXPECT_EQ(texture->GetWidth(1), naming.width1);
            EXPECT_EQ(texture->AreMipLevelsAllowed(), naming.model && naming.width0 != naming.width1);
        }
        EXPECT_EQ(sound->GetFlags(), test.sharedSound ? after.flags : before.flags);
        EXPECT_EQ(two->GetSound(0, 0)->GetFlags(), after.flags);
        EXPECT_EQ(g_textureCache->GetCount(), test.sharedPicture ? 1 : 2);
        EXPECT_EQ(g_soundCache->GetCount(), test.sharedSound ? 1 : 2);
        one.reset();
        two.reset();
        PurgeResourceCaches();
        EXPECT_EQ(g_textureCache->GetCount(), 0);
        EXPECT_EQ(g_soundCache->GetCount(), 0);
    }
}

// A name whose record other names of its file share, and which then says
// something else of it, leaves the record to them: their renderers keep
// their pictures and sounds as they were, and the name gets a record of
// its own. A third name of the file finds whichever record says what it says.
TEST_F(ResourceTest, ANameSayingOtherwiseOfASharedRecordLeavesItToTheOthers) {
    CTempDir dir;
    WritePictureAndSoundWithLinks(dir);
    ASSERT_EQ(::link("data/textures/skin.png", "data/textures/third.png"), 0);
    auto one =
        FromText(RendererNaming({"data/textures/skin.png", 32, 32, 1, false, "data/sounds/step.wav", 0}));
    auto two =
        FromText(RendererNaming({"data/textures/link.png", 32, 32, 1, false, "data/sounds/link.wav", 0}));
    CTexture* const kept = two->GetTexture(0, 0);
    CSound* const keptSound = two->GetSound(0, 0);
    ASSERT_EQ(kept, one->GetTexture(0, 0));
    ASSERT_EQ(keptSound, one->GetSound(0, 0));

    auto three =
        FromText(RendererNaming({"data/textures/skin.png", 32, 32, 2, false, "data/sounds/step.wav", 2}));
    CTexture* const own = three->GetTexture(0, 0);
    CSound* const ownSound = three->GetSound(0, 0);
    EXPECT_NE(own, kept);
    EXPECT_NE(ownSound, keptSound);
    EXPECT_EQ(kept->GetFormatKind(), 1);
    EXPECT_EQ(keptSound->GetFlags(), 0);
    EXPECT_EQ(own->GetFormatKind(), 2);
    EXPECT_EQ(ownSound->GetFlags(), 2);
    // Each record is found by its own name, and a lookup by name finds the
    // record that name's renderers hold from now on.
    EXPECT_EQ(kept->GetName(), "data/textures/link.png");
    EXPECT_EQ(own->GetName(), "data/textures/skin.png");
    EXPECT_EQ(g_textureCache->FindTexture("data/textures/link.png"), kept);
    EXPECT_EQ(g_textureCache->FindTexture("data/textures/skin.png"), own);
    EXPECT_EQ(g_soundCache->FindSound("data/sounds/link.wav"), keptSound);
    EXPECT_EQ(g_soundCache->FindSound("data/sounds/step.wav"), ownSound);
    auto four =
        FromText(RendererNaming({"data/textures/third.png", 32, 32, 1, false, "data/sounds/step.wav", 2}));
    EXPECT_EQ(four->GetTexture(0, 0), kept);
    EXPECT_EQ(four->GetSound(0, 0), ownSound);
    EXPECT_EQ(g_textureCache->GetCount(), 2);
    EXPECT_EQ(g_soundCache->GetCount(), 2);
    EXPECT_EQ(kept->GetReferenceCount(), 3);
    EXPECT_EQ(own->GetReferenceCount(), 1);

    // Each renderer lets go of what it holds.
    for (auto* renderer : {&one, &two, &three, &four})
        renderer->reset();
    EXPECT_EQ(g_textureCache->CountReferences(), 0);
    EXPECT_EQ(g_soundCache->CountReferences(), 0);
    PurgeResourceCaches();
    EXPECT_EQ(g_textureCache->GetCount(), 0);
    EXPECT_EQ(g_soundCache->GetCount(), 0);
}

// What the caches remember of files is bounded by what their tables hold:
// however many files come and go, a record still held is found by every
// name of its file.
TEST_F(ResourceTest, AHeldRendererIsFoundByAnotherNameAfterManyOthersCameAndWent) {
    CTempDir dir;
    const std::string sprite = "0 0\n0 0\n3\n0\n0\n0 0 1 1\n0\n";
    dir.Write("data/held.rs", sprite);
    ASSERT_EQ(::link("data/held.rs", "data/link.rs"), 0);
    CRendererCache cache(2);
    CRenderer* const held = cache.GetRenderer("data/held.rs");
    ASSERT_TRUE(held->HasName());
    for (int i = 0; i < 200; ++i) {
        const std::string name = "data/other" + std::to_string(i) + ".rs";
        dir.Write(name, sprite);
        ASSERT_TRUE(cache.GetRenderer(name)->HasName());
        cache.ReleaseRenderer(name);
        cache.Purge();
    }
    EXPECT_EQ(cache.GetRenderer("data/link.rs"), held);
    EXPECT_EQ(cache.GetCount(), 1);
}
