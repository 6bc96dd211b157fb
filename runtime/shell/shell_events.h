// What the game window's events do: the part of the shell that stands where
// a window procedure would. The event pump (platform/events.h) reports what
// happened; HandleWindowEvent turns each report into engine calls (text-line
// editing, the one-shot keys, quit and restart) and device calls (resume and
// suspend on focus changes, stopping the media). It reads the shell flags
// (window active, movie playing, input reset pending, device ready,
// fullscreen) and writes the window-active flag. Main thread only.
#pragma once

#include "platform/events.h"

class CEngine;

// The devices as the window's events see them.
class CDeviceControl {
public:
    virtual ~CDeviceControl() = default;

    virtual void ResumeDevices() = 0;
    virtual void SuspendDevices() = 0;
    // Stops any movie and music; takes the media lock itself.
    virtual void StopMediaLocked() = 0;
    // Colour bits of the back buffer in the current mode: 16 or 32.
    virtual int GetBackBufferBits() const = 0;
};

// The display mode a switch to fullscreen asks for: 1 (16-bit) when the
// back buffer has 16 colour bits, else 2 (32-bit).
int FullscreenModeFor(int backBufferBits);

void HandleWindowEvent(const platform::Event& event, CEngine& engine, CDeviceControl& devices);
