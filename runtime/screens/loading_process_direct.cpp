// Drawing the loading screen straight to the window during long loads,
// when the main loop does not run: frame, the "loading" process's scene,
// its picture and bar, present. Also the streaming boost that the preload
// gives the texture-streaming thread.
#include "core/resources/texture_cache.h"
#include "platform/timer.h"
#include "runtime/engine.h"
#include "runtime/graphics/graphics_streaming.h"
#include "runtime/graphics/graphics_system.h"
#include "runtime/screens/loading_process.h"
#include "runtime/graphics/scene.h"
#include "runtime/shell/tick_scheduler.h"

#include <thread>

namespace {

// The frame in use when none is installed; a null install falls back to it, so g_frame is never
// null.
CLoadingScreenFrame g_defaultFrame;
CLoadingScreenFrame* g_frame = &g_defaultFrame;
// Performance-counter value of the last direct draw. 0 means no draw yet, so the next
// DrawLoadingScreen is not throttled.
std::uint64_t g_lastDirectDraw = 0;

CLoadingProcess* FindLoadingProcess(CEngine& engine) { return engine.GetLoadingScreen(); }

} // namespace

void CLoadingScreenFrame::BeginFrame() {
    if (g_graphics)
        g_graphics->BeginFrame();
}

void CLoadingScreenFrame::BeginScene(CProcess& process) { BeginProcessScene(process); }

void CLoadingScreenFrame::EndScene() { EndProcessScene(); }

void CLoadingScreenFrame::Present() {
    if (g_graphics)
        g_graphics->PresentFrame();
}

std::uint64_t CLoadingScreenFrame::Now() { return platform::GetPerformanceCounter(); }

std::uint64_t CLoadingScreenFrame::TickLength() {
    // One scheduler tick in counter units: counts per second divided by ticks per second.
    return platform::GetPerformanceFrequency() / CTickScheduler::kTicksPerSecond;
}

CLoadingScreenFrame* SetLoadingScreenFrame(CLoadingScreenFrame* frame) {
    // The default frame is reported as null, so a caller that reinstalls what it got back also
    // restores the default.
    CLoadingScreenFrame* const previous = g_frame == &g_defaultFrame ? nullptr : g_frame;
    g_frame = frame ? frame : &g_defaultFrame;
    return previous;
}

std::uint64_t GetLastLoadingScreenDraw() { return g_lastDirectDraw; }
void ResetLastLoadingScreenDraw() { g_lastDirectDraw = 0; }

void CEngine::SetStreamingBoost() {
    // The flag changes only while GetStreamingLock() is held.
    std::lock_guard lock(GetStreamingLock());
    if (!g_streamingBoost)
        g_streamingBoost = true;
}

void CEngine::ClearStreamingBoost() {
    std::lock_guard lock(GetStreamingLock());
    if (g_streamingBoost)
        g_streamingBoost = false;
}

void CEngine::FadeInLoadingScreen() {
    CLoadingProcess* const loading = FindLoadingProcess(*this);
    if (!loading)
        return;
    const std::uint64_t tick = g_frame->TickLength();
    std::uint64_t previous = g_frame->Now();
    // Ten frames, one per tick. i = 1..10 gives fade steps 0.1, 0.2, ... 1.0, so the last frame
    // draws the screen fully faded in.
    for (int i = 1; i <= 10; ++i) {
        // Yields until a full tick has passed since the previous frame started.
        while (g_frame->Now() - previous < tick)
            std::this_thread::yield();
        previous = g_frame->Now();
        g_frame->BeginFrame();
        g_frame->BeginScene(*loading);
        loading->DrawFadeInStep(static_cast<float>(i) * 0.1f);
        g_frame->EndScene();
        g_frame->Present();
    }
    // The loading screen proper begins only after the tenth fade frame has been presented.
    BeginLoadingScreen();
}

void CEngine::DrawLoadingScreen(float progress) {
    CLoadingProcess* const loading = FindLoadingProcess(*this);
    if (!loading)
        return;
    // Only values above 1 are clamped. The result scales the span from GetProgressStart to
    // GetProgressEnd.
    if (progress > 1.0f)
        progress = 1.0f;
    const std::uint64_t now = g_frame->Now();
    // Throttle: at most one draw per five ticks. A skipped call leaves g_lastDirectDraw unchanged.
    if (g_lastDirectDraw != 0 && now - g_lastDirectDraw <= 5 * g_frame->TickLength())
        return;
    g_frame->BeginFrame();
    g_frame->BeginScene(*loading);
    // E.g. start 0.2, end 0.6 and progress 0.5 give 0.2 + 0.4 * 0.5 = 0.4.
    loading->DrawProgress(GetProgressStart() + (GetProgressEnd() - GetProgressStart()) * progress);
    g_frame->EndScene();
    g_frame->Present();
    // Stores the time read before drawing, so the throttle window counts from the start of this
    // frame.
    g_lastDirectDraw = now;
}
