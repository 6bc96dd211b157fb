// The graphics side of one pass of the restart loop: the graphics device
// on the window's OpenGL context, made at start-up with the display-mode
// fallbacks, its render states set on every activation, the texture device
// installed on the texture cache while it lives, and the frame services
// (frame start and end, present, screenshots). It also serves the engine's
// message boxes (CScreenHooks): the system cursor and the present rounds
// around a box. Main thread only.
//
// Split by subject: graphics_system.cpp (start-up, resume, suspend,
// shutdown, gamma), graphics_frame.cpp (frames, presents, boxes),
// graphics_screenshot.cpp (screenshots).
#pragma once

#include "platform/graphics/graphics_device.h"
#include "runtime/graphics/graphics_texture_device.h"
#include "runtime/screen_hooks.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class CEngine;
namespace platform {
class Window;
}

// Bytes of textures the card is asked to hold at once (there is no query
// for free video memory; uploads are counted against this).
constexpr std::int64_t kTextureBudgetBytes = std::int64_t{256} << 20;

// One channel of the gamma ramp for the gamma setting g (0 to 10, 5 leaves
// colours as they are): entry i, t = i / 256, is
// 2·t·(1 − t)·(g / 10 · 65536) + t²·65536, cut to 16 bits.
std::array<std::uint16_t, 256> ComputeGammaRamp(int gamma);

// The text of the box shown when the device cannot be made in a display
// mode other than the default: "Error initializing " + the resolution name
// + the mode + " display mode." (what is logged) and the advice after it.
std::string ComposeDisplayModeError(int resolution, int displayMode);
std::string ComposeDisplayModeAdvice();

class CGraphicsSystem : public CScreenHooks {
public:
    using DeviceFactory = std::function<std::unique_ptr<platform::GraphicsDevice>()>;

    // The window may be null (headless): then only a factory given with
    // SetDeviceFactory makes a device.
    CGraphicsSystem(CEngine& engine, platform::Window* window);
    ~CGraphicsSystem() override;
    CGraphicsSystem(const CGraphicsSystem&) = delete;
    CGraphicsSystem& operator=(const CGraphicsSystem&) = delete;

    // Replaces the device made on the window's context (headless runs, tests).
    void SetDeviceFactory(DeviceFactory factory) { factory_ = std::move(factory); }

    // Start-up: the device (with the failure boxes and the fallback to the
    // default display mode), the screen size, the checks of the texture
    // mode against the card, the texture device on the cache. False when
    // the start-up ends here.
    bool Start();
    // Activation: render states, texture addressing, blending, filters
    // (the filter setting lowered to what the card can do), gamma,
    // material and stencil operations.
    void Resume();
    // Loss of activation: the video copies of all textures are given back.
    void Suspend();
    // The texture device leaves the cache, then the device goes.
    void Shutdown();

    // Stores the gamma setting and sets the ramp.
    void ApplyGamma(int gamma);

    // First step of a frame: the whole scene viewport cleared to opaque black.
    void BeginFrame();
    // Last step of a frame: the listener, then (unless the engine quits)
    // the pending movie is started without a present, or the video copies
    // of textures not drawn in this frame are given back and the frame is
    // presented. Textures the streaming thread could not find are then
    // loaded (and prompted for) here.
    void EndFrame();
    // Presents outside the main loop (loading screens).
    void PresentFrame();

    // Writes the last presented frame as a 24-bit TGA file. An empty path
    // takes "save/screenshots/screenshot%d.tga" with the first number whose
    // file does not exist. The path written, or nothing when the file could
    // not be written or there is no device.
    std::optional<std::string> SaveScreenshot(std::string_view path = {});

    platform::GraphicsDevice* GetDevice() const { return device_.get(); }
    CGraphicsTextureDevice* GetTextureDevice() const { return textures_.get(); }
    // Presents since start-up, modulo the flip chain's length.
    int GetBackBufferIndex() const { return backBufferIndex_; }

    // CScreenHooks
    void ShowSystemCursor(bool show) override;
    void PresentBeforeBox() override;
    void PresentAfterBox() override;

private:
    std::unique_ptr<platform::GraphicsDevice> CreateDevice();
    void ReportDeviceFailure();
    void CheckTextureMode();
    void ApplyTextureFilter();
    void UpdateSceneOutput();
    void Present();

    CEngine& engine_;
    platform::Window* const window_;
    DeviceFactory factory_;
    std::unique_ptr<platform::GraphicsDevice> device_;
    std::unique_ptr<CGraphicsTextureDevice> textures_;
    int backBufferIndex_ = 0;
    int presentsBeforeBox_ = 0;
};

// The graphics side of the running pass; null while there is none.
extern CGraphicsSystem* g_graphics;
