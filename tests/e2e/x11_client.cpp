/*
 * Asks the X server, over a fresh Xlib connection opened and closed in each call, for the windows
 * with a title, the focused window, one pixel's colour and a close request, and counts a window's
 * frames over a separate xcb connection read by a background thread. The counter's DAMAGE requests
 * are written out by hand: the constructor connects, asks the version and creates a damage object
 * on the window, and only when all of that succeeds starts Watch. Watch counts each report and
 * subtracts the damage so the next frame reports again, until the destructor sets stop_ and joins
 * it.
 */
#include "tests/e2e/x11_client.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// Lets a unique_ptr close the display on every return path of the calls below.
struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// The window's WM_NAME as nitems bytes; empty when it has none or it cannot be read, the
// property's buffer being freed only when one came back.
std::string TitleOf(Display* display, Window window) {
    XTextProperty property{};
    std::string title;
    if (XGetWMName(display, window, &property) && property.value) {
        title.assign(reinterpret_cast<const char*>(property.value), property.nitems);
        XFree(property.value);
    }
    return title;
}

// Walks the tree depth first from the given window, adding each viewable window whose title
// matches exactly, sized from the same attributes; a window that vanished fails its queries and is
// skipped with its children.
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
    // The children array belongs to Xlib and is freed only after every child was visited.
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

// Builds the ClientMessage a window manager's close button sends: type WM_PROTOCOLS, 32-bit data
// whose first long is the WM_DELETE_WINDOW atom; with no event mask it reaches the client that
// created the window.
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
    // Waits until the server has handled the event, before the display is closed on return.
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
    // PointerRoot means focus follows the pointer rather than one window, so it is reported as 0,
    // like None.
    return focus == PointerRoot ? 0 : focus;
}

long ReadX11Pixel(unsigned long window, int x, int y) {
    DisplayPtr display(XOpenDisplay(nullptr));
    if (!display)
        return -1;
    // An unmapped or vanished window, or a point outside it, makes XGetImage raise an X error; the
    // ignoring handler turns that into a null image and -1 instead of ending the process.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XImage* image = XGetImage(display.get(), window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return -1;
    // Keeps the low 24 bits, dropping anything above the three colour bytes.
    const long pixel = static_cast<long>(XGetPixel(image, 0, 0) & 0xffffff);
    XDestroyImage(image);
    return pixel;
}

// ---- Frames, through the DAMAGE extension's requests written out (its
// client library is not among the build's packages; the protocol is small) ----

namespace {

// xcb finds the extension by this name and caches its query reply here, so the struct must outlive
// every request that names it.
xcb_extension_t g_damageExtension = {"DAMAGE", 0};

// The requests' minor codes and the level that reports a window's damage
// once until it is taken away again.
constexpr std::uint8_t kDamageQueryVersion = 0, kDamageCreate = 1, kDamageSubtract = 3;
constexpr std::uint8_t kReportNonEmpty = 3;

// A request's header: the extension's code and the request's (xcb writes
// both) and the length in four-byte units (xcb counts it).
struct SRequestHeader {
    // Both codes and the length stay 0 here; xcb fills them in when it sends.
    std::uint8_t major = 0, minor = 0;
    std::uint16_t length = 0;
};
struct SQueryVersion {
    SRequestHeader header;
    std::uint32_t major = 1, minor = 1;
};
struct SCreate {
    SRequestHeader header;
    std::uint32_t damage = 0, drawable = 0;
    // The pad brings the request to a multiple of four bytes: 4 + 8 + 4 = 16.
    std::uint8_t level = kReportNonEmpty, pad[3] = {};
};
struct SSubtract {
    SRequestHeader header;
    // repair and parts left 0 (None) take away all of the damage.
    std::uint32_t damage = 0, repair = 0, parts = 0;
};

// Sends the request; xcb keeps two vectors before the data for its own use.
template <class Request>
unsigned int Send(xcb_connection_t* connection, std::uint8_t code, Request& request, bool withReply,
                  int flags = 0) {
    iovec parts[3] = {};
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    // One vector of data; the last field marks a request with no reply, so xcb waits for none. The
    // return value is the request's sequence number, used as its cookie.
    xcb_protocol_request_t info{1, &g_damageExtension, code, static_cast<std::uint8_t>(withReply ? 0 : 1)};
    return xcb_send_request(connection, flags, parts + 2, &info);
}

} // namespace

struct CX11FrameCounter::SConnection {
    xcb_connection_t* connection = nullptr;
    std::uint32_t damage = 0;
    // The extension's first event code, the one its damage reports arrive with.
    std::uint8_t notify = 0;
    ~SConnection() {
        if (connection)
            xcb_disconnect(connection);
    }
};

// Each early return leaves watcher_ unstarted, so IsCounting is false and GetCount stays 0.
CX11FrameCounter::CX11FrameCounter(unsigned long window) : connection_(std::make_unique<SConnection>()) {
    SConnection& c = *connection_;
    c.connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c.connection))
        return;
    const xcb_query_extension_reply_t* const extension =
        xcb_get_extension_data(c.connection, &g_damageExtension);
    if (!extension || !extension->present)
        return;
    c.notify = extension->first_event;
    SQueryVersion version;
    xcb_generic_error_t* error = nullptr;
    // The reply is freed unread; only whether an error came back matters.
    std::free(
        xcb_wait_for_reply(c.connection, Send(c.connection, kDamageQueryVersion, version, true), &error));
    if (error) {
        std::free(error);
        return;
    }
    SCreate create;
    create.damage = c.damage = xcb_generate_id(c.connection);
    create.drawable = static_cast<std::uint32_t>(window);
    // Checked, so a refusal such as a bad window id comes back to xcb_request_check instead of as
    // an event on the queue Watch reads.
    const xcb_void_cookie_t created{Send(c.connection, kDamageCreate, create, false, XCB_REQUEST_CHECKED)};
    if (xcb_generic_error_t* const refused = xcb_request_check(c.connection, created)) {
        std::free(refused);
        return;
    }
    // Started last, so Watch only ever sees a connection whose damage object exists.
    watcher_ = std::thread([this] { Watch(); });
}

// stop_ first, then the join, so the connection stays open until Watch has returned.
CX11FrameCounter::~CX11FrameCounter() {
    stop_ = true;
    if (watcher_.joinable())
        watcher_.join();
}

// Each report is counted and the damage taken away, so the next frame
// reports again.
void CX11FrameCounter::Watch() {
    SConnection& c = *connection_;
    SSubtract subtract;
    subtract.damage = c.damage;
    pollfd wait{xcb_get_file_descriptor(c.connection), POLLIN, 0};
    while (!stop_ && !xcb_connection_has_error(c.connection)) {
        // Wakes on incoming data or after 10 ms, so stop_ is looked at at least that often.
        poll(&wait, 1, 10);
        bool shown = false;
        while (xcb_generic_event_t* const event = xcb_poll_for_event(c.connection)) {
            // The top bit marks events sent with SendEvent; several reports drained in one pass
            // count as a single frame.
            shown = shown || (event->response_type & 0x7f) == c.notify;
            std::free(event);
        }
        if (shown) {
            ++count_;
            // Unchecked: an error would arrive as an event and not match notify; the flush sends
            // it at once.
            Send(c.connection, kDamageSubtract, subtract, false);
            xcb_flush(c.connection);
        }
    }
}
