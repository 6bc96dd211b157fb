#include "runtime/media/audio_services.h"
#include "runtime/media/positional_sound.h"
#include "runtime/media/sound_volumes.h"
#include "tests/runtime/sound_fixture.h"

#include "core/files/origin.h"
#include "core/files/save_reads.h"
#include "tests/support/process_io.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>

using namespace audio_test;

namespace {

class SoundSystemTest : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        WriteWave("data/soundfx/tone.wav", Sine(1, 1.0));
    }

    // The level's owner: sound distance factor 0.003, distances 0.5 to 2.5.
    SoundOwner LevelOwner() const {
        SoundOwner owner;
        owner.distanceFactor = 0.003f;
        owner.minDistance = 0.5f;
        owner.maxDistance = 2.5f;
        return owner;
    }

    // Level of the tone played once at a world point and volume.
    double LevelAt(const Vector3& point, int volume) {
        const std::unique_ptr<CSoundBuffer> sound = LoadSoundFile("data/soundfx/tone.wav");
        EXPECT_NE(sound, nullptr);
        if (!sound)
            return -1.0;
        std::unique_ptr<platform::SoundVoice> voice = sound->Duplicate();
        EXPECT_NE(voice, nullptr);
        UpdateSoundPosition(*voice, point, LevelOwner(), true);
        StartVoice(*voice, volume, false);
        Settle(Device());
        return RenderRms(Device(), 0.2);
    }
};

class SilentSoundTest : public SoundFixture {
protected:
    SilentSoundTest() { withAudio_ = false; }
};

} // namespace

TEST_F(SoundSystemTest, APlayedSoundIsInTheMix) { EXPECT_GT(LevelAt({0, 0, 0}, 0), 1000.0); }

TEST_F(SoundSystemTest, NearIsLouderThanFarAndBeyondTheMaximumIsSilent) {
    // 100 world units are 0.3 sound units (inside the minimum distance),
    // 600 are 1.8, 1000 are 3.0: past the maximum of 2.5.
    const double near = LevelAt({100, 0, 0}, 0);
    const double far = LevelAt({600, 0, 0}, 0);
    const double beyond = LevelAt({0, 0, 1000}, 0);
    EXPECT_GT(near, 2.0 * far);
    EXPECT_GT(far, kSilence * 10);
    EXPECT_LT(beyond, kSilence);
}

TEST_F(SoundSystemTest, TheSettingGivesTheVolume) {
    const int expected[] = {-4000, -2000, -1390, -1040, -790, -600, -440, -300, -190, -90, 0};
    for (int setting = 0; setting <= 10; ++setting)
        EXPECT_EQ(VolumeFromSetting(setting), expected[setting]) << setting;

    engine->GetSettings().SetSoundVolume(5);
    engine->GetSettings().SetVoiceVolume(3);
    engine->GetSettings().SetMovieVolume(0);
    UpdateSoundVolumes(*engine);
    EXPECT_EQ(GetSoundVolumes().fx, -600);
    EXPECT_EQ(GetSoundVolumes().voice, -1040);
    EXPECT_EQ(GetSoundVolumes().movie, -4000);

    // -600 hundredths of a decibel is half the amplitude.
    const double full = LevelAt({0, 0, 0}, VolumeFromSetting(10));
    const double half = LevelAt({0, 0, 0}, GetSoundVolumes().fx);
    EXPECT_NEAR(half / full, std::pow(10.0, -600 / 2000.0), 0.03);
}

