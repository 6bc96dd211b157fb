/*
 * Tests the ambient stream, which fades a looping sound toward randomly drawn target volumes.
 * Targets come from a presentation random sequence that is seeded apart from the game's own. Each
 * UpdateAmbient call moves the volume one step toward the current target, holds it at zero when
 * the sound setting is zero, and ends a pause. Stopping the stream clears the engine's ambient
 * name. A missing file stays silent without a prompt, and files are also looked up under the disc
 * folder. AmbientTest writes the one-second tone that each test opens.
 */
#include "core/maths/random.h"
#include "tests/runtime/sound_fixture.h"

using namespace audio_test;

namespace {

class AmbientTest : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        // WriteTone asserts that the external sox command succeeded, so a machine without sox
        // fails here, before the test body runs.
        WriteTone("data/music/wind.ogg", 1.0);
    }
};

} // namespace

TEST(AmbientTarget, LiesAroundTheLevelOfTheSetting) {
    // Seeding the presentation sequence makes these 500 draws the same on every run.
    SeedPresentationRandom(7);
    for (int i = 0; i < 500; ++i) {
        const int target = DrawAmbientTarget(7);
        ASSERT_GE(target, 35);
        ASSERT_LE(target, 104);
    }
    // A setting of zero always draws a target of zero; the silence test below relies on this.
    EXPECT_EQ(DrawAmbientTarget(0), 0);
    // The first draw after seeding with 1 is 41: 10 x 50 / 10 + 41 mod 100.
    SeedPresentationRandom(1);
    EXPECT_EQ(DrawAmbientTarget(10), 91);
    // Its draws leave the game's own dice where they were.
    SeedRandom(5);
    const int next = Random();
    SeedRandom(5);
    DrawAmbientTarget(10);
    EXPECT_EQ(Random(), next);
}

TEST_F(AmbientTest, VolumeRisesOneStepATickToItsTarget) {
    engine->GetSettings().SetSoundVolume(7);
    OpenAmbientStream(*engine, "data/music/wind.ogg");
    ASSERT_NE(GetAmbientStream(), nullptr);
    EXPECT_TRUE(IsAmbientPlaying());
    EXPECT_EQ(engine->GetAmbientName(), "data/music/wind.ogg");
    // The stream opens at volume zero, so the rise starts from silence.
    EXPECT_EQ(GetAmbientVolume(), 0);
    const int target = GetAmbientTarget();
    ASSERT_GE(target, 35);
    ASSERT_LE(target, 104);
    // Because each tick adds exactly one, the volume equals the tick number and reaches the target
    // after target ticks. The stream's own volume is checked too, so the engine and the device
    // agree at every step.
    for (int tick = 1; tick <= target; ++tick) {
        UpdateAmbient(*engine);
        ASSERT_EQ(GetAmbientVolume(), tick);
        ASSERT_EQ(GetAmbientStream()->GetVolume(), tick);
    }
    EXPECT_GT(StreamLevel(GetAmbientStream(), 0.3), 20.0);

    // It then drifts toward new targets, never away from them.
    for (int tick = 0; tick < 600; ++tick) {
        const int before = GetAmbientVolume();
        const int aim = GetAmbientTarget();
        UpdateAmbient(*engine);
        // A tick that starts on its target is not checked, because a new target may be drawn on
        // that tick.
        if (before != aim) {
            ASSERT_EQ(GetAmbientVolume(), before + (aim > before ? 1 : -1));
        }
    }
}

TEST_F(AmbientTest, SoundSettingZeroKeepsItSilent) {
    engine->GetSettings().SetSoundVolume(0);
    OpenAmbientStream(*engine, "data/music/wind.ogg");
    for (int tick = 0; tick < 100; ++tick)
        UpdateAmbient(*engine);
    EXPECT_EQ(GetAmbientVolume(), 0);
    EXPECT_LT(StreamLevel(GetAmbientStream(), 0.2), kSilence);
}

TEST_F(AmbientTest, APauseEndsAtTheNextTick) {
    OpenAmbientStream(*engine, "data/music/wind.ogg");
    PauseAmbient();
    EXPECT_TRUE(GetAmbientStream()->IsPaused());
    // A pause lasts only until the next UpdateAmbient call.
    UpdateAmbient(*engine);
    EXPECT_FALSE(GetAmbientStream()->IsPaused());
}

TEST_F(AmbientTest, StoppingClearsTheNameAndAMissingFileIsSilent) {
    OpenAmbientStream(*engine, "data/music/wind.ogg");
    StopAmbient(*engine);
    EXPECT_FALSE(IsAmbientPlaying());
    EXPECT_EQ(engine->GetAmbientName(), "");

    OpenAmbientStream(*engine, "data/music/none.ogg");
    EXPECT_FALSE(IsAmbientPlaying());
    // Unlike a missing music track, a missing ambient file neither asks the player nor sets the
    // engine quitting.
    EXPECT_FALSE(engine->IsQuitting());
    EXPECT_EQ(dir.Log().find("Korva:"), std::string::npos) << "no prompt for ambient files";

    // Under the disc folder it is found.
    WriteTone("disc/data/music/rain.ogg", 0.5);
    // Names are tried with the disc path in front when the game folder lacks the file.
    engine->GetSettings().SetCdPath("disc/");
    OpenAmbientStream(*engine, "data/music/rain.ogg");
    EXPECT_TRUE(IsAmbientPlaying());
}
