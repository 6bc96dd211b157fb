// Buffered keyboard and mouse input, read once a tick by the engine's input
// poll. Keys are reported by their keyboard scan code in the classic PC set
// (0 to 255: Esc 1, the digits 2 to 11, Q 16, Enter 28, Space 57, ...,
// extended keys 128 and up), so that bindings follow key positions whatever
// the keyboard layout. Mouse buttons are numbered 0 to 7.
#pragma once

#include <cstddef>
#include <vector>

namespace platform {

struct KeyEvent {
    int scanCode = 0;
    bool down = false;
};

struct MouseEvent {
    enum class Kind { MoveX, MoveY, Wheel, Button };
    Kind kind = Kind::MoveX;
    int value = 0;     // motion or wheel delta; the button number for Button
    bool down = false; // Button only
};

enum class ReadResult {
    Ok,
    InputLost, // the device was taken away; acquire it again and read again
    Failed,
};

// At most this many events are kept per device between two reads; older
// ones are dropped.
constexpr std::size_t kInputBufferSize = 256;

class InputDevice {
public:
    virtual ~InputDevice() = default;

    // While acquired the device collects events; otherwise it reports nothing.
    virtual void Acquire() = 0;
    virtual void Unacquire() = 0;

    // Moves the buffered events into the vector (cleared first).
    virtual ReadResult ReadKeyboard(std::vector<KeyEvent>& events) = 0;
    virtual ReadResult ReadMouse(std::vector<MouseEvent>& events) = 0;
};

// An input device with no hardware behind it: events are pushed by the
// program (headless runs and tests) and read back in order.
class QueuedInputDevice : public InputDevice {
public:
    void Acquire() override { acquired_ = true; }
    void Unacquire() override { acquired_ = false; }
    bool IsAcquired() const { return acquired_; }

    void PushKey(int scanCode, bool down);
    void PushMouse(MouseEvent event);
    // The next read of either device returns this instead of its events.
    void FailNextRead(ReadResult result) { nextResult_ = result; }

    ReadResult ReadKeyboard(std::vector<KeyEvent>& events) override;
    ReadResult ReadMouse(std::vector<MouseEvent>& events) override;

private:
    bool acquired_ = false;
    ReadResult nextResult_ = ReadResult::Ok;
    std::vector<KeyEvent> keys_;
    std::vector<MouseEvent> mouse_;
};

} // namespace platform
