// Keyboard scan codes in the classic PC set that the input device reports
// (the engine's key code of a key is 11 + its scan code). Extended keys have
// 0x80 added to their base code (Up Arrow 200, Num Enter 156, Delete 211).
// The SDL backend maps SDL's USB-style scancodes onto these numbers through
// one table, so that bindings follow key positions whatever the layout.
#pragma once

namespace platform {

// Scan codes that the platform layer itself names (the event pump reports
// them; the engine's text editing and console keys look for them).
namespace scan {
constexpr int kEscape = 1;
constexpr int kBackspace = 14;
constexpr int kTab = 15;
constexpr int kW = 17;
constexpr int kEnter = 28;
constexpr int kLeftCtrl = 29;
constexpr int kGrave = 41; // the key left of 1, whatever it is labelled
constexpr int kLeftShift = 42;
constexpr int kLeftAlt = 56;
constexpr int kSpace = 57;
constexpr int kF1 = 59;
constexpr int kF4 = 62;
constexpr int kNumEnter = 156;
constexpr int kPrintScreen = 183;
constexpr int kRightAlt = 184;
constexpr int kHome = 199;
constexpr int kUp = 200;
constexpr int kPageUp = 201;
constexpr int kLeft = 203;
constexpr int kRight = 205;
constexpr int kEnd = 207;
constexpr int kDown = 208;
constexpr int kPageDown = 209;
constexpr int kInsert = 210;
constexpr int kDelete = 211;
} // namespace scan

// The classic scan code of the key that SDL reports with the given scancode
// number (its SDL_Scancode value), or 0 for keys the classic set lacks.
int ScanCodeFromSdl(int sdlScancode);

} // namespace platform
