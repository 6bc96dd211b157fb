#include "runtime/media/music.h"

#include "platform/audio/music_stream.h"
#include "runtime/engine.h"
#include "runtime/media/media_files.h"
#include "runtime/media/media_lock.h"
#include "runtime/media/movie_player.h"
#include "runtime/media/sound_system.h"
#include "runtime/media/sound_volumes.h"

#include <memory>

namespace {

struct MusicState {
    bool on = false; // a track was started on the music slot
    std::unique_ptr<platform::MusicStream> stream;
    int countdown = 0;
};

MusicState g_music;

} // namespace

int MusicStreamVolume(const CEngine& engine) {
    const float volume =
        static_cast<float>(engine.GetSettings().GetMusicVolume()) * engine.GetMusicFade() * 255.0f / 10.0f;
    return static_cast<int>(volume);
}

void SetMusicStreamVolume(const CEngine& engine) {
    const std::lock_guard lock(MediaLock());
    if (g_music.stream)
        g_music.stream->SetVolume(MusicStreamVolume(engine));
}

void StopMusicStream() {
    const std::lock_guard lock(MediaLock());
    if (g_music.stream)
        g_music.stream->Stop();
    g_music.stream.reset();
}

void StopMusic() {
    const std::lock_guard lock(MediaLock());
    if (g_music.on)
        StopMusicStream();
    g_music.on = false;
}

bool IsMusicOn() { return g_music.on; }

int GetMusicCountdown() { return g_music.countdown; }

platform::MusicStream* GetMusicStream() { return g_music.stream.get(); }

bool OpenMusicStream(CEngine& engine, std::string_view name) {
    {
        const std::lock_guard lock(MediaLock());
        StopMedia();
    }
    if (name.empty())
        return false;
    platform::SoundDevice* const device = GetSoundDevice();
    if (!device)
        return false;
    const std::string path = FindMediaFile(name, MissingFilePolicy::PromptUntilQuit);
    if (path.empty())
        return false;

    const int extraTicks = engine.GetMusicExtraTicks();
    // A file that is not a stream plays nothing but still counts as the
    // track on the slot, so a timed request comes round again.
    std::unique_ptr<platform::MusicStream> stream =
        platform::MusicStream::Open(*device, path, extraTicks == 0);
    if (extraTicks == 0) {
        g_music.countdown = 0;
    } else {
        const int lengthMs = stream ? stream->GetLengthMs() : 0;
        g_music.countdown = extraTicks + lengthMs * kMusicTicksPerSecond / 1000;
    }
    const std::lock_guard lock(MediaLock());
    g_music.stream = std::move(stream);
    g_music.on = true;
    if (g_music.stream)
        g_music.stream->Play();
    SetMusicStreamVolume(engine);
    return true;
}

void UpdateMusic(CEngine& engine) {
    UpdateSoundVolumes(engine);
    if (g_music.on)
        SetMusicStreamVolume(engine);
    if (g_music.countdown > 0 && --g_music.countdown == 0)
        engine.SetMusicChangeRequest(true);
    if (engine.IsMusicChangeRequested()) {
        engine.SetMusicChangeRequest(false);
        if (IsAudioPresent() && OpenMusicStream(engine, engine.GetMusicName()))
            g_music.on = true;
    }
}
