/*
 * Keeps the single ambient stream in file-level state and fades it toward a randomly drawn volume,
 * one step per tick. OpenAmbientStream replaces the stream and restarts the fade from 0.
 * UpdateAmbient moves the volume and redraws the target. PauseAmbient holds the stream until the
 * next UpdateAmbient.
 */
#include "runtime/media/ambient.h"

#include "core/maths/random.h"
#include "core/services.h"
#include "platform/audio/music_stream.h"
#include "runtime/engine.h"
#include "runtime/media/media_files.h"
#include "runtime/media/sound_system.h"

#include <memory>

namespace {

struct AmbientState {
    std::unique_ptr<platform::MusicStream> stream; // null: no channel
    int volume = 0;
    int target = 0;
};

AmbientState g_ambient;

} // namespace

int DrawAmbientTarget(int soundSetting) {
    if (soundSetting <= 0)
        return 0;
    // Works out to setting * 5 plus a draw modulo setting * 10. With setting 10 and a draw of 237,
    // the target is 50 + 37 = 87.
    return soundSetting * 50 / 10 + PresentationRandom() % (soundSetting * 100 / 10);
}

int GetAmbientVolume() { return g_ambient.volume; }

int GetAmbientTarget() { return g_ambient.target; }

platform::MusicStream* GetAmbientStream() { return g_ambient.stream.get(); }

void OpenAmbientStream(CEngine& engine, std::string_view name) {
    platform::SoundDevice* const device = GetSoundDevice();
    if (!device)
        return;
    // The old stream and the engine's ambient name are dropped before the lookup, so a missing
    // file leaves silence rather than the previous sound.
    StopAmbient(engine);
    const std::string path = FindMediaFile(name, MissingFilePolicy::Silent);
    if (path.empty())
        return;

    platform::StreamError error = platform::StreamError::None;
    g_ambient.stream = platform::MusicStream::Open(*device, path, true, &error);
    if (!g_ambient.stream)
        LogPrintf("Refused ambient stream %s: %s\n", path.c_str(), platform::DescribeStreamError(error));
    g_ambient.volume = 0;
    if (g_ambient.stream) {
        g_ambient.stream->SetVolume(0);
        g_ambient.stream->Play();
    }
    // The target and the name are set even when the stream was refused; UpdateAmbient then does
    // nothing while the stream is null.
    g_ambient.target = DrawAmbientTarget(engine.GetSettings().GetSoundVolume());
    engine.SetAmbientName(name);
}

void CloseAmbientStream() {
    if (g_ambient.stream)
        g_ambient.stream->Stop();
    g_ambient.stream.reset();
}

void StopAmbient(CEngine& engine) {
    if (!g_ambient.stream)
        return;
    CloseAmbientStream();
    engine.SetAmbientName("");
}

bool IsAmbientPlaying() { return g_ambient.stream && g_ambient.stream->IsPlaying(); }

void PauseAmbient() {
    if (g_ambient.stream)
        g_ambient.stream->SetPaused(true);
}

void UpdateAmbient(const CEngine& engine) {
    platform::MusicStream* const stream = g_ambient.stream.get();
    if (!stream)
        return;
    if (stream->IsPaused())
        stream->SetPaused(false);
    if (g_ambient.volume == g_ambient.target) {
        // At the target, about one tick in 30 draws a new target. A fade from 0 to 87 takes 87
        // ticks.
        if (PresentationRandom() % 30 == 0)
            g_ambient.target = DrawAmbientTarget(engine.GetSettings().GetSoundVolume());
    } else {
        g_ambient.volume += g_ambient.volume < g_ambient.target ? 1 : -1;
        stream->SetVolume(g_ambient.volume);
    }
}
