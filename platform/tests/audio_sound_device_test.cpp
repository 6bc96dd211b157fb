/*
 * Tests SoundDevice and its voices on a loopback device at 44100 Hz, judging what is heard by the
 * RMS level of the rendered mix. LevelOf plays a voice, lets the mixer settle, and measures 0.2
 * seconds. It then stops and rewinds the voice, so one voice can be measured again after its
 * volume or position changes. PositionalVoice builds a positional mono one-second tone with given
 * distances, so falloff and muting can be compared by ratios of levels. Standalone tests cover the
 * decibel-to-gain curve and devices with no output or a real output.
 */
#include "platform/audio/sound_device.h"

#include "platform/tests/audio_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace platform;
using namespace audio_test;

namespace {

class SoundDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(device.OpenLoopback(kRate)); }

    std::unique_ptr<SoundVoice> PositionalVoice(float x, float z, float minimum, float maximum,
                                                bool mute = true) {
        SampleOptions options;
        // With muting on, a voice past its maximum distance goes silent; off, it holds its level
        // at the maximum.
        options.muteBeyondMaxDistance = mute;
        auto sample = device.CreateSample(Sine(1, 1.0), options);
        EXPECT_NE(sample, nullptr);
        auto voice = device.CreateVoice(sample);
        EXPECT_NE(voice, nullptr);
        voice->SetDistances(minimum, maximum);
        voice->SetPosition({x, 0.0f, z});
        return voice;
    }

    double LevelOf(SoundVoice& voice) {
        voice.Play(false);
        Settle(device);
        const double rms = RenderRms(device, 0.2);
        voice.Stop();
        // Stopping and rewinding means the next measurement starts from the first sample.
        voice.Rewind();
        return rms;
    }

    SoundDevice device;
};

} // namespace

TEST(SoundVolume, HundredthsOfADecibelBecomeGain) {
    EXPECT_FLOAT_EQ(GainFromHundredthsDb(0), 1.0f);
    // Hundredths of a decibel: -2000 is -20 dB, a gain of 0.1, and -600 gives about 0.501; -10000
    // and lower give 0, and positive values are held at 1.
    EXPECT_FLOAT_EQ(GainFromHundredthsDb(-2000), 0.1f);
    EXPECT_NEAR(GainFromHundredthsDb(-600), 0.501f, 0.001f);
    EXPECT_NEAR(GainFromHundredthsDb(-4000), 0.01f, 1e-6f);
    EXPECT_FLOAT_EQ(GainFromHundredthsDb(-10000), 0.0f);
    EXPECT_FLOAT_EQ(GainFromHundredthsDb(-20000), 0.0f);
    EXPECT_FLOAT_EQ(GainFromHundredthsDb(500), 1.0f);
}

TEST(SoundDevice, ASilentDeviceMakesNothingAndNeverFails) {
    SoundDevice silent;
    EXPECT_FALSE(silent.IsPresent());
    SoundError error = SoundError::None;
    // With no device, creation fails with NoAudio; SetListener and RenderMix must still be
    // callable, and RenderMix reports false.
    EXPECT_EQ(silent.CreateSample(Sine(1, 0.1), {}, &error), nullptr);
    EXPECT_EQ(error, SoundError::NoAudio);
    EXPECT_EQ(silent.CreateVoice(nullptr, &error), nullptr);
    silent.SetListener({});
    std::vector<std::int16_t> mix(64);
    EXPECT_FALSE(silent.RenderMix(mix));
}

TEST(SoundDevice, OpensTheNullOutput) {
    // The tests run with OpenAL's null output selected; a machine without
    // sound hardware and without that setting would leave the device closed.
    if (!std::getenv("ALSOFT_DRIVERS"))
        GTEST_SKIP() << "no output driver chosen";
    SoundDevice device;
    ASSERT_TRUE(device.OpenDefault());
    EXPECT_FALSE(device.IsLoopback());
    auto voice = device.CreateVoice(device.CreateSample(Sine(1, 0.05), {}));
    ASSERT_NE(voice, nullptr);
    voice->Play(false);
    std::vector<std::int16_t> mix(64);
    // Only a loopback device renders on request, so a real output returns false.
    EXPECT_FALSE(device.RenderMix(mix));
}

TEST_F(SoundDeviceTest, APlayedSoundIsInTheMixAndEnds) {
    EXPECT_LT(RenderRms(device, 0.05), kSilence);
    auto voice = device.CreateVoice(device.CreateSample(Sine(1, 0.1), {false, false}));
    ASSERT_NE(voice, nullptr);
    voice->Play(false);
    EXPECT_TRUE(voice->IsPlaying());
    // 0.05 seconds into a 0.1-second sound it is audible; after another 0.1 seconds it has ended
    // on its own.
    EXPECT_GT(RenderRms(device, 0.05), 1000.0);
    RenderRms(device, 0.1);
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_LT(RenderRms(device, 0.05), kSilence);
}

TEST_F(SoundDeviceTest, ALoopingSoundPlaysUntilStopped) {
    auto voice = device.CreateVoice(device.CreateSample(Sine(1, 0.05), {false, false}));
    voice->Play(true);
    // 0.3 seconds is six times the sample's length, so it must have looped.
    RenderRms(device, 0.3);
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_GT(RenderRms(device, 0.05), 1000.0);
    voice->Stop();
    EXPECT_FALSE(voice->IsPlaying());
    Settle(device);
    EXPECT_LT(RenderRms(device, 0.05), kSilence);
}

