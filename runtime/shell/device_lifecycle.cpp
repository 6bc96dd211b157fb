/*
 * CDevices makes the SDL input device, hands it to the event pump, and creates a CDeviceSystems
 * with it. It forwards resume, suspend and the per-tick and per-frame steps to that object,
 * skipping each while none exists. Shutdown runs in reverse order: media is stopped, the systems
 * are shut down and freed, the pump is detached, and then the input device is freed.
 */
#include "runtime/shell/device_lifecycle.h"

#include "platform/events.h"
#include "platform/window.h"
#include "runtime/engine.h"
#include "runtime/shell/shell_flags.h"
#include "runtime/media/movie_player.h"

CDevices::CDevices(CEngine& engine, platform::Window& window, platform::EventPump& pump)
    : engine_(engine), window_(window), pump_(pump) {}

CDevices::~CDevices() {
    if (systems_)
        ShutdownDevice();
}

void CDevices::InitSystems() {
    input_ = std::make_unique<platform::SdlInputDevice>();
    pump_.SetInputDevice(input_.get());
    systems_ = std::make_unique<CDeviceSystems>(engine_, &window_, input_.get());
    systems_->InitSystems();
}

void CDevices::ResumeDevices() {
    if (systems_)
        systems_->ResumeDevices();
}

void CDevices::SuspendDevices() {
    if (systems_)
        systems_->SuspendDevices();
}

void CDevices::ShutdownDevice() {
    StopMediaLocked();
    if (systems_)
        systems_->ShutdownDevice();
    systems_.reset();
    // The pump lets go of the input device before it is freed, so the pump never keeps a pointer
    // to a deleted device.
    pump_.SetInputDevice(nullptr);
    input_.reset();
}

void CDevices::UpdateAudio() {
    if (systems_)
        systems_->UpdateAudio();
}

void CDevices::BeginFrame() {
    if (systems_)
        systems_->BeginFrame();
}

void CDevices::EndFrame() {
    if (systems_)
        systems_->EndFrame();
}

void CDevices::StopMediaLocked() { ::StopMediaLocked(); }

int CDevices::GetBackBufferBits() const {
    // A window shares the desktop's format; fullscreen has what it was granted.
    if (!g_fullscreen || !window_.HasGLContext())
        return window_.GetDesktopBitsPerPixel();
    const platform::GLBufferSizes sizes = window_.GetGLBufferSizes();
    // A granted 5+6+5 format sums to 16 and reports 16; 8+8+8 sums to 24 and reports 32.
    return sizes.red + sizes.green + sizes.blue <= 16 ? 16 : 32;
}
