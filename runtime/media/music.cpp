/*
 * Keeps the one music track's state in a file-local record and drives it once a tick from
 * UpdateMusic. There, the countdown of a timed track raises the engine's change request, and the
 * request opens the engine's current music name through OpenMusicStream. OpenMusicStream stops the
 * media under the media lock, finds the file and opens the stream outside the lock, then installs
 * and starts it under the lock. Stopping the stream and setting its volume also take the media
 * lock, which StopMedia holds too.
 */
#include "runtime/media/music.h"

#include "core/files/file_namers.h"
#include "core/files/origin.h"

#include "core/services.h"
#include "core/variables/numbers.h"
#include "platform/audio/music_stream.h"
#include "runtime/engine.h"
#include "runtime/media/media_files.h"
#include "runtime/media/media_lock.h"
#include "runtime/media/movie_player.h"
#include "runtime/media/sound_system.h"
#include "runtime/media/sound_volumes.h"

#include <cstdint>
#include <memory>

namespace {

// `on` can be true while `stream` is null, when the file was found but did not open as a stream;
// `countdown` is 0 for a looping track.
struct MusicState {
    bool on = false; // a track was started on the music slot
    std::unique_ptr<platform::MusicStream> stream;
    int countdown = 0;
};

MusicState g_music;

} // namespace

// Setting 7 with fade 0.5 gives 7 * 0.5 * 255 / 10 = 89.25, truncated to 89; setting 10 at full
// fade gives 255.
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
    // StopMusicStream locks the media lock again on this thread, so that lock has to allow
    // re-entry.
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
        // StopMedia stops a playing movie instead of the music, so a track asked for during a
        // movie leaves the movie stopped.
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
    platform::StreamError error = platform::StreamError::None;
    // Extra ticks of 0 open the stream looping; any other value plays it once.
    std::unique_ptr<platform::MusicStream> stream =
        platform::MusicStream::Open(*device, path, extraTicks == 0, &error);
    // The failure is only logged; the slot still counts as on and the countdown below still runs.
    if (!stream)
        LogPrintf("Refused music stream %s: %s\n", path.c_str(), platform::DescribeStreamError(error));
    if (extraTicks == 0) {
        g_music.countdown = 0;
    } else {
        // A track may last up to 24 days and the extra ticks are a script's
        // number: counted in 64 bits, the countdown saturates.
        const std::int64_t lengthMs = stream ? stream->GetLengthMs() : 0;
        // A 90000 ms track with 15 extra ticks gives 15 + 90000 * 30 / 1000 = 2715 ticks; a null
        // stream gives just the extra ticks.
        const std::int64_t ticks = extraTicks + lengthMs * kMusicTicksPerSecond / 1000;
        g_music.countdown = ClampToInt(ticks);
    }
    const std::lock_guard lock(MediaLock());
    g_music.stream = std::move(stream);
    g_music.on = true;
    if (g_music.stream)
        g_music.stream->Play();
    // Takes the media lock again, still held here, and applies the current setting and fade to the
    // new stream.
    SetMusicStreamVolume(engine);
    return true;
}

void UpdateMusic(CEngine& engine) {
    UpdateSoundVolumes(engine);
    if (g_music.on)
        SetMusicStreamVolume(engine);
    // A countdown already at 0 is never decremented, so a looping track never raises the request.
    if (g_music.countdown > 0 && --g_music.countdown == 0)
        engine.SetMusicChangeRequest(true);
    if (engine.IsMusicChangeRequested()) {
        engine.SetMusicChangeRequest(false);
        // Whoever asked for the track names its file.
        const CNamedBefore namedBy(engine.GetMusicNamedBy());
        const COriginScope origin(engine.GetMusicOrigin(), EOriginScope::kInPlace);
        // When the open fails with audio present, its StopMedia has already stopped the previous
        // track or a playing movie.
        if (IsAudioPresent() && OpenMusicStream(engine, engine.GetMusicName()))
            g_music.on = true;
    }
}
