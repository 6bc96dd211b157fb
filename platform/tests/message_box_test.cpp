// A message box shown over the game window, on a virtual display of the
// test's own: the game holds the pointer in relative mode, and while the box
// is up the pointer is free (another client can take it, as the box's
// buttons need it); once answered the game holds it again. The box call
// itself lets relative mode go; nothing the game adds (a window grab, a
// second hold) may keep the box from being clicked.
#include "platform/events.h"
#include "platform/message_box.h"
#include "platform/sdl_input.h"
#include "platform/tests/private_display.h"
#include "platform/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Last: its macros (None, Bool) would clash with the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

constexpr const char* kCaption = "Korva box test";

// The window under `window` whose title (either title property) is the
// caption; 0 when none. Xlib only: a helper process forked now would
// inherit the box's own fork and keep a pipe open.
Window FindTitled(Display* display, Window window, Atom netName) {
    for (const Atom property : {static_cast<Atom>(XA_WM_NAME), netName}) {
        XTextProperty text{};
        if (XGetTextProperty(display, window, &text, property) && text.value) {
            const std::string title(reinterpret_cast<const char*>(text.value), text.nitems);
            XFree(text.value);
            if (title == kCaption)
                return window;
        }
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i)
            found = FindTitled(display, children[i], netName);
        if (children)
            XFree(children);
    }
    return found;
}

// Return pressed and released on the window.
void PressReturn(Display* display, Window window) {
    XKeyEvent key{};
    key.display = display;
    key.window = window;
    key.root = DefaultRootWindow(display);
    key.same_screen = True;
    key.keycode = XKeysymToKeycode(display, XK_Return);
    for (const int type : {KeyPress, KeyRelease}) {
        key.type = type;
        XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                   reinterpret_cast<XEvent*>(&key));
    }
    XFlush(display);
}

// Whether another client could take the pointer now.
bool PointerIsFree() {
    Display* const display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const int grab = XGrabPointer(display, DefaultRootWindow(display), False, ButtonPressMask, GrabModeAsync,
                                  GrabModeAsync, None, None, CurrentTime);
    if (grab == GrabSuccess)
        XUngrabPointer(display, CurrentTime);
    XCloseDisplay(display);
    return grab == GrabSuccess;
}

// What another client finds while the box is up: whether it can take the
// pointer. It then answers the box with Return. It runs as a process of its
// own: a thread of this one would share the locks that the box's own fork
// inherits, and could leave that fork stuck.
enum class Visit : char { NoBox = 'N', PointerHeld = 'H', PointerFree = 'F' };

Visit VisitTheBox() {
    Display* const display = XOpenDisplay(nullptr);
    if (!display)
        return Visit::NoBox;
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Window box = 0;
    for (int i = 0; i < 200 && !box; ++i) {
        box = FindTitled(display, DefaultRootWindow(display), netName);
        if (!box)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Visit visit = Visit::NoBox;
    if (box) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the box is drawn
        visit = PointerIsFree() ? Visit::PointerFree : Visit::PointerHeld;
        PressReturn(display, box);
    }
    XCloseDisplay(display);
    return visit;
}

// Pumps the window's events for a while, or until the kind came.
bool PumpFor(platform::EventPump& pump, platform::EventKind kind, int milliseconds) {
    std::vector<platform::Event> events;
    for (int waited = 0; waited < milliseconds; waited += 10) {
        pump.Wait(events, 10);
        for (const platform::Event& event : events)
            if (event.kind == kind)
                return true;
    }
    return false;
}

} // namespace

TEST(MessageBox, LetsThePointerGoWhileItIsUpAndTakesItBackAfter) {
    const char* shared = std::getenv("DISPLAY");
    if (!shared || !*shared)
        GTEST_SKIP() << "no DISPLAY";
    const CPrivateDisplay display;
    if (!display.IsRunning())
        GTEST_SKIP() << "no private display";
    const std::string automatic = std::getenv("KORVA_MSGBOX") ? std::getenv("KORVA_MSGBOX") : "";
    unsetenv("KORVA_MSGBOX");

    std::string error;
    auto window = platform::Window::Create(platform::WindowSettings{}, error);
    ASSERT_TRUE(window) << error;
    platform::EventPump pump;
    platform::SdlInputDevice device;
    pump.SetInputDevice(&device);
    PumpFor(pump, platform::EventKind::FocusGained, 1000);
    device.Acquire();
    PumpFor(pump, platform::EventKind::WakeUp, 300);
    // The game window holds the pointer, as it does in play.
    ASSERT_TRUE(SDL_GetRelativeMouseMode());
    ASSERT_FALSE(PointerIsFree());

    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t visitor = fork();
    if (visitor == 0) {
        const char visit = static_cast<char>(VisitTheBox());
        (void)!write(channel[1], &visit, 1);
        _exit(0);
    }
    close(channel[1]);
    const platform::MessageBoxResult result =
        platform::ShowMessageBox(kCaption, "Click OK to go on.", platform::MessageBoxIcon::Information,
                                 platform::MessageBoxButtons::OkCancel);
    char visit = static_cast<char>(Visit::NoBox);
    (void)!read(channel[0], &visit, 1);
    close(channel[0]);
    waitpid(visitor, nullptr, 0);

    EXPECT_EQ(visit, static_cast<char>(Visit::PointerFree));
    EXPECT_EQ(result.answer, platform::MessageBoxAnswer::Ok);
    // Answered, the box gives the pointer back to the game.
    EXPECT_TRUE(SDL_GetRelativeMouseMode());
    PumpFor(pump, platform::EventKind::WakeUp, 300);
    EXPECT_FALSE(PointerIsFree());

    device.Unacquire();
    pump.SetInputDevice(nullptr);
    if (!automatic.empty())
        setenv("KORVA_MSGBOX", automatic.c_str(), 1);
}
