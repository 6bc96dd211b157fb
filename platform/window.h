// The game window on SDL2 with its OpenGL context. Windowed mode opens a
// centred window whose client area has the configured resolution; fullscreen
// covers the desktop at its own resolution, and the graphics device draws
// the scene at the configured resolution into GetSceneViewport(), scaled.
//
// The window owns the video system while it lives (SDL's video subsystem is
// started by Create and stopped by the destructor), so one restart pass of
// the program has one Window. Without a display Create fails and says why;
// the rest of the program then runs headless. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

struct WindowSettings {
    // The scene size; in windowed mode also the client area (lowered to the
    // screen size when larger).
    int width = 800;
    int height = 600;
    bool fullscreen = false;
    std::string title = "Korva";

    // The OpenGL 2.1 compatibility context and the buffers it asks for.
    // 16 colour bits ask for 5-6-5 and accept what is granted.
    bool openGL = true;
    int colorBits = 32;
    int depthBits = 24;
    int stencilBits = 8;

    // SDL falls back to an invisible offscreen video driver when there is no
    // display; that is refused unless allowed here (a game nobody can see or
    // steer is worse than a clear failure).
    bool allowOffscreen = false;
};

struct ViewportRect {
    int x = 0; // from the left edge
    int y = 0; // from the bottom edge, as OpenGL counts
    int width = 0;
    int height = 0;
};

// The largest rectangle of the scene's aspect ratio centred in the drawable
// area (bars left and right or above and below where the ratios differ).
ViewportRect ComputeSceneViewport(int drawableWidth, int drawableHeight, int sceneWidth, int sceneHeight);

struct GLBufferSizes {
    int red = 0, green = 0, blue = 0, alpha = 0;
    int depth = 0, stencil = 0;
    bool doubleBuffered = false;
};

class Window {
public:
    // Opens the window (and its context when asked). On failure returns null
    // and puts the reason in error; nothing is left open.
    static std::unique_ptr<Window> Create(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool IsFullscreen() const { return settings_.fullscreen; }
    int GetSceneWidth() const { return settings_.width; }
    int GetSceneHeight() const { return settings_.height; }
    std::string GetTitle() const;
    void GetClientSize(int& width, int& height) const;
    // The pixel size of the GL drawable (the client size unless the display scales).
    void GetDrawableSize(int& width, int& height) const;
    ViewportRect GetSceneViewport() const;
    // Colour bits per pixel of the desktop's current mode (16 or 32 usually).
    int GetDesktopBitsPerPixel() const;

    bool HasInputFocus() const;
    // Raises the window and asks for the keyboard focus (also without a window manager).
    void RequestFocus();

    // OpenGL: the context is current on the creating thread after Create.
    bool HasGLContext() const { return context_ != nullptr; }
    bool MakeCurrent();
    void SwapBuffers();
    // 0 off, 1 wait for vertical blank; false when the driver refuses.
    bool SetSwapInterval(int interval);
    GLBufferSizes GetGLBufferSizes() const;
    static void* GetGLProcAddress(const char* name);

    // SDL's window id, for tests that drive the window from outside.
    std::uint32_t GetId() const;
    // The name of the video driver in use ("x11", "offscreen", ...).
    static std::string GetVideoDriverName();

private:
    Window(const WindowSettings& settings) : settings_(settings) {}

    WindowSettings settings_;
    void* window_ = nullptr;  // the SDL window
    void* context_ = nullptr; // its GL context
};

} // namespace platform
