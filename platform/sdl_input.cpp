/*
 * Turns SDL keyboard and mouse events into the queued device's key and mouse events, and ties
 * mouse capture to acquiring the device. FeedInputEvent drops key repeats and keys with no classic
 * scan code, splits motion into separate X and Y moves, scales the wheel, and maps button numbers
 * through a table. Acquire captures the mouse after the base class acquires. Unacquire lets the
 * mouse go, then reads both queues into throwaway vectors so nothing buffered carries over to the
 * next acquire.
 */
#include "platform/sdl_input.h"

#include "platform/key_scancodes.h"
#include "platform/sdl_input_feed.h"

#include <iterator>
#include <vector>

namespace platform {

namespace {

// SDL numbers the buttons left 1, middle 2, right 3, then the extras; the
// device numbers them left 0, right 1, middle 2, then the extras.
constexpr int kButtonTable[] = {-1, 0, 2, 1, 3, 4, 5, 6, 7};

// One notch away from the user becomes +120, two toward the user -240.
constexpr int kWheelNotch = 120;

void SetMouseCaptured(bool captured) {
    // Relative mode needs the video subsystem; without it, as in a process with no window, the
    // capture change is skipped.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

} // namespace

int MouseButtonFromSdl(int sdlButton) {
    // SDL's 0, negative numbers and anything past the table's nine entries give -1; for example
    // SDL's right button, 3, becomes the device's 1.
    if (sdlButton < 0 || sdlButton >= static_cast<int>(std::size(kButtonTable)))
        return -1;
    return kButtonTable[sdlButton];
}

void FeedInputEvent(QueuedInputDevice& device, const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Holding a key pushes one press, not a stream of repeated presses.
        if (event.key.repeat)
            return;
        // A result of 0 means the key has no classic scan code, so it is dropped.
        if (const int scanCode = ScanCodeFromSdl(event.key.keysym.scancode))
            device.PushKey(scanCode, event.type == SDL_KEYDOWN);
        return;
    case SDL_MOUSEMOTION:
        if (event.motion.xrel != 0)
            device.PushMouse({MouseEvent::Kind::MoveX, event.motion.xrel, false});
        if (event.motion.yrel != 0)
            device.PushMouse({MouseEvent::Kind::MoveY, event.motion.yrel, false});
        return;
    case SDL_MOUSEWHEEL: {
        int notches = event.wheel.y;
        // A flipped wheel reports its direction inverted; negating first makes y = 2 flipped push
        // -240.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            notches = -notches;
        if (notches != 0)
            device.PushMouse({MouseEvent::Kind::Wheel, notches * kWheelNotch, false});
        return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (const int button = MouseButtonFromSdl(event.button.button); button >= 0)
            device.PushMouse({MouseEvent::Kind::Button, button, event.type == SDL_MOUSEBUTTONDOWN});
        return;
    default:
        return;
    }
}

SdlInputDevice::~SdlInputDevice() {
    if (IsAcquired())
        SetMouseCaptured(false);
}

void SdlInputDevice::Acquire() {
    QueuedInputDevice::Acquire();
    SetMouseCaptured(true);
}

void SdlInputDevice::Unacquire() {
    QueuedInputDevice::Unacquire();
    SetMouseCaptured(false);
    // Reading the queues empties them, so input buffered before the release is dropped.
    std::vector<KeyEvent> keys;
    std::vector<MouseEvent> mouse;
    ReadKeyboard(keys);
    ReadMouse(mouse);
}

} // namespace platform
