// Room in the renderer, texture and sound caches: a full table lets go of
// the record nothing holds that was used longest ago, and the renderers and
// samples read from save/ let go of such records once they pass what the
// game keeps of files from there, whatever level read them. What is held
// always stays.
#include "core/files/save_reads.h"
#include "core/resources/kept_save_files.h"
#include "core/resources/renderer_cache.h"
#include "core/resources/resource_caches.h"
#include "core/resources/sound_cache.h"
#include "core/resources/texture_cache.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A renderer of one picture, no walls.
std::string OnePictureRenderer(const std::string& picture) {
    return "1 1 \"" + picture + "\" 8 8 8 8 0 8 8 0 0 3 0 0 0 0 0 0 0";
}

class CSamplesLoader : public CSoundLoader {
public:
    std::unique_ptr<CSoundObject> LoadSound(const CSound&, bool&) override {
        return std::make_unique<CSoundObject>();
    }
};

class CacheRoomTest : public ::testing::Test {
protected:
    CacheRoomTest() : most_(SetMostKeptSaveBytes(kBound)) { StartSaveReads(); }
    ~CacheRoomTest() override { SetMostKeptSaveBytes(most_); }

    // Renderer files of one picture each, save/save1/r0.rs and on (each
    // counts as the least a file from save/ counts), and data/d0.rs and on.
    void WriteRenderers(const char* folder, int count) {
        for (int i = 0; i < count; ++i)
            dir.Write(std::string(folder) + std::to_string(i) + ".rs",
                      OnePictureRenderer("data/p" + std::to_string(i) + ".png"));
    }
    static std::string Save(int i) { return "save/save1/r" + std::to_string(i) + ".rs"; }
    static std::string Data(int i) { return "data/d" + std::to_string(i) + ".rs"; }

    // Three files from save/ fit.
    static constexpr std::int64_t kBound = 3 * kLeastSaveReadBytes;

    CTempDir dir;
    CTestHost host;
    CTextureCache textures{64};
    CSoundCache sounds{64};
    CRendererCache renderers{64};

private:
    std::int64_t most_;
};

// Levels come and go, each leaving its renderers unheld: those read from
// save/ go once they pass the bound, the one used longest ago first, and
// never one an entity still holds; the game's own stay.
TEST_F(CacheRoomTest, RenderersFromSaveLetGoOfTheLeastRecentUnheldPastTheBound) {
    WriteRenderers("save/save1/r", 6);
    WriteRenderers("data/d", 2);
    std::vector<CRenderer*> read;
    for (int i = 0; i < 3; ++i)
        read.push_back(renderers.GetRenderer(Save(i)));
    const std::int64_t kept = GetKeptSaveBytes();
    EXPECT_GE(kept, 3 * kLeastSaveReadBytes);
    renderers.GetRenderer(Data(0));
    renderers.ReleaseRenderer(Data(0));
    // r1 is let go first, then r0; r2 is held.
    renderers.ReleaseRenderer(Save(1));
    renderers.ReleaseRenderer(Save(0));

    renderers.GetRenderer(Save(3));
    EXPECT_EQ(renderers.FindRenderer(Save(1)), nullptr);
    EXPECT_EQ(renderers.FindRenderer(Save(0)), read[0]);
    EXPECT_EQ(GetKeptSaveBytes(), kept);
    renderers.GetRenderer(Save(4));
    EXPECT_EQ(renderers.FindRenderer(Save(0)), nullptr);
    EXPECT_EQ(renderers.FindRenderer(Save(2)), read[2]);
    EXPECT_NE(renderers.FindRenderer(Data(0)), nullptr);

    // Held past the bound: nothing can go, and nothing does.
    renderers.GetRenderer(Save(5));
    EXPECT_GT(GetKeptSaveBytes(), kBound);
    for (const int i : {2, 3, 4, 5})
        EXPECT_NE(renderers.FindRenderer(Save(i)), nullptr) << i;
    // Once let go they are read again as any renderer is.
    renderers.ReleaseRenderer(Save(3));
    CRenderer* const again = renderers.GetRenderer(Save(0));
    EXPECT_TRUE(again->HasName());
    EXPECT_EQ(renderers.FindRenderer(Save(3)), nullptr);
}

