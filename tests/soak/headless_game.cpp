/*
 * Runs the engine headless, one pass at a time. The constructor brings up the devices, the worker
 * threads, the standard processes and the game object. Step runs the ticks and then one frame, and
 * the destructor tears everything down. running_ is set only once every startup step has
 * succeeded, and both Step and the destructor check it.
 */
#include "tests/soak/headless_game.h"

#include "platform/graphics/null_graphics_device.h"
#include "runtime/engine.h"
#include "runtime/media/movie_player.h"
#include "runtime/shell/device_systems.h"
#include "runtime/shell/shell_flags.h"
#include "runtime/shell/shell_seams.h"
#include "runtime/shell/tick_scheduler.h"
#include "runtime/shell/worker_thread.h"

#include <algorithm>
#include <chrono>
#include <thread>

// An early return leaves running_ false, so Step returns false and the destructor skips the
// process teardown but still quits the engine and waits for the workers.
CHeadlessPass::CHeadlessPass(platform::Window* window) : engine_(std::make_unique<CEngine>()) {
    if (engine_->IsQuitting())
        return;
    devices_ = std::make_unique<CDeviceSystems>(*engine_, window, &input_);
    if (!window)
        devices_->Graphics().SetDeviceFactory([this] {
            auto device = std::make_unique<platform::NullGraphicsDevice>();
            graphics_ = device.get();
            return device;
        });
    g_windowActive = true;
    devices_->InitSystems();
    // Each flag is raised before its worker starts; the worker clears it as it ends, which the
    // destructor waits on.
    g_streamingThreadRunning = true;
    g_mediaThreadRunning = true;
    streaming_ = std::make_unique<CWorkerThread>(g_streamingThreadRunning, RunStreamingThread);
    media_ = std::make_unique<CWorkerThread>(g_mediaThreadRunning, RunMediaThread);
    if (!g_deviceReady)
        return;
    devices_->ResumeDevices();
    if (engine_->IsQuitting())
        return;
    CreateStandardProcesses(*engine_);
    CreateGameObject();
    running_ = true;
}

CHeadlessPass::~CHeadlessPass() {
    if (running_) {
        DeleteGameObject();
        engine_->DestroyProcesses();
        devices_->SuspendDevices();
    }
    engine_->Quit();
    // Each worker clears its flag as it ends; a box it hands over meanwhile
    // is shown (answered at once in headless runs).
    while ((streaming_ && g_streamingThreadRunning) || (media_ && g_mediaThreadRunning)) {
        engine_->ShowHandedOverBoxes();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    streaming_.reset();
    media_.reset();
    engine_->ShowHandedOverBoxes();
    PurgeCaches();
    if (devices_)
        devices_->ShutdownDevice();
    devices_.reset();
    engine_.reset();
}

bool CHeadlessPass::Step(int ticks) {
    if (!running_ || engine_->IsQuitting())
        return false;
    engine_->ShowHandedOverBoxes();
    // While a movie plays, neither ticks nor a frame run; only the movie is presented.
    if (g_moviePlaying) {
        PresentMovie();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return !engine_->IsQuitting();
    }
    PresentMovie();
    // The count is clamped, so Step(0) runs one tick and a count above kMaxTicksPerPass runs only
    // that many; the loop stops early once the engine quits.
    for (int tick = 0;
         tick < std::clamp(ticks, 1, CTickScheduler::kMaxTicksPerPass) && !engine_->IsQuitting(); ++tick)
        Tick();
    Frame();
    g_resyncPending = false;
    return !engine_->IsQuitting();
}

void CHeadlessPass::Tick() {
    ++ticks_;
    // Input is polled before the processes update, so this tick's update sees the events queued
    // before it.
    engine_->GetInput().PollInput();
    UpdateStandardProcesses(*engine_);
    devices_->UpdateAudio();
}

void CHeadlessPass::Frame() {
    devices_->BeginFrame();
    RenderStandardProcesses(*engine_);
    devices_->EndFrame();
    // The null device keeps a record of every draw: one frame's worth.
    if (graphics_)
        graphics_->draws.clear();
}

bool CHeadlessPass::MoviePlays() const { return g_moviePlaying; }

void CHeadlessPass::EscapeMovie() {
    if (g_moviePlaying)
        StopMediaLocked();
}

bool CHeadlessPass::Restarting() const { return engine_->IsRestarting(); }