TEST_F(SoundDeviceTest, VolumeScalesTheLevel) {
    auto voice = device.CreateVoice(device.CreateSample(Sine(1, 1.0), {false, false}));
    const double full = LevelOf(*voice);
    voice->SetVolume(-2000);
    // Measured ratios follow the gain curve tested above: 0.1 and about 0.501.
    EXPECT_NEAR(LevelOf(*voice) / full, 0.1, 0.01);
    voice->SetVolume(-600);
    EXPECT_NEAR(LevelOf(*voice) / full, 0.501, 0.02);
    voice->SetVolume(-10000);
    EXPECT_LT(LevelOf(*voice), kSilence);
}

TEST_F(SoundDeviceTest, NearIsLouderThanFarAndBeyondTheMaximumIsMuted) {
    auto voice = PositionalVoice(0.0f, 1.0f, 1.0f, 8.0f);
    const double at1 = LevelOf(*voice);
    voice->SetPosition({0.0f, 0.0f, 2.0f});
    const double at2 = LevelOf(*voice);
    voice->SetPosition({0.0f, 0.0f, 4.0f});
    const double at4 = LevelOf(*voice);
    EXPECT_GT(at1, 1000.0);
    // Between the minimum 1 and maximum 8, the level halves each time the distance doubles: 1 at
    // 1, 0.5 at 2, 0.25 at 4; at 9 the voice is muted.
    EXPECT_NEAR(at2 / at1, 0.5, 0.03);
    EXPECT_NEAR(at4 / at1, 0.25, 0.02);
    voice->SetPosition({0.0f, 0.0f, 9.0f});
    EXPECT_LT(LevelOf(*voice), kSilence);

    // Without muting the level holds at what it is at the maximum distance.
    auto held = PositionalVoice(0.0f, 9.0f, 1.0f, 8.0f, false);
    // At 9 without muting, the level is held at its value at 8, that is 1/8 of the level at 1.
    EXPECT_NEAR(LevelOf(*held) / at1, 0.125, 0.02);
}

TEST_F(SoundDeviceTest, MutingFollowsTheListener) {
    auto voice = PositionalVoice(0.0f, 10.0f, 1.0f, 8.0f);
    EXPECT_LT(LevelOf(*voice), kSilence);
    ListenerPlacement listener;
    listener.position = {0.0f, 0.0f, 9.0f};
    // With the listener at z = 9, the voice at z = 10 is 1 unit away, inside its range.
    device.SetListener(listener);
    EXPECT_GT(LevelOf(*voice), 1000.0);
}

TEST_F(SoundDeviceTest, LeftAndRightFollowTheGameAxes) {
    // The game's x grows to the right and z into the screen; a listener
    // facing +z hears +x on the right.
    std::vector<std::int16_t> mix(2 * 4410);
    auto rightSide = PositionalVoice(3.0f, 0.0f, 1.0f, 100.0f);
    rightSide->Play(true);
    device.RenderMix(mix);
    double left = 0.0;
    double right = 0.0;
    for (std::size_t i = 0; i < mix.size(); i += 2) {
        left += std::abs(mix[i]);
        right += std::abs(mix[i + 1]);
    }
    EXPECT_GT(right, 3.0 * left);
}

TEST_F(SoundDeviceTest, StereoSamplesAreRefusedIn3DAndPlayFlat) {
    SoundError error = SoundError::None;
    // Default options are positional, so a stereo sample is refused.
    EXPECT_EQ(device.CreateSample(Sine(2, 0.1), SampleOptions{}, &error), nullptr);
    EXPECT_EQ(error, SoundError::StereoPositional);

    auto flat = device.CreateSample(Sine(2, 0.5), SampleOptions{false, false}, &error);
    ASSERT_NE(flat, nullptr);
    auto voice = device.CreateVoice(flat);
    // A flat voice plays at full level whatever its position and distances.
    voice->SetPosition({0.0f, 0.0f, 1000.0f}); // ignored
    voice->SetDistances(1.0f, 2.0f);
    voice->Play(false);
    EXPECT_GT(RenderRms(device, 0.1), 1000.0);
}

TEST_F(SoundDeviceTest, UnplayableDataIsRefused) {
    WaveData wave = Sine(1, 0.1);
    // Only 8 and 16 bits are played, so 24-bit data is refused as Unsupported.
    wave.format.bitsPerSample = 24;
    SoundError error = SoundError::None;
    EXPECT_EQ(device.CreateSample(wave, {}, &error), nullptr);
    EXPECT_EQ(error, SoundError::Unsupported);
}

TEST_F(SoundDeviceTest, VoicesKeepTheirSampleAlive) {
    auto sample = device.CreateSample(Sine(1, 0.5), {false, false});
    auto first = device.CreateVoice(sample);
    auto second = device.CreateVoice(sample);
    EXPECT_EQ(first->GetSample(), second->GetSample());
    // Each voice shares the sample, so dropping the caller's pointer and then one voice leaves it
    // playable by the other.
    sample.reset(); // the record lets go; the voices still play it
    second->Play(false);
    EXPECT_GT(RenderRms(device, 0.1), 1000.0);
    second.reset();
    first->Play(false);
    EXPECT_GT(RenderRms(device, 0.1), 1000.0);
}

TEST_F(SoundDeviceTest, ClosingTheDeviceLeavesLiveVoicesUsable) {
    auto voice = device.CreateVoice(device.CreateSample(Sine(1, 0.5), {false, false}));
    // After Close, calls on a voice that is still alive must not fail, and the voice still reports
    // playing.
    device.Close();
    EXPECT_FALSE(device.IsPresent());
    voice->Play(false);
    voice->SetVolume(-300);
    EXPECT_TRUE(voice->IsPlaying());
    voice.reset();
}
