// The 53 input actions and the key code each is bound to by default.
// Actions 0 to 16 are fixed (arrows, mouse buttons, activation, Escape,
// Delete, the console key); 17 to 52 can be bound by the player.
#pragma once

#include <array>

constexpr int kActionCount = 53;
constexpr int kFirstBindableAction = 17;
constexpr int kLastBindableAction = 52;

// Actions the engine itself treats specially.
constexpr int kActionMouseButton1 = 8; // these two mark the mouse active while held
constexpr int kActionMouseButton2 = 9;

extern const std::array<int, kActionCount> g_defaultKeyBindings;
