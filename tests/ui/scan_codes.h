// The keys the screen tests press, by their classic scan codes (the engine's
// key code of a key is 11 + its scan code).
#pragma once

inline constexpr int kScanEscape = 1;
inline constexpr int kScanKey1 = 2;
inline constexpr int kScanKey3 = 4; // action 33, a conversation's third option
inline constexpr int kScanTab = 15;
inline constexpr int kScanQ = 16;
inline constexpr int kScanI = 23;
inline constexpr int kScanD = 32;
inline constexpr int kScanEnter = 28;
inline constexpr int kScanJ = 36;
inline constexpr int kScanLeftShift = 42; // action 43, the skill key
inline constexpr int kScanSpace = 57;
inline constexpr int kScanF5 = 63;
inline constexpr int kScanF9 = 67;
inline constexpr int kScanUp = 200;
inline constexpr int kScanLeft = 203;
inline constexpr int kScanRight = 205;
inline constexpr int kScanDown = 208;
inline constexpr int kScanDelete = 211;
