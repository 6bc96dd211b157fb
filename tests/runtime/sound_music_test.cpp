/*
 * Tests music playback through the engine. PlayMusic records a track name and a count of extra
 * ticks, and the next UpdateMusic acts on that request. The update opens a stream, sets its volume
 * from the music setting times the fade, and keeps a countdown in ticks. A countdown of zero means
 * the track loops. Otherwise the track plays once and is started again when the countdown runs
 * out. WriteClaimingFrames edits a real Ogg file so that its last page claims a chosen length,
 * which drives the overflow and damaged-length cases.
 */
#include "runtime/media/audio_services.h"
#include "tests/runtime/sound_fixture.h"
#include "tests/support/ogg_pages.h"

#include <climits>
#include <fstream>
#include <iterator>
#include <vector>

using namespace audio_test;

namespace {

class MusicTest : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        // Every MusicTest can play this one-second tone.
        WriteTone("data/music/tone.ogg", 1.0);
    }

    // Five seconds of tone (several pages), claiming on its last page to
    // hold that many sample frames.
    void WriteClaimingFrames(const std::string& path, std::int64_t frames) {
        // A real five-second file gives several pages. Only the last page's granule is rewritten,
        // so any change in behaviour comes from the claimed length alone.
        WriteTone("data/music/five.ogg", 5.0);
        std::ifstream in("data/music/five.ogg", std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        const std::vector<ogg_pages::Page> pages = ogg_pages::FindPages(bytes);
        // pages.back() on an empty vector would be undefined, so an empty result stops the helper
        // here.
        ASSERT_FALSE(pages.empty());
        ogg_pages::SetGranule(bytes, pages.back(), frames);
        ogg_pages::SealPages(bytes);
        dir.Write(path, std::string(bytes.begin(), bytes.end()));
    }
};

} // namespace

TEST_F(MusicTest, LoopedMusicPlaysOnUntilStopped) {
    // Zero extra ticks requests a looping track, shown by a countdown of zero.
    engine->PlayMusic("data/music/tone.ogg", 0);
    UpdateMusic(*engine);
    ASSERT_TRUE(IsMusicOn());
    platform::MusicStream* const stream = GetMusicStream();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(GetMusicCountdown(), 0);
    // Well past the end of the one-second file it still sounds.
    EXPECT_GT(StreamLevel(stream, 2.5), 1000.0);
    EXPECT_TRUE(stream->IsPlaying());

    // An empty request stops the music and plays nothing.
    engine->PlayMusic("", 0);
    UpdateMusic(*engine);
    EXPECT_EQ(GetMusicStream(), nullptr);
    EXPECT_FALSE(IsMusicOn());
    // Settle drains what the device still holds, so the RMS measures only what follows.
    Settle(Device());
    EXPECT_LT(RenderRms(Device(), 0.1), kSilence);
}

TEST_F(MusicTest, VolumeFollowsTheSettingAndTheFade) {
    engine->GetSettings().SetMusicVolume(7);
    engine->PlayMusic("data/music/tone.ogg", 0);
    UpdateMusic(*engine);
    ASSERT_NE(GetMusicStream(), nullptr);
    // On a 0 to 255 scale, setting 7 gives 7 x 255 / 10 = 1785 / 10 = 178 in integer division.
    EXPECT_EQ(GetMusicStream()->GetVolume(), 7 * 255 / 10);

    // After one step the fade stands at 0.5, and the following update applies it to the stream.
    engine->FadeMusicTo(0.5f);
    engine->StepMusicFade();
    UpdateMusic(*engine);
    EXPECT_EQ(GetMusicStream()->GetVolume(), 89); // 7 x 0.5 x 255 / 10, truncated

    // Setting zero silences the music whatever the fade is.
    engine->GetSettings().SetMusicVolume(0);
    UpdateMusic(*engine);
    EXPECT_EQ(GetMusicStream()->GetVolume(), 0);
}

