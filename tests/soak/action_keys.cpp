/*
 * Turns a game action into the raw key or mouse-button event its binding names, queued on the
 * input device.
 */
#include "tests/soak/action_keys.h"

#include "platform/input_device.h"
#include "runtime/engine.h"
#include "runtime/key_names.h"

void PushAction(CEngine& engine, platform::QueuedInputDevice& device, int action, bool down) {
    const int code = engine.GetInput().GetKeyBinding(action);
    // Any code below both range starts queues nothing; each queued event carries the code's offset
    // from the start of its range.
    if (code >= kKeyCodeFirstScanCode)
        device.PushKey(code - kKeyCodeFirstScanCode, down);
    else if (code >= kKeyCodeFirstMouseButton)
        device.PushMouse({platform::MouseEvent::Kind::Button, code - kKeyCodeFirstMouseButton, down});
}