TEST_F(SoundSystemTest, PositionsAreTakenInTheOwnersCameraFrame) {
    SoundOwner owner;
    owner.position = {100, 50, 0};
    owner.distanceFactor = 0.5f;
    platform::SoundVector p = SoundPositionFor({100, 50, 10}, owner);
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_FLOAT_EQ(p.z, 5.0f);

    // Turned a quarter about its y axis, the owner hears a point ahead of
    // the old facing on its left.
    owner.rotation.z = std::numbers::pi_v<float> / 2;
    p = SoundPositionFor({100, 50, 10}, owner);
    EXPECT_NEAR(p.x, -5.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
}

TEST_F(SoundSystemTest, DuplicatesShareOneSample) {
    std::unique_ptr<CSoundBuffer> sound;
    ASSERT_EQ(g_soundSystem->CreateSound(sound, "data/soundfx/tone.wav", {}, 3), SoundResult::Ok);
    ASSERT_EQ(sound->GetCount(), 3);
    EXPECT_EQ(sound->GetBuffer(3), nullptr);
    EXPECT_EQ(sound->GetBuffer(-1), nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sound->GetBuffer(i)->GetSample(), sound->GetSample());
    std::unique_ptr<platform::SoundVoice> voice = sound->Duplicate();
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->GetSample(), sound->GetSample());
    // The entity's voice outlives the sound object it was made from.
    sound.reset();
    StartVoice(*voice, 0, false);
    Settle(Device());
    EXPECT_GT(RenderRms(Device(), 0.1), 1000.0);

    EXPECT_EQ(g_soundSystem->CreateSound(sound, "data/soundfx/tone.wav", {}, 0),
              SoundResult::InvalidArgument);
    EXPECT_EQ(g_soundSystem->CreateSound(sound, "", {}, 1), SoundResult::InvalidArgument);
}

TEST_F(SoundSystemTest, StereoAndBrokenFilesAreRefusedWithALogLine) {
    WriteWave("data/soundfx/stereo.wav", Sine(2, 0.5));
    dir.Write("data/soundfx/broken.wav", "RIFF0000WAVEjunk");
    EXPECT_EQ(LoadSoundFile("data/soundfx/stereo.wav"), nullptr);
    EXPECT_EQ(LoadSoundFile("data/soundfx/broken.wav"), nullptr);
    const std::string log = dir.Log();
    EXPECT_NE(log.find("Error loading sound: data/soundfx/stereo.wav: -5\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Error loading sound: data/soundfx/broken.wav: -3\n"), std::string::npos) << log;
}

TEST_F(SoundSystemTest, SoundNamesAreFoundInAnyCaseAndUnderTheDiscFolder) {
    EXPECT_NE(LoadSoundFile("Data/SoundFX/TONE.wav"), nullptr);
    WriteWave("disc/data/soundfx/other.wav", Sine(1, 0.2));
    engine->GetSettings().SetCdPath("disc/");
    EXPECT_NE(LoadSoundFile("data/soundfx/other.wav"), nullptr);
    EXPECT_FALSE(engine->IsQuitting());
}

TEST_F(SoundSystemTest, AMissingSoundPromptsUntilThePlayerQuits) {
    const CBoxAnswer cancel("cancel");
    EXPECT_EQ(LoadSoundFile("data/soundfx/none.wav"), nullptr);
    EXPECT_TRUE(engine->IsQuitting());
    EXPECT_NE(dir.Log().find("Error reading file: data/soundfx/none.wav"), std::string::npos);
}

TEST_F(SoundSystemTest, NamesLeavingTheGameFolderAreRefusedWithoutAPrompt) {
    for (const char* name : {"/etc/passwd", "../outside.wav", "data/../../x.wav", "http://host/x.wav"}) {
        EXPECT_EQ(LoadSoundFile(name), nullptr) << name;
        EXPECT_NE(dir.Log().find(std::string("Refused media file name: ") + name), std::string::npos) << name;
    }
    // Files open by the name up to its first NUL byte: what follows it may
    // not hide the step out of the folder.
    EXPECT_EQ(LoadSoundFile(std::string_view("..\0/x.wav", 9)), nullptr);
    EXPECT_NE(dir.Log().find("Refused media file name: ..\n"), std::string::npos);
    EXPECT_FALSE(engine->IsQuitting());
}

// A saved game's sound past what the level may read from save/ is not
// loaded, and not asked for as a missing file would be.
TEST_F(SoundSystemTest, ASlotsSoundPastTheLevelsBytesIsNotLoadedNorPromptedFor) {
    WriteWave("save/save1/tone.wav", Sine(1, 1.0));
    WriteWave("save/save1/other.wav", Sine(1, 0.5));
    const CBoxAnswer cancel("cancel");
    StartSaveReads();
    const std::int64_t most = SetMostSaveReadBytes(std::max<std::int64_t>(
        static_cast<std::int64_t>(std::filesystem::file_size("save/save1/tone.wav")), kLeastSaveReadBytes));
    EXPECT_NE(LoadSoundFile("save/save1/tone.wav"), nullptr);
    EXPECT_EQ(LoadSoundFile("save/save1/other.wav"), nullptr);
    SetMostSaveReadBytes(most);
    StartSaveReads();
    EXPECT_FALSE(engine->IsQuitting());
    const std::string log = dir.Log();
    EXPECT_NE(log.find("save/save1/other.wav not read"), std::string::npos) << log;
    EXPECT_EQ(log.find("Error reading file"), std::string::npos) << log;
}

