/*
 * Tests how an entity plays sounds through a fixture that supplies the engine and the audio
 * device: the six-tick start guard, reuse or replacement of an entity's voice, placement relative
 * to the process, frame sounds from a renderer's animation, the volume setting, and silence once
 * the renderer goes. Setup installs the resource caches, the sound loader and the entity services,
 * writes two sine waves and the renderer, and sets the sound distances and volume 10. Teardown
 * clears the entities before removing the services and caches.
 */
#include "core/entities/entity.h"
#include "core/entities/process.h"
#include "core/resources/resource_caches.h"
#include "core/resources/sound_cache.h"
#include "runtime/entity_services.h"
#include "runtime/media/entity_sound.h"
#include "runtime/media/sound_volumes.h"
#include "tests/runtime/sound_fixture.h"
#include "tests/support/process_io.h"

#include <filesystem>

using namespace audio_test;

namespace {

// A sprite renderer with one sound set of one sound: its "idle" animation
// names no frame sound, its "bang" animation the sound 0 on its first frame.
constexpr const char* kBangRenderer = R"(1 1
"data/textures/test.png" 32 32 64 64 1 64 64
1 1
"data/soundfx/tone.wav" 0
3
1
0 0 -32 32 0 0 64 64
2
2 0 "idle"
5 0 -1
5 0 -1
1 0 "bang"
8 0 0
-32 -32 32 32
0
)";

class EntitySoundTest : public SoundFixture {
protected:
    void SetUp() override {
        // The base setup comes first; SetVolumes below uses its engine.
        SoundFixture::SetUp();
        CreateResourceCaches();
        g_soundCache->SetLoader(&loader);
        InstallEntityServices();
        WriteWave("data/soundfx/tone.wav", Sine(1, 1.0));
        WriteWave("data/soundfx/other.wav", Sine(1, 1.0, 660.0));
        dir.Write("data/specialfx/bang.rs", kBangRenderer);
        process.SetSoundDistanceFactor(0.003f);
        process.SetSoundMinDistance(0.5f);
        process.SetSoundMaxDistance(2.5f);
        SetVolumes(10);
    }
    void TearDown() override {
        // Entities are cleared while the entity services and caches they use still exist.
        process.GetEntities().Clear();
        RemoveEntityServices();
        DestroyResourceCaches();
        SoundFixture::TearDown();
    }

    void SetVolumes(int setting) {
        engine->GetSettings().SetSoundVolume(setting);
        engine->GetSettings().SetVoiceVolume(setting);
        // Both settings are pushed out together by UpdateSoundVolumes after they change.
        UpdateSoundVolumes(*engine);
    }

    CEntity& NewEntity(const std::string& key) {
        // The entity lives in the process under the key until TearDown clears the entities.
        auto* entity = new CEntity(&process);
        process.AddEntity(key, entity);
        return *entity;
    }

    CSoundFileLoader loader;
    CProcess process;
};

} // namespace

TEST_F(EntitySoundTest, TheSameSoundStartsOnceWithinSixTicksUnlessForced) {
    CEntity& first = NewEntity("a");
    CEntity& second = NewEntity("b");
    // The fourth argument forces a start; here it is false, so the six-tick guard applies.
    first.PlaySound("data/soundfx/tone.wav", false, false, false);
    ASSERT_NE(GetEntityVoice(first), nullptr);
    EXPECT_TRUE(GetEntityVoice(first)->IsPlaying());

    second.PlaySound("data/soundfx/tone.wav", false, false, false);
    // The same name within six ticks of the first start gets no voice, even from another entity.
    EXPECT_EQ(GetEntityVoice(second), nullptr);
    // Another sound is not held back by the first one's start.
    second.PlaySound("data/soundfx/other.wav", false, false, false);
    ASSERT_NE(GetEntityVoice(second), nullptr);
    // Forced, the same name starts at once.
    second.PlaySound("data/soundfx/tone.wav", false, false, true);
    ASSERT_NE(GetEntityVoice(second), nullptr);
    EXPECT_EQ(second.GetCurrentSoundName(), "data/soundfx/tone.wav");
    EXPECT_TRUE(GetEntityVoice(second)->IsPlaying());
    // Every reference taken for a request was given back.
    EXPECT_EQ(g_soundCache->CountReferences(), 0);
}

TEST_F(EntitySoundTest, OneVoiceKeptForTheSameNameAndReplacedForAnother) {
    CEntity& entity = NewEntity("a");
    entity.PlaySound("data/soundfx/tone.wav", false, true, true);
    platform::SoundVoice* const first = GetEntityVoice(entity);
    ASSERT_NE(first, nullptr);
    entity.PlaySound("data/soundfx/tone.wav", false, true, true);
    // A second request for the playing name keeps the same voice object.
    EXPECT_EQ(GetEntityVoice(entity), first);
    entity.PlaySound("data/soundfx/other.wav", true, false, true);
    ASSERT_NE(GetEntityVoice(entity), nullptr);
    EXPECT_EQ(entity.GetCurrentSoundName(), "data/soundfx/other.wav");
    EXPECT_TRUE(GetEntityVoice(entity)->IsPlaying());

    // StopSound drops both the voice and the current name.
    entity.StopSound();
    EXPECT_EQ(GetEntityVoice(entity), nullptr);
    EXPECT_EQ(entity.GetCurrentSoundName(), "");
}

