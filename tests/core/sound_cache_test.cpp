#include "core/resources/sound_cache.h"
#include "core/files/file_facts.h"
#include "core/files/origin.h"
#include "core/script/script_work.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

class CFakeSoundLoader : public CSoundLoader {
public:
    std::unique_ptr<CSoundObject> LoadSound(const CSound& sound, bool&) override {
        loads.push_back(sound.GetName());
        return std::make_unique<CSoundObject>();
    }
    std::vector<std::string> loads;
};

// Loads that fail, for the file or for a reason that may pass.
class CFailingSoundLoader : public CSoundLoader {
public:
    std::unique_ptr<CSoundObject> LoadSound(const CSound& sound, bool& fileAtFault) override {
        loads.push_back(sound.GetName());
        fileAtFault = atFault;
        return nullptr;
    }
    bool atFault = true;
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

// A sound that fails to load was read again at every play: a level's
// ambient sound on a slot's file of zeros, played on every tick, read its
// 120 MB on each. A load that failed for its file is tried again only once
// the file is no longer as it was; one that may go otherwise another time
// is tried at every play.
TEST_F(SoundCacheTest, AFailedLoadIsTriedAgainOnlyOnceItsFileChanges) {
    CTempDir dir;
    const std::string name = "save/save1/noise.wav";
    dir.Write(name, "zeros");
    CFailingSoundLoader failing;
    CSound* const sound = cache.GetSound(name);
    for (int i = 0; i < 3; ++i)
        sound->Load(&failing);
    EXPECT_EQ(failing.loads.size(), 1u);
    EXPECT_TRUE(sound->HasFailedFor(StampFile(name)));

    dir.Write(name, "other zeros");
    sound->Load(&failing);
    sound->Load(&failing);
    EXPECT_EQ(failing.loads.size(), 2u);
    // Gone, it is remembered as gone; back, it is read.
    std::filesystem::remove(name);
    sound->Load(&failing);
    sound->Load(&failing);
    EXPECT_EQ(failing.loads.size(), 3u);
    dir.Write(name, "RIFF");
    sound->Load(&loader);
    EXPECT_TRUE(sound->IsLoaded());

    failing.atFault = false;
    CSound* const passing = cache.GetSound("save/save1/later.wav");
    for (int i = 0; i < 3; ++i)
        passing->Load(&failing);
    EXPECT_EQ(failing.loads.size(), 6u);
}

// A level's renderers may give their frames outside input's large sound
// files, all read when the frames first play: in the level's first tick.
// A tick reads no more than kMostOutsideBytesInATick of them, the first
// whatever its size; the others wait for a later play. The game's own
// sounds are not held so, nor what is read outside a tick (a load).
TEST_F(SoundCacheTest, ATickReadsOnlySoManyBytesOfOutsideInputsSounds) {
    CTempDir dir;
    const std::int64_t most = CSound::kMostOutsideBytesInATick;
    const auto write = [&dir](const std::string& name, std::int64_t size) {
        dir.Write(name, "");
        std::filesystem::resize_file(name, static_cast<std::uintmax_t>(size));
        return name;
    };
    const std::string large = write("save/save1/large.wav", 2 * most);
    const std::string half = write("save/save1/half.wav", most / 2);
    const std::string rest = write("save/save1/rest.wav", most / 2);
    const std::string more = write("save/save1/more.wav", 1);
    const std::string own = write("data/soundfx/own.wav", most);
    CSound* sounds[4] = {};
    {
        const COriginScope outside(EOrigin::kOutside);
        for (int i = 0; i < 4; ++i)
            sounds[i] = cache.GetSound(std::vector{large, half, rest, more}[i]);
    }
    CSound* const ownSound = cache.GetSound(own);
    {
        const CScriptAllowance tick;
        sounds[0]->Load(&loader); // the first of its tick
        sounds[1]->Load(&loader); // past it
        ownSound->Load(&loader);
    }
    {
        const CScriptAllowance tick;
        sounds[1]->Load(&loader);
        sounds[2]->Load(&loader); // up to the bound
        sounds[3]->Load(&loader); // past it
    }
    EXPECT_EQ(loader.loads, (std::vector<std::string>{large, own, half, rest}));
    sounds[3]->Load(&loader); // outside a tick
    EXPECT_TRUE(sounds[3]->IsLoaded());
}
