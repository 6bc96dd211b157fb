// What the end-to-end tests ask of the X server directly: finding the
// program's window and asking it to close as a window manager's close button
// does. Kept apart: the X11 headers define macros (None, Bool) that clash
// with other code.
#pragma once

#include <string>
#include <vector>

struct X11WindowInfo {
    unsigned long id = 0;
    int width = 0;
    int height = 0;
};

// The mapped top-level windows with this exact title on the display named by
// DISPLAY, with their inner sizes.
std::vector<X11WindowInfo> FindX11Windows(const std::string& title);

// The window that has the keyboard focus, 0 when none.
unsigned long GetFocusedX11Window();

// The pixel's colour as 0xRRGGBB, or -1 when it cannot be read.
long ReadX11Pixel(unsigned long window, int x, int y);

// Sends the close request (WM_DELETE_WINDOW); false when it could not be sent.
bool SendCloseRequest(unsigned long window);
