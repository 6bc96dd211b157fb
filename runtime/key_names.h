// Display names of the 267 key codes that bindings store. One number space
// covers the mouse and the keyboard: 0 is unbound, 1 and 2 the wheel, 3 to
// 10 the mouse buttons, and 11 + n the keyboard scan code n.
#pragma once

#include <array>

constexpr int kKeyCodeCount = 267;
constexpr int kKeyCodeNone = 0;
constexpr int kKeyCodeWheelDown = 1;
constexpr int kKeyCodeWheelUp = 2;
constexpr int kKeyCodeFirstMouseButton = 3; // mouse button b has code 3 + b
constexpr int kMouseButtonCount = 8;
constexpr int kKeyCodeFirstScanCode = 11; // scan code n has code 11 + n
constexpr int kScanCodeCount = 256;

extern const std::array<const char*, kKeyCodeCount> g_keyNames;

// The display name of a code, or null outside 0 to 266.
const char* GetKeyName(int code);
