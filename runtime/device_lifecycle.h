// The devices of one pass of the restart loop: started after the window
// opens (InitSystems), resumed and suspended as the window gains and loses
// activation, shut down at the end of the pass; plus the steps the main loop
// takes around every tick and frame (UpdateAudio, BeginFrame, EndFrame).
//
// The input device is real: the SDL device fed by the event pump, attached
// to the engine, held (mouse captured, system cursor hidden) while resumed.
// The graphics device draws nothing yet: a frame clears the window to black
// and presents it. Sound stays silent (the audio gate is closed).
#pragma once

#include "platform/sdl_input.h"
#include "runtime/screen_hooks.h"
#include "runtime/shell_events.h"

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
    // The system cursor for the engine's boxes and input hold.
    class CHooks : public CScreenHooks {
      public:
        void ShowSystemCursor(bool show) override;
    };

    CEngine& engine_;
    platform::Window& window_;
    platform::EventPump& pump_;
    std::unique_ptr<platform::SdlInputDevice> input_;
    CHooks hooks_;
};