// A full table takes a new record in place of the one nothing holds that
// was used longest ago, of save/ or not; held records are never taken.
TEST_F(CacheRoomTest, AFullTableLetsGoOfTheLeastRecentUnheldRecord) {
    WriteRenderers("data/d", 4);
    CRendererCache full(3);
    for (int i = 0; i < 3; ++i)
        full.GetRenderer(Data(i));
    full.ReleaseRenderer(Data(2));
    full.ReleaseRenderer(Data(0));
    full.GetRenderer(Data(3));
    EXPECT_EQ(full.GetCount(), 3);
    EXPECT_EQ(full.FindRenderer(Data(2)), nullptr);
    EXPECT_NE(full.FindRenderer(Data(0)), nullptr);

    CTextureCache pictures(2);
    pictures.GetTexture("data/p0.png");
    pictures.GetTexture("data/p1.png");
    pictures.ReleaseTexture("data/p1.png");
    EXPECT_NE(pictures.GetTexture("data/p2.png"), nullptr);
    EXPECT_EQ(pictures.FindTexture("data/p1.png"), nullptr);
    EXPECT_NE(pictures.FindTexture("data/p0.png"), nullptr);

    CSoundCache voices(2);
    voices.GetSound("data/s0.wav");
    voices.GetSound("data/s1.wav");
    voices.ReleaseSound("data/s0.wav");
    EXPECT_NE(voices.GetSound("data/s2.wav"), nullptr);
    EXPECT_EQ(voices.FindSound("data/s0.wav"), nullptr);
    EXPECT_NE(voices.FindSound("data/s1.wav"), nullptr);
}

// A renderer nothing holds still names its pictures and sounds: a full
// picture or sound table lets go of such renderers, the one used longest
// ago first, until a record is free for the new name.
TEST_F(CacheRoomTest, AFullPictureOrSoundTableLetsGoOfRenderersNothingHolds) {
    constexpr int kNamed = 600; // two renderers' pictures do not fit in one table
    for (const char* name : {"a", "b"}) {
        std::string text = "1 " + std::to_string(kNamed);
        for (int i = 0; i < kNamed; ++i)
            text += std::string(" \"data/") + name + std::to_string(i) + ".png\" 8 8 8 8 0 8 8";
        text += " 1 " + std::to_string(kNamed / 3);
        for (int i = 0; i < kNamed / 3; ++i)
            text += std::string(" \"data/") + name + std::to_string(i) + ".wav\" 0";
        dir.Write(std::string("data/") + name + ".rs", text + " 3 0 0 0 0 0 0 0");
    }
    CreateResourceCaches();
    g_rendererCache->GetRenderer("data/a.rs");
    g_rendererCache->ReleaseRenderer("data/a.rs");
    const CRenderer* const b = g_rendererCache->GetRenderer("data/b.rs");
    EXPECT_EQ(b->GetTexturesPerSet(), kNamed);
    EXPECT_NE(b->GetTexture(0, kNamed - 1), nullptr);
    EXPECT_NE(b->GetSound(0, kNamed / 3 - 1), nullptr);
    EXPECT_EQ(g_rendererCache->FindRenderer("data/a.rs"), nullptr);
    EXPECT_TRUE(host.fatalErrors.empty());
    DestroyResourceCaches();
}

// Samples read from save/ that no entity uses go past the bound, the
// record staying for the renderers that name it; samples in use stay.
TEST_F(CacheRoomTest, SamplesFromSaveThatNoEntityUsesGoPastTheBound) {
    CSamplesLoader loader;
    sounds.SetLoader(&loader);
    std::vector<CSound*> loaded;
    for (int i = 0; i < 4; ++i) {
        const std::string name = "save/save1/s" + std::to_string(i) + ".wav";
        dir.Write(name, "RIFF");
        loaded.push_back(sounds.GetSound(name));
    }
    loaded[0]->AddUse();
    for (CSound* const sound : loaded)
        sound->Load(&loader);
    // s1 was loaded longest ago of those no entity uses.
    EXPECT_TRUE(loaded[0]->IsLoaded());
    EXPECT_FALSE(loaded[1]->IsLoaded());
    EXPECT_TRUE(loaded[2]->IsLoaded());
    EXPECT_TRUE(loaded[3]->IsLoaded());
    EXPECT_EQ(GetKeptSaveBytes(), kBound);
    EXPECT_EQ(sounds.GetCount(), 4);

    // The game's own sounds are not counted.
    CSound* const own = sounds.GetSound("data/s.wav");
    own->Load(&loader);
    EXPECT_TRUE(own->IsLoaded());
    EXPECT_EQ(GetKeptSaveBytes(), kBound);
}

} // namespace