TEST_F(MusicTest, TimedMusicComesRoundAfterItsLengthAndTheExtraTicks) {
    // With 90 extra ticks, the countdown adds the track's length in ticks to them.
    engine->PlayMusic("data/music/tone.ogg", 90);
    UpdateMusic(*engine);
    platform::MusicStream* const first = GetMusicStream();
    ASSERT_NE(first, nullptr);
    // One second is 30 ticks.
    EXPECT_EQ(GetMusicCountdown(), 90 + 30);
    // Played once: silent after its end.
    StreamLevel(first, 1.2);
    EXPECT_FALSE(first->IsPlaying());

    // Updates 1 to 119 count down from 120 to 1 and keep the same stream. The 120th update reaches
    // zero, opens a fresh stream and resets the countdown to 120.
    for (int tick = 1; tick < 120; ++tick) {
        UpdateMusic(*engine);
        ASSERT_EQ(GetMusicStream(), first) << tick;
    }
    EXPECT_EQ(GetMusicCountdown(), 1);
    UpdateMusic(*engine);
    EXPECT_NE(GetMusicStream(), first);
    EXPECT_TRUE(GetMusicStream()->IsPlaying());
    EXPECT_EQ(GetMusicCountdown(), 120);
}

TEST_F(MusicTest, TheCountdownOfAVeryLongTrackDoesNotOverflow) {
    // 2^32 frames at 22050 Hz are 194,783,097 ms: 5,843,492 ticks, which
    // the product of milliseconds and ticks a second overflows in 32 bits.
    WriteClaimingFrames("data/music/long.ogg", std::int64_t{1} << 32);
    engine->PlayMusic("data/music/long.ogg", 90);
    UpdateMusic(*engine);
    ASSERT_NE(GetMusicStream(), nullptr);
    EXPECT_EQ(GetMusicCountdown(), 90 + 5843492);

    // Extra ticks from a script add up to the largest countdown there is.
    engine->PlayMusic("data/music/long.ogg", INT_MAX - 10);
    UpdateMusic(*engine);
    EXPECT_EQ(GetMusicCountdown(), INT_MAX);
}

TEST_F(MusicTest, ATrackClaimingAnImpossibleLengthPlaysNothingAndComesRoundAgain) {
    // A length of 2^62 frames is refused. The music stays on with only the 90 extra ticks as its
    // countdown, so the track is tried again when they run out.
    WriteClaimingFrames("data/music/damaged.ogg", std::int64_t{1} << 62);
    engine->PlayMusic("data/music/damaged.ogg", 90);
    UpdateMusic(*engine);
    EXPECT_TRUE(IsMusicOn());
    EXPECT_EQ(GetMusicStream(), nullptr);
    EXPECT_EQ(GetMusicCountdown(), 90);
    EXPECT_NE(dir.Log().find("Refused music stream data/music/damaged.ogg: damaged stream"),
              std::string::npos);
}

TEST_F(MusicTest, AMissingTrackPromptsAndIsFoundUnderTheDiscFolder) {
    WriteTone("disc/data/music/other.ogg", 0.5);
    engine->GetSettings().SetCdPath("disc/");
    EXPECT_TRUE(OpenMusicStream(*engine, "data/music/other.ogg"));
    EXPECT_NE(GetMusicStream(), nullptr);

    // Cancelling the prompt for a missing track makes the engine quit.
    const CBoxAnswer cancel("cancel");
    EXPECT_FALSE(OpenMusicStream(*engine, "data/music/none.ogg"));
    EXPECT_EQ(GetMusicStream(), nullptr);
    EXPECT_TRUE(engine->IsQuitting());
}

TEST_F(MusicTest, NamesOutsideTheGameFolderAndBrokenFilesPlayNothing) {
    // A name that leaves the game folder is refused with a log line and no prompt, so the engine
    // does not quit.
    EXPECT_FALSE(OpenMusicStream(*engine, "../../music.ogg"));
    EXPECT_FALSE(engine->IsQuitting());
    EXPECT_NE(dir.Log().find("Refused media file name: ../../music.ogg"), std::string::npos);

    // A file that is not a stream also plays nothing and does not stop the game.
    dir.Write("data/music/broken.ogg", "not a stream");
    engine->PlayMusic("data/music/broken.ogg", 0);
    UpdateMusic(*engine);
    EXPECT_EQ(GetMusicStream(), nullptr);
    EXPECT_FALSE(engine->IsQuitting());
}
