// The devices of one pass of the restart loop: started after the window
// opens (InitSystems), resumed and suspended as the window gains and loses
// activation, shut down at the end of the pass; plus the steps the main loop
// takes around every tick and frame (UpdateAudio, BeginFrame, EndFrame).
//
// The shell's side of the devices: it owns the SDL input device fed by the
// event pump and hands the device work to CDeviceSystems (graphics, sound
// and input in their start-up order).
#pragma once

#include "platform/sdl_input.h"
#include "runtime/shell/device_systems.h"
#include "runtime/shell/shell_events.h"

#include <memory>

class CEngine;
namespace platform {
class EventPump;
class Window;
} // namespace platform

class CDevices : public CDeviceControl {
public:
    CDevices(CEngine& engine, platform::Window& window, platform::EventPump& pump);
    // Shuts down what is still running.
    ~CDevices() override;
    CDevices(const CDevices&) = delete;
    CDevices& operator=(const CDevices&) = delete;

    // Sets the device-ready flag when every device came up.
    void InitSystems();
    void ResumeDevices() override;
    void SuspendDevices() override;
    // Clears the device-ready flag.
    void ShutdownDevice();

    // Last step of every tick.
    void UpdateAudio();
    // First and last steps of every frame.
    void BeginFrame();
    void EndFrame();

    void StopMediaLocked() override;
    int GetBackBufferBits() const override;

private:
    CEngine& engine_;
    platform::Window& window_;
    platform::EventPump& pump_;
    std::unique_ptr<platform::SdlInputDevice> input_;
    std::unique_ptr<CDeviceSystems> systems_;
};
