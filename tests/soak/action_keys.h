// The players of the headless tests press what the player's bindings name:
// the key or mouse button bound to an action, queued on the engine's input
// device as the keyboard or the mouse would send it.
#pragma once

#include "runtime/key_bindings.h"

class CEngine;
namespace platform {
class QueuedInputDevice;
}

// The four walking actions.
inline constexpr int kMoveActions[] = {kActionMoveForward, kActionMoveBack, kActionMoveLeft,
                                       kActionMoveRight};

// Queues the press (down) or the let-go of the key or button bound to the
// action; an action bound to nothing queues nothing.
void PushAction(CEngine& engine, platform::QueuedInputDevice& device, int action, bool down);
