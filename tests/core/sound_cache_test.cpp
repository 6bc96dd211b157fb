#include "core/resources/sound_cache.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class CFakeSoundLoader : public CSoundLoader {
public:
    std::unique_ptr<CSoundObject> LoadSound(const CSound& sound) override {
        loads.push_back(sound.GetName());
        return std::make_unique<CSoundObject>();
    }
    std::vector<std::string> loads;
};

class SoundCacheTest : public ::testing::Test {
protected:
    SoundCacheTest() { cache.SetLoader(&loader); }
    CTestHost host;
    CFakeSoundLoader loader;
    CSoundCache cache{16};
};

} // namespace

TEST_F(SoundCacheTest, RenderersShareOneRecordAndAPurgeKeepsItWhileNamed) {
    CSound* const sound = cache.GetSound("data/soundfx/step.wav");
    EXPECT_EQ(cache.GetSound("data/soundfx/step.wav"), sound);
    EXPECT_EQ(sound->GetReferenceCount(), 2);
    EXPECT_EQ(cache.CountReferences(), 2);
    EXPECT_EQ(sound->GetMemorySize(), 156u);
    cache.ReleaseSound("data/soundfx/step.wav");
    cache.Purge();
    EXPECT_EQ(cache.FindSound("data/soundfx/step.wav"), sound);
    cache.ReleaseSound("data/soundfx/step.wav");
    cache.Purge();
    EXPECT_EQ(cache.GetCount(), 0);
}

TEST_F(SoundCacheTest, PurgeReleasesTheObjectsOfSoundsNoEntityUses) {
    CSound* const used = cache.GetSound("used.wav");
    CSound* const idle = cache.GetSound("idle.wav");
    idle->SetFlags(CSound::kLooping);
    used->AddUse();
    used->Load(cache.GetLoader());
    idle->Load(cache.GetLoader());
    idle->Load(cache.GetLoader()); // already loaded
    EXPECT_EQ(loader.loads.size(), 2u);
    EXPECT_EQ(cache.CountLoaded(), 2);
    cache.Purge();
    EXPECT_TRUE(used->IsLoaded());
    EXPECT_FALSE(idle->IsLoaded());
    EXPECT_EQ(cache.FindSound("idle.wav"), idle); // record, flags and counts stay
    EXPECT_EQ(idle->GetFlags(), CSound::kLooping);
    EXPECT_EQ(idle->GetReferenceCount(), 1);
}

TEST_F(SoundCacheTest, SoundsLoadedForTheLevelSurvivePurges) {
    CSound* const sound = cache.GetAndLoadSound("data/soundfx/ambient.wav");
    EXPECT_TRUE(sound->IsLoaded());
    EXPECT_EQ(sound->GetUses(), 1);
    for (int i = 0; i < 3; ++i)
        cache.Purge();
    EXPECT_TRUE(sound->IsLoaded());

    // Without a loader (no audio) the record is kept but nothing loads.
    cache.SetLoader(nullptr);
    EXPECT_FALSE(cache.GetAndLoadSound("silent.wav")->IsLoaded());
}

// One sound file named in many spellings is one record, loaded once under
// one name; the table fills only with files really held.
TEST_F(SoundCacheTest, OneFileNamedManyWaysIsOneRecordLoadedOnce) {
    CTempDir dir;
    dir.Write("Data/Sounds/Step.wav", "");
    CSoundCache small(1);
    small.SetLoader(&loader);
    const char* const spellings[] = {"Data/Sounds/Step.wav", "data/sounds/step.wav",
                                     "./DATA//Sounds/STEP.WAV", "data\\sounds\\Step.wav"};
    CSound* const sound = small.GetAndLoadSound(spellings[0]);
    ASSERT_NE(sound, nullptr);
    for (const char* spelling : spellings)
        EXPECT_EQ(small.GetAndLoadSound(spelling), sound) << spelling;
    EXPECT_EQ(loader.loads, std::vector<std::string>{"Data/Sounds/Step.wav"});
    EXPECT_EQ(sound->GetReferenceCount(), 5);
    for (const char* spelling : spellings)
        small.ReleaseSound(spelling);
    EXPECT_EQ(sound->GetReferenceCount(), 1);
    EXPECT_TRUE(host.fatalErrors.empty());
}
