/*
 * Implements the queued device: pushes are kept only while it is acquired, and a read hands the
 * whole buffer over by swap, leaving the caller's cleared vector as the new empty buffer. A result
 * set by FailNextRead is returned, and cleared, by whichever read comes first, and both buffers
 * stay in place.
 */
#include "platform/input_device.h"

namespace platform {

namespace {

template <class Event> void Keep(std::vector<Event>& buffer, const Event& event) {
    // When the buffer is full, the oldest event goes first.
    if (buffer.size() >= kInputBufferSize)
        buffer.erase(buffer.begin());
    buffer.push_back(event);
}

} // namespace

void QueuedInputDevice::PushKey(int scanCode, bool down) {
    if (acquired_)
        Keep(keys_, KeyEvent{scanCode, down});
}

void QueuedInputDevice::PushMouse(MouseEvent event) {
    if (acquired_)
        Keep(mouse_, event);
}

ReadResult QueuedInputDevice::ReadKeyboard(std::vector<KeyEvent>& events) {
    events.clear();
    if (nextResult_ != ReadResult::Ok) {
        const ReadResult result = nextResult_;
        nextResult_ = ReadResult::Ok;
        return result;
    }
    events.swap(keys_);
    return ReadResult::Ok;
}

ReadResult QueuedInputDevice::ReadMouse(std::vector<MouseEvent>& events) {
    events.clear();
    if (nextResult_ != ReadResult::Ok) {
        const ReadResult result = nextResult_;
        nextResult_ = ReadResult::Ok;
        return result;
    }
    events.swap(mouse_);
    return ReadResult::Ok;
}

} // namespace platform
