// Sounds that a level's data and its scripts name, played as in the game:
// with a sound device (OpenAL's null output) and the entity services
// installed. What a play costs (a name looked for on the disk, a file read)
// is charged before it is done, to a script's PlaySoundFX and to the
// level's own ambient sounds alike, and a file that is no sound is read to
// its header once, not at every play.
#include "core/resources/resource_keys.h"
#include "core/resources/sound_cache.h"
#include "core/script/script_work.h"
#include "core/script/tick_script_work.h"
#include "runtime/entity_services.h"
#include "runtime/media/audio_services.h"
#include "runtime/media/entity_sound.h"
#include "runtime/media/sound_system.h"
#include "tests/support/process_io.h"
#include "tests/support/scoped_env.h"
#include "tests/world/builtin_fixture.h"
#include "world/work/work_prices.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

class ChargedSoundTest : public BuiltinTest {
protected:
    ChargedSoundTest() {
        audio_ = StartAudio(*engine) && IsAudioPresent();
        InstallEntityServices();
    }
    ~ChargedSoundTest() override {
        RemoveEntityServices();
        ShutdownAudio();
    }

    void SetUp() override {
        if (!audio_)
            GTEST_SKIP() << "no sound device, not even OpenAL's null output";
    }

    // Ambient sounds 0 to count - 1 of the level, each playing on every
    // tick, sound i the file `name(i)`.
    template <class Name> static void SetAmbientSounds(CLevel& level, int count, Name name) {
        level.GetVariable("ambient_NumSounds")->SetInt(count);
        for (int i = 0; i < count; ++i) {
            const std::string n = std::to_string(i);
            level.GetVariable("ambient_sound" + n)->SetString(name(i));
            level.GetVariable("ambient_lagmin" + n)->SetInt(1);
            level.GetVariable("ambient_lagmax" + n)->SetInt(2);
            level.GetVariable("ambient_volmin" + n)->SetString("0.5");
            level.GetVariable("ambient_volmax" + n)->SetString("1");
        }
    }

    // A file of zeros in save/ that takes no disk.
    void WriteZeros(const std::string& path, std::uintmax_t size) {
        dir.Write(path, "");
        std::filesystem::resize_file(path, size);
    }

private:
    bool audio_ = false;
    const CScopedEnv nullOutput_{"ALSOFT_DRIVERS", "null"};
};

} // namespace

// A level's ambient sounds on a slot's file that is no sound (120 MB of
// zeros) read it whole, twice, at the level's start and at every play,
// charged nothing: with 16 names of it each playing on every tick, the
// start took 7.5 s and every tick 6.9 s. Its header is read once; each
// play is charged as PlaySoundFX's is, the file only looked at.
TEST_F(ChargedSoundTest, AmbientSoundsOfAFileThatIsNoSoundReadItsHeaderOnce) {
    constexpr int kNames = 16;
    WriteZeros("save/save1/noise.wav", 16 << 20);
    for (int i = 0; i < kNames; ++i)
        std::filesystem::create_hard_link("save/save1/noise.wav",
                                          "save/save1/noise" + std::to_string(i) + ".wav");
    const CBytesRead read;
    CLevel* const noisy = LoadLevel();
    SetAmbientSounds(*noisy, kNames, [](int i) { return "save/save1/noise" + std::to_string(i) + ".wav"; });
    noisy->SpawnPlayerAndPopulate();
    noisy->StartLevel();
    EXPECT_LT(read.Get(), 1 << 20);
    for (int tick = 0; tick < 10; ++tick) {
        const CScriptAllowance allowance;
        noisy->UpdateWorldClock();
        if (tick > 0) { // the first schedules them
            EXPECT_GE(allowance.GetSpent(), kNames * work_prices::kFailedSoundLook) << tick;
        }
    }
    EXPECT_LT(read.Get(), 1 << 20);
    EXPECT_EQ(GetEntityVoice(*noisy->FindEntity("dummyambient")), nullptr);
}

// The level's own plays are paid from the tick's allowance as a script's
// are, a name never met looked for and its file read, but never from the
// room the tick keeps for its scripts that run once: a play that finds no
// more is left out, and nothing is looked for.
TEST_F(ChargedSoundTest, AmbientPlaysArePaidLikeAScriptsButLeaveTheRoomKeptForOthers) {
    const std::string name = "data/soundfx/bell.wav";
    ASSERT_FALSE(g_soundCache->IsKnown(name));
    // Named after the start, as a script names it: not held by the level.
    SetAmbientSounds(*level, 1, [&name](int) { return name; });
    level->UpdateWorldClock(); // makes the carrier and its schedule
    CLevel* const ambient = level;
    {
        const CScriptAllowance roomKept(CTickScriptWork::kKeptForOthers + work_prices::kNameLook - 1);
        ambient->UpdateWorldClock();
        EXPECT_EQ(roomKept.GetSpent(), 0);
        EXPECT_EQ(g_soundCache->FindSound(name), nullptr);
    }
    const CScriptAllowance tick;
    ambient->UpdateWorldClock();
    const CSound* const sound = g_soundCache->FindSound(name);
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->IsLoaded());
    EXPECT_GE(tick.GetSpent(), work_prices::kNameLook + work_prices::kSoundFileOpen +
                                   static_cast<std::int64_t>(std::filesystem::file_size(name)) /
                                       work_prices::kSoundBytesPerStep);
    EXPECT_NE(GetEntityVoice(*ambient->FindEntity("dummyambient")), nullptr);
}

// PlaySoundFX of a name the sound cache holds made the name uniform four
// times a call (for the charge, the lookup, the play and its release), some
// four times the call's price: six characters looping it made ticks of a
// third of a second. Once a call.
TEST_F(ChargedSoundTest, PlaySoundFxOfANameTheCacheHoldsLooksItUpOnce) {
    const std::string loop =
        "i = 0; while (i < 100) { PlaySoundFX('player', 'data/soundfx/beep.wav'); i = i + 1; }";
    ASSERT_TRUE(level->RunScriptText("first", loop)) << host->log;
    ASSERT_TRUE(g_soundCache->FindSound("data/soundfx/beep.wav")->IsLoaded());
    const std::uint64_t keyed = CResourceKeys::CountNamesKeyed();
    ASSERT_TRUE(level->RunScriptText("again", loop)) << host->log;
    EXPECT_EQ(CResourceKeys::CountNamesKeyed() - keyed, 100u);
}
