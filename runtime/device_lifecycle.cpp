#include "runtime/device_lifecycle.h"

#include "platform/cursor.h"
#include "platform/events.h"
#include "platform/window.h"
#include "platform/window_clear.h"
#include "runtime/engine.h"
#include "runtime/resolutions.h"
#include "runtime/shell_flags.h"
#include "runtime/shell_seams.h"

#include <algorithm>

void CDevices::CHooks::ShowSystemCursor(bool show) {
    platform::ShowCursor(show);
}

CDevices::CDevices(CEngine& engine, platform::Window& window, platform::EventPump& pump)
    : engine_(engine), window_(window), pump_(pump) {}

CDevices::~CDevices() {
    if (input_)
        ShutdownDevice();
}

void CDevices::InitSystems() {
    if (engine_.GetCdPath().empty())
        engine_.SetCdPath("D:/");
    g_deviceReady = false;

    // The graphics device comes here; the window's own GL context stands in.
    const int resolution = std::clamp(engine_.GetDisplayResolution(), 0, kResolutionCount - 1);
    engine_.SetScreenSize(g_resolutionWidths[resolution], g_resolutionHeights[resolution]);

    // The audio start-up comes here; until then the game runs silent.

    input_ = std::make_unique<platform::SdlInputDevice>();
    pump_.SetInputDevice(input_.get());
    engine_.SetInputDevice(input_.get());
    engine_.SetScreenHooks(&hooks_);

    g_deviceReady = true;
}

void CDevices::ResumeDevices() {
    // The graphics device's render states, filters and gamma come here, and
    // the movie graph is run again when a movie plays.
    engine_.AddMouseHold();
    if (g_fullscreen)
        platform::ShowCursor(false);
}

void CDevices::SuspendDevices() {
    if (g_fullscreen)
        platform::ShowCursor(true);
    engine_.ReleaseMouseHold();
    // The music stops, the movie pauses and the textures' device copies are
    // released here once those pieces exist.
}

void CDevices::ShutdownDevice() {
    StopMediaLocked();
    engine_.SetInputDevice(nullptr);
    engine_.SetScreenHooks(nullptr);
    pump_.SetInputDevice(nullptr);
    input_.reset();
    // The sound system and the graphics device are released here.
    g_deviceReady = false;
}

void CDevices::UpdateAudio() {
    // The music and ambient stream updates come here.
}

void CDevices::BeginFrame() {
    platform::ClearWindowToBlack(window_);
}

void CDevices::EndFrame() {
    // The 3D listener is set here once there is sound.
    if (engine_.IsQuitting())
        return;
    if (!engine_.GetPendingMovie().empty()) {
        // The frame the movie starts in is not presented.
        StartPendingMovie(engine_);
        return;
    }
    window_.SwapBuffers();
}

void CDevices::StopMediaLocked() {
    std::lock_guard lock(GetMediaLock());
    StopMedia();
}

int CDevices::GetBackBufferBits() const {
    // A window shares the desktop's format; fullscreen has what it was granted.
    if (!g_fullscreen || !window_.HasGLContext())
        return window_.GetDesktopBitsPerPixel();
    const platform::GLBufferSizes sizes = window_.GetGLBufferSizes();
    return sizes.red + sizes.green + sizes.blue <= 16 ? 16 : 32;
}
