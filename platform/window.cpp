/*
 * Wraps one SDL window and its optional OpenGL context behind untyped pointers, so callers never
 * see SDL types. Create starts the video subsystem, refuses offscreen drivers unless allowed, and
 * sizes and centres the window. It sets GL attributes before the window exists and only then makes
 * the context; the destructor undoes these steps in reverse. GetSceneViewport feeds the drawable
 * size and the configured scene size to the pure ComputeSceneViewport. Without a context the GL
 * calls return false or zeros, or do nothing.
 */
#include "platform/window.h"

#include "platform/cursor.h"

#include <SDL.h>

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

SDL_Window* AsSdl(void* window) { return static_cast<SDL_Window*>(window); }

// Resets every GL attribute first so values from an earlier window cannot carry over; 16 or fewer
// colour bits ask for 5-6-5, anything more for 8-8-8, and alpha is never requested.
void SetGLAttributes(const WindowSettings& settings) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const bool sixteen = settings.colorBits <= 16;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, sixteen ? 5 : 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, sixteen ? 6 : 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, sixteen ? 5 : 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, settings.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, settings.stencilBits);
}

// True only for SDL's headless drivers; a null name, as before video starts, counts as not
// offscreen.
bool IsOffscreenDriver(const char* name) {
    return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

} // namespace

ViewportRect ComputeSceneViewport(int drawableWidth, int drawableHeight, int sceneWidth, int sceneHeight) {
    // Zero or negative sizes give the whole drawable, with negative drawable sides clamped to 0,
    // so the caller never gets a negative viewport.
    if (drawableWidth <= 0 || drawableHeight <= 0 || sceneWidth <= 0 || sceneHeight <= 0)
        return {0, 0, std::max(drawableWidth, 0), std::max(drawableHeight, 0)};
    // Compare the ratios by cross products to stay exact in integers.
    const long long wide = static_cast<long long>(drawableWidth) * sceneHeight;
    const long long tall = static_cast<long long>(drawableHeight) * sceneWidth;
    ViewportRect rect;
    // Example: drawable 1920x1080 and scene 800x600 give wide 1152000 and tall 864000, so height
    // 1080, width 864000 / 600 = 1440, x = 240 and y = 0.
    if (wide > tall) { // bars left and right
        rect.height = drawableHeight;
        rect.width = static_cast<int>(tall / sceneHeight);
    } else { // bars above and below, or none
        rect.width = drawableWidth;
        rect.height = static_cast<int>(wide / sceneWidth);
    }
    rect.x = (drawableWidth - rect.width) / 2;
    rect.y = (drawableHeight - rect.height) / 2;
    return rect;
}

namespace {

// The GL driver's libraries come with the first context and would go again
// when the video system stops. They stay loaded for the rest of the process
// instead: nothing is gained by unloading them, and a leak checker at exit
// can then still name the library an allocation came from.
void KeepLoadedLibraries() {
    // The walk happens at most once per process, even when later restart passes create new windows
    // and contexts.
    static bool kept = false;
    if (kept)
        return;
    kept = true;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] != '\0')
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

} // namespace

std::unique_ptr<Window> Window::Create(const WindowSettings& settings, std::string& error) {
    error.clear();
    // Rejected before SDL is started, so this failure leaves nothing to stop.
    if (settings.width <= 0 || settings.height <= 0) {
        error = "Invalid window size.";
        return nullptr;
    }
    // SDL counts subsystem starts; the destructor's SDL_QuitSubSystem balances this one.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("Cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window(settings));
    // From here the destructor stops the video system again on failure.

    if (!settings.allowOffscreen && IsOffscreenDriver(SDL_GetCurrentVideoDriver())) {
        error = "No display is available.";
        return nullptr;
    }

    SDL_Rect screen{0, 0, settings.width, settings.height};
    // Without display bounds, the screen is taken as exactly the requested size at the origin, so
    // the window is neither shrunk nor offset.
    if (SDL_GetDisplayBounds(0, &screen) != 0)
        screen = {0, 0, settings.width, settings.height};

    Uint32 flags = SDL_WINDOW_SHOWN;
    if (settings.openGL) {
        // GL attributes must be set before SDL_CreateWindow, because SDL chooses the pixel format
        // when an OpenGL window is made.
        SetGLAttributes(settings);
        flags |= SDL_WINDOW_OPENGL;
    }
    int x, y, width, height;
    if (settings.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        x = screen.x;
        y = screen.y;
        width = screen.w;
        height = screen.h;
    } else {
        // Example: 1024x768 on a 1280x720 screen gives a 1024x720 window at screen.x + 128,
        // screen.y + 0.
        width = std::min(settings.width, screen.w);
        height = std::min(settings.height, screen.h);
        x = screen.x + std::max(0, (screen.w - width) / 2);
        y = screen.y + std::max(0, (screen.h - height) / 2);
    }

    window->window_ = SDL_CreateWindow(settings.title.c_str(), x, y, width, height, flags);
    if (!window->window_) {
        error = std::string("Cannot create the window: ") + SDL_GetError();
        return nullptr;
    }
    if (settings.openGL) {
        window->context_ = SDL_GL_CreateContext(AsSdl(window->window_));
        if (!window->context_) {
            error = std::string("Cannot create the OpenGL context: ") + SDL_GetError();
            return nullptr;
        }
        // Called only after the first context exists, because that is when the GL driver's
        // libraries have been loaded.
        KeepLoadedLibraries();
    }
    ApplyCursorState();
    window->RequestFocus();
    return window;
}