// A file was read once for each way of making its buffer that was tried,
// and whole whatever it held: a stereo sound (which cannot be placed) twice,
// a slot's 120 MB file of zeros twice over. It is read once, its header
// first.
TEST_F(SoundSystemTest, ASoundFileIsReadOnceAndOneThatIsNoSoundOnlyToItsHeader) {
    WriteWave("data/soundfx/stereo.wav", Sine(2, 1.0));
    dir.Write("data/soundfx/zeros.wav", "");
    std::filesystem::resize_file("data/soundfx/zeros.wav", 64 << 20);
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size("data/soundfx/stereo.wav"));
    {
        const CBytesRead read;
        EXPECT_EQ(LoadSoundFile("data/soundfx/stereo.wav"), nullptr);
        EXPECT_GE(read.Get(), size);
        EXPECT_LT(read.Get(), size + size / 2);
    }
    {
        const CBytesRead read;
        EXPECT_EQ(LoadSoundFile("data/soundfx/zeros.wav"), nullptr);
        EXPECT_LT(read.Get(), 64 << 10);
    }
    EXPECT_NE(dir.Log().find("Error loading sound: data/soundfx/zeros.wav: -3\n"), std::string::npos);
}

// What a saved game brings may hold kMostOutsideSoundBytes of samples a
// sound: one at the bound plays, one past it is left out with its line and
// no box; the game's own data is held only by the reader.
TEST_F(SoundSystemTest, ASoundOfOutsideInputIsHeldToItsBound) {
    const auto writeSilence = [this](const std::string& path, std::uint32_t bytes) {
        platform::WaveData wave = Sine(1, 0.0);
        wave.samples.clear();
        WriteWave(path, wave);
        // The data chunk's size, then its zeros as a hole.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        const std::uint32_t riff = 36 + bytes;
        file.seekp(4);
        file.write(reinterpret_cast<const char*>(&riff), 4);
        file.seekp(40);
        file.write(reinterpret_cast<const char*>(&bytes), 4);
        file.close();
        std::filesystem::resize_file(path, 44 + bytes);
    };
    const auto bound = static_cast<std::uint32_t>(kMostOutsideSoundBytes);
    writeSilence("save/save1/at.wav", bound);
    writeSilence("save/save1/past.wav", bound + 2);
    writeSilence("data/soundfx/past.wav", bound + 2);
    StartSaveReads();
    {
        const COriginScope outside(EOrigin::kOutside);
        const std::unique_ptr<CSoundBuffer> at = LoadSoundFile("save/save1/at.wav");
        ASSERT_NE(at, nullptr);
        std::unique_ptr<platform::SoundVoice> voice = at->Duplicate();
        ASSERT_NE(voice, nullptr);
        StartVoice(*voice, 0, false);
        EXPECT_TRUE(voice->IsPlaying());
        EXPECT_EQ(LoadSoundFile("save/save1/past.wav"), nullptr);
    }
    EXPECT_NE(LoadSoundFile("data/soundfx/past.wav"), nullptr);
    StartSaveReads();
    EXPECT_FALSE(engine->IsQuitting());
    const std::string log = dir.Log();
    EXPECT_NE(log.find("Error loading sound: save/save1/past.wav: -7\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("data/soundfx/past.wav"), std::string::npos) << log;
}

// A record whose file the level could not read from save/ any more loads
// in the next level: that failure is not the file's.
TEST_F(SoundSystemTest, ASlotsSoundPastTheLevelsBytesLoadsInTheNextLevel) {
    WriteWave("save/save1/tone.wav", Sine(1, 1.0));
    CSoundCache cache;
    CSoundFileLoader loader;
    cache.SetLoader(&loader);
    CSound* const sound = cache.GetSound("save/save1/tone.wav");
    StartSaveReads();
    const std::int64_t most = SetMostSaveReadBytes(kLeastSaveReadBytes);
    sound->Load(&loader);
    EXPECT_FALSE(sound->IsLoaded());
    SetMostSaveReadBytes(most);
    StartSaveReads();
    sound->Load(&loader);
    EXPECT_TRUE(sound->IsLoaded());
}

TEST(SoundRepeatGuard, TheSameSoundWaitsSixTicks) {
    const std::int64_t tick = 1000;
    EXPECT_TRUE(StartedTooRecently(5000, 5000, tick));
    EXPECT_TRUE(StartedTooRecently(5000, 5000 + 6 * tick - 1, tick));
    EXPECT_FALSE(StartedTooRecently(5000, 5000 + 6 * tick, tick));
}

TEST_F(SilentSoundTest, WithoutAudioEveryCallDoesNothing) {
    WriteWave("data/soundfx/tone.wav", Sine(1, 0.2));
    WriteTone("data/music/tone.ogg", 0.5);
    EXPECT_FALSE(IsAudioPresent());
    EXPECT_EQ(GetSoundDevice(), nullptr);
    EXPECT_EQ(LoadSoundFile("data/soundfx/tone.wav"), nullptr);

    engine->PlayMusic("data/music/tone.ogg", 0);
    UpdateAudio(*engine);
    EXPECT_FALSE(IsMusicOn());
    EXPECT_EQ(GetMusicStream(), nullptr);

    OpenAmbientStream(*engine, "data/music/tone.ogg");
    UpdateAudio(*engine);
    EXPECT_FALSE(IsAmbientPlaying());
    EXPECT_EQ(engine->GetAmbientName(), "");
    PauseAmbient();
    UpdateListener(*engine);
    EXPECT_FALSE(engine->IsQuitting());
}

TEST_F(SilentSoundTest, StartUpOpensTheDeviceAndShutdownLetsItGo) {
    if (!std::getenv("ALSOFT_DRIVERS"))
        GTEST_SKIP() << "needs OpenAL's null output (ALSOFT_DRIVERS=null)";
    g_soundCache = std::make_unique<CSoundCache>();
    ASSERT_TRUE(StartAudio(*engine));
    EXPECT_TRUE(IsAudioPresent());
    EXPECT_NE(g_soundCache->GetLoader(), nullptr);
    engine->RequestListenerUpdate();
    UpdateListener(*engine);
    EXPECT_FALSE(engine->TakeListenerUpdate());

    WriteTone("data/music/tone.ogg", 0.5);
    engine->PlayMusic("data/music/tone.ogg", 0);
    UpdateAudio(*engine);
    EXPECT_TRUE(IsMusicOn());
    OpenAmbientStream(*engine, "data/music/tone.ogg");
    CSoundSystem* const first = g_soundSystem;
    ShutdownAudio();
    EXPECT_FALSE(IsAudioPresent());
    EXPECT_EQ(g_soundCache->GetLoader(), nullptr);
    EXPECT_FALSE(IsMusicOn());
    EXPECT_EQ(GetMusicStream(), nullptr);
    // The ambient stream plays on until the level stops it, or the program ends.
    EXPECT_TRUE(IsAmbientPlaying());
    // The next pass of the restart loop takes the same device up again.
    ASSERT_TRUE(StartAudio(*engine));
    EXPECT_EQ(g_soundSystem, first);

    CloseAudio();
    EXPECT_FALSE(IsAmbientPlaying());
    EXPECT_FALSE(IsAudioPresent());
    EXPECT_EQ(engine->GetAmbientName(), "data/music/tone.ogg");
    g_soundCache.reset();
}

TEST_F(SoundSystemTest, TheSoundCacheLoadsThroughTheSoundFiles) {
    CSoundCache cache;
    CSoundFileLoader loader;
    cache.SetLoader(&loader);
    CSound* const record = cache.GetAndLoadSound("data/soundfx/tone.wav");
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(record->IsLoaded());
    CSoundBuffer* const buffer = GetSoundBuffer(*record);
    ASSERT_NE(buffer, nullptr);
    std::unique_ptr<platform::SoundVoice> voice = buffer->Duplicate();
    ASSERT_NE(voice, nullptr);
    // A failed load leaves the record without a sound object, to be tried again.
    CSound* const missing = cache.GetSound("data/soundfx/broken.wav");
    dir.Write("data/soundfx/broken.wav", "junk");
    missing->Load(&loader);
    EXPECT_FALSE(missing->IsLoaded());
    WriteWave("data/soundfx/broken.wav", Sine(1, 0.1));
    missing->Load(&loader);
    EXPECT_TRUE(missing->IsLoaded());
}
