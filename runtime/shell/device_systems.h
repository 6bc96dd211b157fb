// The devices of one pass of the restart loop in the order the pass needs
// them: InitSystems once after the window opens (graphics, sound, input),
// ResumeDevices and SuspendDevices as the window gains and loses
// activation, ShutdownDevice at the end of the pass; and the steps the main
// loop takes around every tick and frame. The shell owns one and calls
// these; the sound and movie steps go through the media hooks
// (media_hooks.h), the input step attaches the given input device to the
// engine and its hold.
#pragma once

#include "runtime/graphics/graphics_system.h"

#include <memory>

class CEngine;
namespace platform {
class InputDevice;
class Window;
} // namespace platform

class CDeviceSystems {
public:
    // Neither the window nor the input device is owned; either may be null
    // (headless runs and tests; without an input device start-up fails).
    CDeviceSystems(CEngine& engine, platform::Window* window, platform::InputDevice* input);
    // Shuts down what is still running.
    ~CDeviceSystems();
    CDeviceSystems(const CDeviceSystems&) = delete;
    CDeviceSystems& operator=(const CDeviceSystems&) = delete;

    // Sets the device-ready flag when every device came up; a failure shows
    // its box and leaves the flag clear.
    void InitSystems();
    void ResumeDevices();
    void SuspendDevices();
    // Clears the device-ready flag.
    void ShutdownDevice();

    // Last step of every tick.
    void UpdateAudio();
    // First and last steps of every frame; PresentFrame presents outside the
    // main loop (loading screens).
    void BeginFrame() { graphics_.BeginFrame(); }
    void EndFrame() { graphics_.EndFrame(); }
    void PresentFrame() { graphics_.PresentFrame(); }

    CGraphicsSystem& Graphics() { return graphics_; }

private:
    CEngine& engine_;
    platform::InputDevice* const input_;
    CGraphicsSystem graphics_;
    bool started_ = false;
};
