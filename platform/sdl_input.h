// The input device of a real window: keyboard and mouse events arrive from
// the event pump (platform/events.h) and are buffered as the queued device
// buffers them. Acquiring it also captures the mouse (relative motion, the
// pointer held in the window and hidden); unacquiring lets the mouse go and
// drops what was buffered.
#pragma once

#include "platform/input_device.h"

namespace platform {

class SdlInputDevice : public QueuedInputDevice {
public:
    ~SdlInputDevice() override;

    void Acquire() override;
    void Unacquire() override;
};

} // namespace platform
