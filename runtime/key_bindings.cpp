#include "runtime/key_bindings.h"

// Key codes as listed in the key-name table (11 + scan code for keys).
// clang-format off
const std::array<int, kActionCount> g_defaultKeyBindings = {
    211, 83,      // 0, 1: Up Arrow, Num 8
    219, 91,      // 2, 3: Down Arrow, Num 2
    214, 86,      // 4, 5: Left Arrow, Num 4
    216, 88,      // 6, 7: Right Arrow, Num 6
    3, 4,         // 8, 9: Mouse 1, Mouse 2
    68, 39, 167,  // 10, 11, 12: Space, Enter, Num Enter
    12,           // 13: Esc
    222, 94,      // 14, 15: Delete, Num .
    52,           // 16: ` (console)
    28, 42, 41, 43, // 17 to 20: W, S, A, D
    3, 4,         // 21, 22: Mouse 1, Mouse 2
    27, 68,       // 23, 24: Q, Space
    29,           // 25: E
    70, 71, 72,   // 26 to 28: F1, F2, F3
    2, 1,         // 29, 30: Wheel Up, Wheel Down
    13, 14, 15, 16, 17, 18, 19, 20, 21, 22, // 31 to 40: 1 to 9, 0
    26,           // 41: Tab
    12,           // 42: Esc
    53,           // 43: Left Shift
    61, 48, 34, 47, // 44 to 47: M, K, I, J
    74, 78,       // 48, 49: F5, F9
    194,          // 50: Print Screen
    89, 85,       // 51, 52: Num +, Num -
};
// clang-format on
