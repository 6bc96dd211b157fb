#include "runtime/media/movie_player.h"

#include "core/files/disc_folder.h"
#include "core/files/file_namers.h"
#include "core/files/origin.h"
#include "core/files/files.h"
#include "core/services.h"
#include "platform/audio/sound_device.h"
#include "platform/audio/stream_player.h"
#include "platform/events.h"
#include "platform/movie/movie_decoder.h"
#include "runtime/media/ambient.h"
#include "runtime/engine.h"
#include "runtime/media/media_files.h"
#include "runtime/media/media_lock.h"
#include "runtime/media/music.h"
#include "runtime/shell/shell_flags.h"
#include "runtime/media/sound_system.h"
#include "runtime/media/sound_volumes.h"

#include <chrono>
#include <memory>
#include <string>

namespace {

enum class MovieKind { None, Avi, Divx };

constexpr double kFrameSeconds = 1.0 / 30.0;
// A movie file that stays missing is reported this often before the fatal box.
constexpr int kDivxMissingReports = 4;

constexpr const char* kLoadError =
    "Error Loading Movie File.\nPlease make sure the correct filters have been installed.\n";

using Clock = std::chrono::steady_clock;

// Guarded by the media lock.
struct MovieState {
    MovieKind kind = MovieKind::None;
    std::unique_ptr<platform::MovieDecoder> decoder;
    std::unique_ptr<platform::StreamPlayer> audio;
    Clock::time_point start;
    double nextPresent = 0.0; // seconds from the start
    platform::MovieFrame ready;
    bool frameReady = false;
    bool suspended = false;
    Clock::time_point suspendedAt;
};

MovieState g_movie;

// Main thread only.
CMovieScreen* g_screen = nullptr;
bool g_screenBegun = false;
platform::MovieFrame g_shown;
long g_framesShown = 0;

void EndScreen() {
    if (g_screenBegun && g_screen)
        g_screen->EndMovie();
    g_screenBegun = false;
}

bool EndsWithFirst(std::string_view name, std::string_view extension) {
    const std::size_t at = name.find(extension);
    return at != std::string::npos && at + extension.size() == name.size();
}

// By the extension, case-sensitive: the first ".avi" or ".divX" in the name
// must end it.
MovieKind KindOfMovie(std::string_view name) {
    if (EndsWithFirst(name, ".avi"))
        return MovieKind::Avi;
    if (EndsWithFirst(name, ".divX"))
        return MovieKind::Divx;
    return MovieKind::None;
}

// The movie file's path, or "" when it stays missing or the player quit.
// One that outside input named is not asked for (AskForMissingFile).
std::string FindMovieFile(const std::string& name, MovieKind kind) {
    if (!IsAcceptableMediaName(name)) {
        LogPrintf("Refused media file name: %s\n", name.c_str());
        return {};
    }
    bool refused = false;
    std::string path = FindLocalFile(name, &refused);
    CCoreHost& host = GetCoreHost();
    int failures = 0;
    while (path.empty() && !refused && !host.IsQuitting()) {
        if (const std::string onDisc = PathOnDisc(name); !onDisc.empty())
            path = FindLocalFile(onDisc);
        if (!path.empty())
            break;
        // A movie of the game's own data of the second kind that stays
        // missing after four prompts: the game cannot play it, so the
        // player is told and the game ends.
        if (kind == MovieKind::Divx && failures == kDivxMissingReports && EndsWithFatalBox(CurrentOrigin())) {
            FatalError(kLoadError);
            break;
        }
        ++failures;
        if (!AskForMissingFile(name))
            break;
        // The file may have been put back where it was.
        path = FindLocalFile(name);
    }
    return path;
}

// A movie that outside input named and that cannot start: one line in the
// log, and the game goes on as if it had played.
void LogMovieLeftOut(const std::string& name, std::string_view why) {
    LogPrintf("Error playing video %s: %.*s, named by %s: left out\n", name.c_str(),
              static_cast<int>(why.size()), why.data(), CFileNamer::DescribeAll().c_str());
}

// 0 to 255 for the movie's sound track.
int MovieStreamVolume(const CEngine& engine, MovieKind kind) {
    if (kind == MovieKind::Divx)
        return engine.GetSettings().GetMovieVolume() * 255 / 10;
    int volume = VolumeFromSetting(engine.GetSettings().GetMovieVolume());
    if (volume == kLowestSettingVolume)
        volume = -10000;
    return static_cast<int>(platform::GainFromHundredthsDb(volume) * 255.0f + 0.5f);
}

bool PlayMovieFile(const CEngine& engine, const std::string& name, MovieKind kind) {
    if (IsVerbose())
        LogPrintf("Loading: %s\n", name.c_str());
    const std::string path = FindMovieFile(name, kind);
    if (path.empty())
        return false;

    platform::SoundDevice* const device = GetSoundDevice();
    platform::MovieError error = platform::MovieError::None;
    std::unique_ptr<platform::MovieDecoder> decoder =
        platform::MovieDecoder::Open(path, &error, device != nullptr);
    if (!decoder) {
        if (!EndsWithFatalBox(CurrentOrigin()))
            LogMovieLeftOut(name, platform::DescribeMovieError(error));
        else if (error == platform::MovieError::DecoderFailed)
            FatalError(std::string("Error Configuring DivX Codec: ") + platform::DescribeMovieError(error) +
                       " ");
        else
            FatalError(kLoadError);
        return false;
    }
    const platform::MovieInfo& info = decoder->GetInfo();

    if (g_screen) {
        if (!g_screen->BeginMovie(info.width, info.height)) {
            LogPrintf("Error Creating DivX Texture for Video\n");
            return false;
        }
        g_screenBegun = true;
    }

    if (device && info.hasAudio) {
        StopMusicStream();
        auto audio = std::make_unique<platform::StreamPlayer>(*device, decoder->TakeAudioSource());
        // A player that cannot play would hold the sound track unread; let
        // it go so that the decoder drops the sound instead of waiting.
        if (audio->IsValid()) {
            audio->SetVolume(MovieStreamVolume(engine, kind));
            audio->Play();
            g_movie.audio = std::move(audio);
        }
    }

    g_movie.decoder = std::move(decoder);
    g_movie.decoder->Start();
    g_movie.start = Clock::now();
    g_movie.nextPresent = 0.0;
    g_movie.frameReady = false;
    if (IsVerbose())
        LogPrintf("%s Loading Successful\n", name.c_str());
    return true;
}

void StopMovie() {
    g_movie.frameReady = false;
    g_movie.ready = {};
    g_movie.suspended = false;
    if (g_movie.decoder)
        g_movie.decoder->Stop();
    g_movie.decoder.reset();
    if (g_movie.audio)
        g_movie.audio->Stop();
    g_movie.audio.reset();
    if (IsVerbose())
        LogPrintf("Vid X Video Stopped \n");
}

} // namespace

