/*
 * Starts, pauses and stops graphics, the movie screen, audio and input for one pass. InitSystems
 * brings them up in that order and returns at the first failure, leaving g_deviceReady false.
 * started_ is already set by then, so the destructor still runs ShutdownDevice on a partial start.
 * ShutdownDevice undoes the steps roughly in reverse and clears both flags.
 */
#include "runtime/shell/device_systems.h"

#include "core/resources/texture_cache.h"
#include "core/services.h"
#include "platform/cursor.h"
#include "runtime/engine.h"
#include "runtime/media/media_hooks.h"
#include "runtime/screens/movie_screen.h"
#include "runtime/shell/shell_flags.h"

CDeviceSystems::CDeviceSystems(CEngine& engine, platform::Window* window, platform::InputDevice* input)
    : engine_(engine), input_(input), graphics_(engine, window) {}

CDeviceSystems::~CDeviceSystems() {
    if (started_)
        ShutdownDevice();
}

void CDeviceSystems::InitSystems() {
    // A run with no CD path set gets "D:/" before anything reads it.
    if (engine_.GetCdPath().empty())
        engine_.GetSettings().SetCdPath("D:/");
    g_deviceReady = false;
    started_ = true;
    // The boxes of the start-up already show the system cursor through these.
    engine_.SetScreenHooks(&graphics_);

    if (!graphics_.Start())
        return;
    InstallMovieScreen(graphics_, engine_);
    if (!GetMediaHooks().StartAudio(engine_))
        return;

    if (!input_) {
        LogPrintf("Cannot initialize input devices.\n");
        engine_.ShowFatalError("Cannot initialize input devices.\n\nThe game will now exit.");
        return;
    }
    engine_.GetInput().SetInputDevice(input_);

    g_deviceReady = true;
}

void CDeviceSystems::ResumeDevices() {
    graphics_.Resume();
    GetMediaHooks().ResumeMedia();
    engine_.GetInput().AddMouseHold();
    // In fullscreen the system cursor is hidden while the window is active; SuspendDevices shows
    // it again before releasing the mouse hold.
    if (g_fullscreen)
        platform::ShowCursor(false);
}

void CDeviceSystems::SuspendDevices() {
    if (g_fullscreen)
        platform::ShowCursor(true);
    engine_.GetInput().ReleaseMouseHold();
    GetMediaHooks().SuspendMedia();
    graphics_.Suspend();
}

void CDeviceSystems::ShutdownDevice() {
    CMediaHooks& media = GetMediaHooks();
    media.StopMedia();
    // Input is detached from the engine before audio and graphics go, so no input reaches the
    // engine during the rest of the teardown.
    engine_.GetInput().SetInputDevice(nullptr);
    media.ShutdownAudio();
    RemoveMovieScreen();
    graphics_.Shutdown();
    engine_.SetScreenHooks(nullptr);
    g_deviceReady = false;
    started_ = false;
}

void CDeviceSystems::UpdateAudio() { GetMediaHooks().UpdateAudio(engine_); }
