// What the end-to-end tests ask of the X server directly: finding the
// program's window, reading its pixels, counting the frames it shows and
// asking it to close as a window manager's close button does. Kept apart:
// the X11 headers define macros (None, Bool) that clash with other code.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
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

// Counts the frames a window shows, as the game's own clock: the program
// draws a frame after every pass of its loop that ran a tick, and each frame
// it presents damages the window (the server's DAMAGE extension reports
// that). A busy machine shows fewer frames a second, and a wait counted in
// frames lasts as long in the game's time. Frames shown in one moment count
// once, so a count is never more than the frames shown.
class CX11FrameCounter {
public:
    explicit CX11FrameCounter(unsigned long window);
    ~CX11FrameCounter();
    CX11FrameCounter(const CX11FrameCounter&) = delete;
    CX11FrameCounter& operator=(const CX11FrameCounter&) = delete;

    // False when the server could not be asked (no display, no DAMAGE).
    bool IsCounting() const { return watcher_.joinable(); }
    long GetCount() const { return count_.load(); }

private:
    struct SConnection;
    void Watch();

    std::unique_ptr<SConnection> connection_;
    std::atomic<long> count_{0};
    std::atomic<bool> stop_{false};
    std::thread watcher_;
};