TEST_F(EntitySoundTest, AVoiceIsPlacedAtTheEntityAndFollowsItWhilePlaying) {
    process.SetPosition(100, 0, 0);
    CEntity& entity = NewEntity("a");
    entity.SetPosition(300, 0, 0);
    entity.PlaySound("data/soundfx/tone.wav", false, true, true);
    ASSERT_NE(GetEntityVoice(entity), nullptr);
    // The voice sits at the entity's offset from the process times the distance factor: (300 −
    // 100) × 0.003 = 0.6.
    EXPECT_NEAR(GetEntityVoice(entity)->GetPosition().x, 0.6f, 1e-5f);

    entity.SetPosition(500, 0, 0);
    entity.UpdateSound(); // no renderer: nothing happens
    EXPECT_NEAR(GetEntityVoice(entity)->GetPosition().x, 0.6f, 1e-5f);
    entity.SetRenderer("data/specialfx/bang.rs");
    entity.PlaySound("data/soundfx/tone.wav", false, true, true);
    entity.SetPosition(500, 0, 0);
    entity.Update(false);
    // With a renderer, Update moves the voice: (500 − 100) × 0.003 = 1.2.
    EXPECT_NEAR(GetEntityVoice(entity)->GetPosition().x, 1.2f, 1e-5f);
}

TEST_F(EntitySoundTest, AFrameSoundStartsOnTheTickItsAnimationIsChosen) {
    CEntity& entity = NewEntity("a");
    entity.SetRenderer("data/specialfx/bang.rs");
    entity.Update(false);
    EXPECT_EQ(GetEntityVoice(entity), nullptr); // "idle" has no frame sound

    entity.SetAnimation(1);
    // Choosing animation 1 and updating once starts its first-frame sound on that same tick.
    entity.Update(false);
    ASSERT_NE(GetEntityVoice(entity), nullptr);
    EXPECT_TRUE(GetEntityVoice(entity)->IsPlaying());
    EXPECT_EQ(entity.GetCurrentSoundName(), "data/soundfx/tone.wav");
    // Settle and RenderRms confirm the device really outputs sound above silence.
    Settle(Device());
    EXPECT_GT(RenderRms(Device(), 0.1), kSilence);
}

TEST_F(EntitySoundTest, AtSoundSettingZeroRequestsAreSilentButFrameSoundsPlayQuietly) {
    SetVolumes(0);
    CEntity& requested = NewEntity("a");
    requested.PlaySound("data/soundfx/other.wav", true, false, true);
    ASSERT_NE(GetEntityVoice(requested), nullptr);
    // At volume 0 a requested sound gets a voice, but the voice does not play.
    EXPECT_FALSE(GetEntityVoice(requested)->IsPlaying());

    CEntity& framed = NewEntity("b");
    framed.SetRenderer("data/specialfx/bang.rs");
    framed.SetAnimation(1);
    framed.Update(false);
    ASSERT_NE(GetEntityVoice(framed), nullptr);
    EXPECT_TRUE(GetEntityVoice(framed)->IsPlaying());
    // A frame sound still plays, at the device volume −4000 this test expects.
    EXPECT_EQ(GetEntityVoice(framed)->GetVolume(), -4000);
}

// A renderer's frame sound whose file is no sound (a saved game's file of
// zeros) was read whole at every start of its frame, twice. Its header is
// read, once, and the entity stays silent.
TEST_F(EntitySoundTest, AFrameSoundThatIsNoSoundIsReadToItsHeaderOnce) {
    dir.Write("data/soundfx/tone.wav", "");
    // The file is emptied and then grown to 16 MiB (16 << 20), so it holds only zero bytes and no
    // valid sound header.
    std::filesystem::resize_file("data/soundfx/tone.wav", 16 << 20);
    CEntity& entity = NewEntity("a");
    entity.SetRenderer("data/specialfx/bang.rs");
    const CBytesRead read;
    // Five rounds switch to animation 0 and back to 1, so the frame sound is asked for five times.
    for (int i = 0; i < 5; ++i) {
        entity.SetAnimation(0);
        entity.Update(false);
        entity.SetAnimation(1);
        entity.Update(false);
    }
    EXPECT_EQ(GetEntityVoice(entity), nullptr);
    // Fewer than 64 KiB (64 << 10) read in all shows the 16 MiB file is never read through.
    EXPECT_LT(read.Get(), 64 << 10);
    EXPECT_NE(dir.Log().find("Error loading sound: data/soundfx/tone.wav: -3"), std::string::npos)
        << dir.Log();
}

TEST_F(EntitySoundTest, ReleasingTheRendererSilencesTheEntity) {
    CEntity& entity = NewEntity("a");
    entity.SetRenderer("data/specialfx/bang.rs");
    entity.PlaySound("data/soundfx/tone.wav", false, true, true);
    ASSERT_NE(GetEntityVoice(entity), nullptr);
    // Releasing the renderer drops the voice at once, and after settling the output falls below
    // the silence level.
    entity.ReleaseRenderer();
    EXPECT_EQ(GetEntityVoice(entity), nullptr);
    Settle(Device());
    EXPECT_LT(RenderRms(Device(), 0.1), kSilence);
}

namespace {

class SilentEntitySoundTest : public EntitySoundTest {
protected:
    // Set in the constructor, before gtest calls SetUp, so the base fixture starts without audio.
    SilentEntitySoundTest() { withAudio_ = false; }
};

} // namespace

TEST_F(SilentEntitySoundTest, WithoutAudioNothingPlays) {
    CEntity& entity = NewEntity("a");
    entity.SetRenderer("data/specialfx/bang.rs");
    entity.PlaySound("data/soundfx/tone.wav", false, false, true);
    entity.SetAnimation(1);
    entity.Update(false);
    // Neither the forced request nor the frame sound makes a voice.
    EXPECT_EQ(GetEntityVoice(entity), nullptr);
}
