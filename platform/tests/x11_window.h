// The X11 id of an SDL window, for driving it with xdotool. Kept apart:
// the X11 headers define macros (None, Bool) that clash with other code.
#pragma once

#include <cstdint>

// 0 when the window is not an X11 window.
unsigned long X11WindowId(std::uint32_t sdlWindowId);