Window::~Window() {
    if (context_) {
        // The context is released from the thread before deletion, so nothing stays current on a
        // deleted context.
        SDL_GL_MakeCurrent(AsSdl(window_), nullptr);
        SDL_GL_DeleteContext(context_);
    }
    if (window_)
        SDL_DestroyWindow(AsSdl(window_));
    // Runs for every Window that was built, including those whose creation failed after the video
    // system started.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string Window::GetTitle() const { return SDL_GetWindowTitle(AsSdl(window_)); }

void Window::GetClientSize(int& width, int& height) const {
    SDL_GetWindowSize(AsSdl(window_), &width, &height);
}

void Window::GetDrawableSize(int& width, int& height) const {
    // Without a context there is no GL drawable, so the client size stands in.
    if (context_)
        SDL_GL_GetDrawableSize(AsSdl(window_), &width, &height);
    else
        GetClientSize(width, height);
}

ViewportRect Window::GetSceneViewport() const {
    int width = 0, height = 0;
    GetDrawableSize(width, height);
    return ComputeSceneViewport(width, height, settings_.width, settings_.height);
}

int Window::GetDesktopBitsPerPixel() const {
    SDL_DisplayMode mode;
    // A failed index of -1 is taken as display 0; a failed mode query gives 32, 24-bit modes also
    // report 32, and 15-bit modes report 16.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(AsSdl(window_)));
    if (SDL_GetDesktopDisplayMode(display, &mode) != 0)
        return 32;
    const int bits = static_cast<int>(SDL_BITSPERPIXEL(mode.format));
    return bits <= 16 ? 16 : 32;
}

bool Window::HasInputFocus() const {
    return (SDL_GetWindowFlags(AsSdl(window_)) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void Window::RequestFocus() {
    SDL_RaiseWindow(AsSdl(window_));
    // Without a window manager nobody hands the focus over; ask the server.
    SDL_SetWindowInputFocus(AsSdl(window_));
}

bool Window::MakeCurrent() { return context_ && SDL_GL_MakeCurrent(AsSdl(window_), context_) == 0; }

void Window::SwapBuffers() {
    if (context_)
        SDL_GL_SwapWindow(AsSdl(window_));
}

bool Window::SetSwapInterval(int interval) { return context_ && SDL_GL_SetSwapInterval(interval) == 0; }

GLBufferSizes Window::GetGLBufferSizes() const {
    GLBufferSizes sizes;
    if (!context_)
        return sizes;
    int doubleBuffer = 0;
    SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &sizes.red);
    SDL_GL_GetAttribute(SDL_GL_GREEN_SIZE, &sizes.green);
    SDL_GL_GetAttribute(SDL_GL_BLUE_SIZE, &sizes.blue);
    SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &sizes.alpha);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &sizes.depth);
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &sizes.stencil);
    SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &doubleBuffer);
    sizes.doubleBuffered = doubleBuffer != 0;
    return sizes;
}

void* Window::GetGLProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

std::uint32_t Window::GetId() const { return SDL_GetWindowID(AsSdl(window_)); }

std::string Window::GetVideoDriverName() {
    // SDL returns null before the video system is started, and that is given here as an empty
    // string.
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

} // namespace platform
