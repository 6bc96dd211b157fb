// Inside the platform layer only: how SDL's keyboard and mouse events become
// input-device events (classic scan codes, mouse buttons 0 to 7 in the
// order left, right, middle, then the extra buttons; wheel deltas of 120
// per notch, positive away from the user).
#pragma once

#include <SDL.h>

namespace platform {

class QueuedInputDevice;

// The device's number of an SDL mouse button, or -1.
int MouseButtonFromSdl(int sdlButton);
// Pushes the event's keyboard or mouse input into the device; other events
// and key repeats are ignored.
void FeedInputEvent(QueuedInputDevice& device, const SDL_Event& event);

} // namespace platform
