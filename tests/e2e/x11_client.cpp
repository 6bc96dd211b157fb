#include "tests/e2e/x11_client.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

std::string TitleOf(Display* display, Window window) {
    XTextProperty property{};
    std::string title;
    if (XGetWMName(display, window, &property) && property.value) {
        title.assign(reinterpret_cast<const char*>(property.value), property.nitems);
        XFree(property.value);
    }
    return title;
}

void Collect(Display* display, Window window, const std::string& title, std::vector<X11WindowInfo>& found) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable &&
        TitleOf(display, window) == title)
        found.push_back({window, attributes.width, attributes.height});
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return;
    for (unsigned int i = 0; i < count; ++i)
        Collect(display, children[i], title, found);
    if (children)
        XFree(children);
}

} // namespace

std::vector<X11WindowInfo> FindX11Windows(const std::string& title) {
    std::vector<X11WindowInfo> found;
    DisplayPtr display(XOpenDisplay(nullptr));
    if (!display)
        return found;
    // A window may go away while it is being looked at.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Collect(display.get(), DefaultRootWindow(display.get()), title, found);
    return found;
}

bool SendCloseRequest(unsigned long window) {
    DisplayPtr display(XOpenDisplay(nullptr));
    if (!display)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(display.get(), window, False, NoEventMask, &event) != 0;
    XSync(display.get(), False);
    return sent;
}

unsigned long GetFocusedX11Window() {
    DisplayPtr display(XOpenDisplay(nullptr));
    if (!display)
        return 0;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display.get(), &focus, &revert);
    return focus == PointerRoot ? 0 : focus;
}

long ReadX11Pixel(unsigned long window, int x, int y) {
    DisplayPtr display(XOpenDisplay(nullptr));
    if (!display)
        return -1;
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XImage* image = XGetImage(display.get(), window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return -1;
    const long pixel = static_cast<long>(XGetPixel(image, 0, 0) & 0xffffff);
    XDestroyImage(image);
    return pixel;
}