void SetMovieScreen(CMovieScreen* screen) {
    if (screen != g_screen)
        EndScreen();
    g_screen = screen;
}

long GetMovieFramesShown() { return g_framesShown; }

int GetMovieSoundVolume() {
    const std::lock_guard lock(MediaLock());
    return g_movie.audio ? g_movie.audio->GetVolume() : -1;
}

void SuspendMovie() {
    const std::lock_guard lock(MediaLock());
    if (!g_moviePlaying || g_movie.kind != MovieKind::Avi || !g_movie.decoder || g_movie.suspended)
        return;
    g_movie.suspended = true;
    g_movie.suspendedAt = Clock::now();
    if (g_movie.audio)
        g_movie.audio->SetPaused(true);
}

void ResumeMovie() {
    const std::lock_guard lock(MediaLock());
    if (!g_movie.suspended)
        return;
    g_movie.suspended = false;
    // The movie's clock stood still meanwhile.
    g_movie.start += Clock::now() - g_movie.suspendedAt;
    if (g_movie.audio)
        g_movie.audio->SetPaused(false);
}

void StopMedia() {
    const std::lock_guard lock(MediaLock());
    if (!g_moviePlaying) {
        StopMusic();
        return;
    }
    StopMovie();
    g_movie.kind = MovieKind::None;
    g_moviePlaying = false;
    g_inputResetPending = true;
    RequestResync();
    platform::PostWakeUp();
}

void StopMediaLocked() {
    const std::lock_guard lock(MediaLock());
    StopMedia();
}

void StartPendingMovie(CEngine& engine) {
    PauseAmbient();
    const std::lock_guard lock(MediaLock());
    StopMedia();
    g_movie.kind = MovieKind::None;
    // A screen left from a movie that ended since the last present.
    EndScreen();
    g_framesShown = 0;

    const std::string name = engine.GetPendingMovie();
    // Whoever asked for the movie names its files.
    const CNamedBefore namedBy(engine.GetPendingMovieNamedBy());
    const COriginScope origin(engine.GetPendingMovieOrigin(), EOriginScope::kInPlace);
    const MovieKind kind = KindOfMovie(name);
    if (kind == MovieKind::None) {
        if (!EndsWithFatalBox(CurrentOrigin()))
            LogMovieLeftOut(name, "Invalid Format");
        else
            FatalError("Error playing video\n" + name + "\nInvalid Format\n");
        return;
    }

    g_movie.kind = kind;
    g_moviePlaying = true;
    // A movie that cannot start ends here, as if it had played, instead of
    // leaving the game behind a black screen until Escape.
    if (!PlayMovieFile(engine, name, kind)) {
        StopMedia();
        EndScreen();
    }
}

bool IsMovieName(std::string_view name) { return KindOfMovie(name) != MovieKind::None; }

bool StartRequestedMovie(CEngine& engine) {
    if (engine.GetPendingMovie().empty())
        return false;
    StartPendingMovie(engine);
    engine.ClearPendingMovie();
    return true;
}

void PumpMovie(const CEngine& engine) {
    const std::lock_guard lock(MediaLock());
    if (!g_moviePlaying || !g_movie.decoder)
        return;
    if (engine.IsQuitting()) {
        StopMedia();
        return;
    }
    if (g_movie.frameReady || g_movie.suspended)
        return;
    const double now = std::chrono::duration<double>(Clock::now() - g_movie.start).count();
    if (now < g_movie.nextPresent)
        return;
    if (g_movie.decoder->TakeFrameDue(now, g_movie.ready)) {
        g_movie.frameReady = true;
        g_movie.nextPresent += kFrameSeconds;
        // More than two frame times behind: start the schedule again.
        if (g_movie.nextPresent + 2.0 * kFrameSeconds < now)
            g_movie.nextPresent = now + kFrameSeconds;
    } else if (g_movie.decoder->IsEnded()) {
        StopMedia();
    }
}

void PresentMovie() {
    bool show = false;
    {
        const std::lock_guard lock(MediaLock());
        if (g_movie.frameReady) {
            std::swap(g_shown, g_movie.ready);
            g_movie.frameReady = false;
            show = true;
        }
    }
    if (show) {
        ++g_framesShown;
        if (g_screen && g_screenBegun && !g_screen->ShowMovieFrame(g_shown))
            LogPrintf("Error Creating DivX Sprite\n");
    }
    if (!g_moviePlaying) {
        EndScreen();
        // The last frame shown is not kept until the next movie.
        g_shown = {};
    }
}
