#include "runtime/media/media_thread.h"

#include "platform/events.h"
#include "platform/timer.h"
#include "runtime/engine.h"
#include "runtime/media/movie_player.h"
#include "runtime/shell/shell_flags.h"

void MediaThreadProc(const CEngine& engine) {
    while (!engine.IsQuitting()) {
        PumpMovie(engine);
        platform::SleepMs(1);
    }
    // Sees the quit flag and stops a movie still playing.
    PumpMovie(engine);
    g_mediaThreadRunning = false;
    platform::PostWakeUp();
}
