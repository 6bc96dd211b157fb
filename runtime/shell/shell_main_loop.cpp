// The main loop of a pass. Each pass of the loop does one of three things:
// handles the window's pending events (and does nothing else); or, while the
// window is active and no movie plays, runs the ticks that are due (at most
// 4), draws a frame after any pass that ran a tick or met a pending
// resynchronisation, and sleeps 1 ms when nothing was due; or, while the
// window is inactive or a movie plays, asks for a resynchronisation and
// waits for events. It runs until the engine quits.
//
// A tick: the input poll, one update of every standard process, the audio
// update. A frame: clear, every standard process drawn, end of frame (present).
#include "platform/quit_signals.h"
#include "platform/timer.h"
#include "runtime/media/movie_player.h"
#include "runtime/shell/shell.h"
#include "runtime/shell/shell_flags.h"
#include "runtime/shell/shell_pass.h"
#include "runtime/shell/shell_seams.h"
#include "runtime/shell/tick_scheduler.h"

namespace {

// How long an inactive window waits for an event before the loop looks
// again at the quit flag and at boxes handed over by the worker threads.
constexpr int kInactiveWaitMs = 50;
// While a movie plays the main thread presents its frames: it waits briefly.
constexpr int kMovieWaitMs = 1;

int g_framesPerSecond = 0;

std::uint32_t NowMs() { return static_cast<std::uint32_t>(platform::GetTickCountMs()); }

void RunTick(CShellPass& pass) {
    pass.engine->GetInput().PollInput();
    UpdateStandardProcesses(*pass.engine);
    pass.devices->UpdateAudio();
}

void DrawFrame(CShellPass& pass) {
    pass.devices->BeginFrame();
    RenderStandardProcesses(*pass.engine);
    pass.devices->EndFrame();
}

} // namespace

int GetFramesPerSecond() { return g_framesPerSecond; }

void DispatchEvents(CShellPass& pass, const std::vector<platform::Event>& reports) {
    for (const platform::Event& report : reports)
        HandleWindowEvent(report, *pass.engine, *pass.devices);
}

void RunMainLoop(CShellPass& pass) {
    CEngine& engine = *pass.engine;
    CTickScheduler scheduler(static_cast<std::int64_t>(platform::GetPerformanceFrequency()));
    CFrameRateCounter frameRate(NowMs());
    std::vector<platform::Event> reports;

    while (!engine.IsQuitting()) {
        engine.ShowHandedOverBoxes();
        if (pass.pump->Poll(reports)) {
            DispatchEvents(pass, reports);
            continue;
        }

        if (!g_windowActive || g_moviePlaying) {
            g_resyncPending = true;
            if (g_moviePlaying)
                PresentMovie();
            if (pass.pump->Wait(reports, g_moviePlaying ? kMovieWaitMs : kInactiveWaitMs))
                DispatchEvents(pass, reports);
            continue;
        }
        // A movie that ended since the last pass gives back its screen and
        // its last frame here, not at the start of the next movie.
        PresentMovie();

        scheduler.BeginPass(static_cast<std::int64_t>(platform::GetPerformanceCounter()));
        while (scheduler.TickDue(g_resyncPending, engine.IsQuitting())) {
            RunTick(pass);
            scheduler.TickDone();
        }
        if (scheduler.FrameDue(g_resyncPending)) {
            DrawFrame(pass);
            frameRate.FrameDrawn(NowMs());
            g_framesPerSecond = frameRate.GetFramesPerSecond();
            if (scheduler.EndFrame(g_resyncPending))
                g_resyncPending = false;
        } else {
            platform::SleepMs(1);
        }
    }
    // A quit signal ends the pass as the quit flag does, and the threads
    // that watch the flag alone stop with it.
    if (platform::GetQuitSignal() != 0)
        engine.Quit();
}
