/*
 * Checks platform::ScanCodeFromSdl, which turns SDL scancodes into the engine's scan codes. The
 * engine key code is that scan code plus 11. One test spot-checks keys from every part of the
 * keyboard, one requires a distinct code in 1-255 for each of 104 US keys, and one requires 0 for
 * unknown or out-of-range input.
 */
#include "platform/key_scancodes.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

namespace {

struct KeyCase {
    SDL_Scancode sdl;
    // For example, Esc's 12 means ScanCodeFromSdl must return 1.
    int engineCode;   // 11 + scan code
    const char* name; // the engine's name for that code
};

// Keys from every part of the keyboard, with the engine key code and name
// each must end up with.
constexpr KeyCase kCases[] = {
    {SDL_SCANCODE_ESCAPE, 12, "Esc"},
    {SDL_SCANCODE_1, 13, "1"},
    {SDL_SCANCODE_0, 22, "0"},
    {SDL_SCANCODE_BACKSPACE, 25, "Backspace"},
    {SDL_SCANCODE_Q, 27, "Q"},
    {SDL_SCANCODE_W, 28, "W"},
    {SDL_SCANCODE_RETURN, 39, "Enter"},
    {SDL_SCANCODE_A, 41, "A"},
    {SDL_SCANCODE_S, 42, "S"},
    {SDL_SCANCODE_D, 43, "D"},
    {SDL_SCANCODE_GRAVE, 52, "`"},
    {SDL_SCANCODE_LSHIFT, 53, "Left Shift"},
    {SDL_SCANCODE_BACKSLASH, 54, "\\"},
    {SDL_SCANCODE_M, 61, "M"},
    {SDL_SCANCODE_SLASH, 64, "/"},
    {SDL_SCANCODE_KP_MULTIPLY, 66, "Num *"},
    {SDL_SCANCODE_SPACE, 68, "Space"},
    {SDL_SCANCODE_F1, 70, "F1"},
    {SDL_SCANCODE_F5, 74, "F5"},
    {SDL_SCANCODE_F9, 78, "F9"},
    {SDL_SCANCODE_F10, 79, "F10"},
    {SDL_SCANCODE_KP_8, 83, "Num 8"},
    {SDL_SCANCODE_KP_MINUS, 85, "Num -"},
    {SDL_SCANCODE_KP_PLUS, 89, "Num +"},
    {SDL_SCANCODE_KP_2, 91, "Num 2"},
    {SDL_SCANCODE_KP_PERIOD, 94, "Num ."},
    {SDL_SCANCODE_NONUSBACKSLASH, 97, "|"},
    {SDL_SCANCODE_F11, 98, "F11"},
    {SDL_SCANCODE_F12, 99, "F12"},
    {SDL_SCANCODE_F15, 113, "F15"},
    {SDL_SCANCODE_KP_ENTER, 167, "Num Enter"},
    {SDL_SCANCODE_RCTRL, 168, "Right Ctrl"},
    {SDL_SCANCODE_KP_DIVIDE, 192, "Num /"},
    {SDL_SCANCODE_PRINTSCREEN, 194, "Print Screen"},
    {SDL_SCANCODE_RALT, 195, "Right Alt"},
    {SDL_SCANCODE_PAUSE, 208, "Pause"},
    {SDL_SCANCODE_HOME, 210, "Home"},
    {SDL_SCANCODE_UP, 211, "Up Arrow"},
    {SDL_SCANCODE_PAGEUP, 212, "Page Up"},
    {SDL_SCANCODE_LEFT, 214, "Left Arrow"},
    {SDL_SCANCODE_RIGHT, 216, "Right Arrow"},
    {SDL_SCANCODE_END, 218, "End"},
    {SDL_SCANCODE_DOWN, 219, "Down Arrow"},
    {SDL_SCANCODE_PAGEDOWN, 220, "Page Down"},
    {SDL_SCANCODE_INSERT, 221, "Insert"},
    {SDL_SCANCODE_DELETE, 222, "Delete"},
    {SDL_SCANCODE_LGUI, 230, "Left Win"},
    {SDL_SCANCODE_APPLICATION, 232, "App Menu"},
    {SDL_SCANCODE_VOLUMEUP, 187, "Volume Up"},
    {SDL_SCANCODE_MAIL, 247, "Mail"},
};

} // namespace

TEST(KeyScanCodes, KeysMapToTheEngineCodeOfTheirName) {
    for (const KeyCase& key : kCases)
        EXPECT_EQ(platform::ScanCodeFromSdl(key.sdl) + 11, key.engineCode) << key.name;
}

TEST(KeyScanCodes, EveryKeyOfAFullKeyboardHasItsOwnCode) {
    // The 104 keys of a US keyboard: SDL's letters, digits, punctuation,
    // function keys, editing block, arrows, keypad and modifiers.
    std::set<int> seen;
    int keys = 0;
    // Each key must map into 1-255 and must not collide with any key checked before it. keys
    // counts the checks, so a wrong loop range fails the final count.
    auto expectMapped = [&](int sdl) {
        const int scan = platform::ScanCodeFromSdl(sdl);
        EXPECT_GT(scan, 0) << SDL_GetScancodeName(static_cast<SDL_Scancode>(sdl));
        EXPECT_LT(scan, 256);
        EXPECT_TRUE(seen.insert(scan).second)
            << "shared by " << SDL_GetScancodeName(static_cast<SDL_Scancode>(sdl));
        ++keys;
    };
    // SDL_SCANCODE_A (4) through KP_PERIOD (99) is 96 values. Skipping NONUSHASH leaves 95, and
    // the nine keys below bring the total to 104.
    for (int sdl = SDL_SCANCODE_A; sdl <= SDL_SCANCODE_KP_PERIOD; ++sdl)
        if (sdl != SDL_SCANCODE_NONUSHASH) // shares the backslash position
            expectMapped(sdl);
    for (int sdl :
         {SDL_SCANCODE_APPLICATION, SDL_SCANCODE_LCTRL, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_LALT,
          SDL_SCANCODE_LGUI, SDL_SCANCODE_RCTRL, SDL_SCANCODE_RSHIFT, SDL_SCANCODE_RALT, SDL_SCANCODE_RGUI})
        expectMapped(sdl);
    EXPECT_EQ(keys, 104);
}

TEST(KeyScanCodes, UnknownAndOutOfRangeScancodesHaveNoCode) {
    EXPECT_EQ(platform::ScanCodeFromSdl(SDL_SCANCODE_UNKNOWN), 0);
    // Values below and beyond SDL's range must also give 0, the same as unknown keys.
    EXPECT_EQ(platform::ScanCodeFromSdl(-1), 0);
    EXPECT_EQ(platform::ScanCodeFromSdl(SDL_NUM_SCANCODES), 0);
    EXPECT_EQ(platform::ScanCodeFromSdl(100000), 0);
}
