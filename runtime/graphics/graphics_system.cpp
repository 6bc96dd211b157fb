// Start-up, activation, suspension and shutdown of the graphics device, and
// the gamma ramp.
#include "runtime/graphics/graphics_system.h"

#include "core/resources/texture_cache.h"
#include "core/services.h"
#include "core/variables/variable.h"
#include "platform/window.h"
#include "runtime/engine.h"
#include "runtime/graphics/resolutions.h"

#include <algorithm>

// Set at the end of a Start that succeeds and cleared by Shutdown, but only while it still points
// at this object.
CGraphicsSystem* g_graphics = nullptr;

namespace {

// With kDefaultDisplayMode, the pair ReportDeviceFailure compares against and falls back to.
constexpr int kDefaultResolution = 1;  // 800x600
constexpr int kDefaultDisplayMode = 1; // 16-bit fullscreen

// An empty string when the engine has no variable of that name.
std::string EngineText(CEngine& engine, std::string_view name) {
    const CVariable* const variable = engine.FindVariable(name);
    return variable ? variable->GetString() : "";
}

// Asks for a new pass of the restart loop without touching the saved-game
// flag: the pass that fails here has not made a game object yet, and the
// next one should resume the running game exactly when this one would have.
void RestartPassKeepingGame(CEngine& engine) {
    // The value is read before Restart and written back after it, so whatever Restart does to the
    // flag does not last; with no such variable nothing is restored.
    CVariable* const keep = engine.GetVariable("noerase_currentgame");
    const std::string before = keep ? keep->GetString() : "";
    engine.Restart();
    if (keep)
        keep->SetString(before);
}

} // namespace

// k is the middle point of a quadratic curve from 0 to 65536. At gamma 5, k is 32768 and entry i
// comes out exactly 256·i (i = 128 gives 32768). At gamma 10, entry 255 is 65536·(1 − (1/256)²) =
// 65535. For any gamma from 0 to 10 every value stays below 65536, so the mask changes nothing in
// that range.
std::array<std::uint16_t, 256> ComputeGammaRamp(int gamma) {
    std::array<std::uint16_t, 256> ramp{};
    const double k = gamma / 10.0 * 65536.0;
    for (int i = 0; i < 256; ++i) {
        const double t = i / 256.0;
        const double value = 2.0 * t * (1.0 - t) * k + t * t * 65536.0;
        // The cast to an unsigned integer drops the fraction, rounding toward zero.
        ramp[i] = static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xffff);
    }
    return ramp;
}

// Mode 0 is windowed, 1 is 16-bit fullscreen, and any other value reads as 32-bit fullscreen. So
// (r, 2) gives "Error initializing " + the name of r + " 32-bit fullscreen display mode."
std::string ComposeDisplayModeError(int resolution, int displayMode) {
    const char* mode = displayMode == 0   ? " windowed"
                       : displayMode == 1 ? " 16-bit fullscreen"
                                          : " 32-bit fullscreen";
    return std::string("Error initializing ") + GetResolutionName(resolution) + mode + " display mode.";
}

// It begins with two line breaks so that it follows the error text as its own paragraph in the
// box.
std::string ComposeDisplayModeAdvice() {
    return std::string(
               "\n\nYour video card does not support the requested mode.  If this is incorrect, you may "
               "need to update your video card driver or reinstall DirectX 8.1.\n\nClick OK to switch "
               "back to the default ") +
           GetResolutionName(kDefaultResolution) + " 16-bit fullscreen display mode.";
}

// No device is made here; Start makes it.
CGraphicsSystem::CGraphicsSystem(CEngine& engine, platform::Window* window)
    : engine_(engine), window_(window) {}

// Shutdown also clears g_graphics and takes the texture device off the cache, so neither outlives
// this object.
CGraphicsSystem::~CGraphicsSystem() { Shutdown(); }

// Null when there is no window, the window has no OpenGL context, or the context cannot be made
// current. The device is made on the current context, and a null result sends Start to
// ReportDeviceFailure.
std::unique_ptr<platform::GraphicsDevice> CGraphicsSystem::CreateDevice() {
    if (!window_ || !window_->HasGLContext() || !window_->MakeCurrent())
        return nullptr;
    return platform::CreateGLGraphicsDevice();
}

// In the default mode there is no further fallback: only the generic box is shown, and a new pass
// follows unless the engine is quitting. In any other mode the error is logged and shown. The
// display settings are then reset to the default resolution and mode, keeping the texture settings
// and the display method, and the next pass starts. If the default mode fails there too, the first
// branch applies.
void CGraphicsSystem::ReportDeviceFailure() {
    const int resolution = engine_.GetSettings().GetDisplayResolution();
    const int mode = engine_.GetSettings().GetDisplayMode();
    if (resolution == kDefaultResolution && mode == kDefaultDisplayMode) {
        LogPrintf("Error initializing video card.\n");
        engine_.AskOkCancel(EngineText(engine_, "msg_errorvid"));
        if (!engine_.IsQuitting())
            RestartPassKeepingGame(engine_);
        return;
    }
    const std::string text = ComposeDisplayModeError(resolution, mode);
    LogPrintf("%s\n", text.c_str());
    engine_.AskOkCancel(text + ComposeDisplayModeAdvice());
    if (engine_.IsQuitting())
        return;
    engine_.GetSettings().SetDisplaySettings(
        kDefaultResolution, kDefaultDisplayMode, engine_.GetSettings().GetTextureMode(),
        engine_.GetSettings().GetTextureQuality(), engine_.GetSettings().GetTextureFilter(),
        engine_.GetSettings().GetDisplayMethod());
    RestartPassKeepingGame(engine_);
}

// Mode 0 needs DXT1 together with DXT3 or DXT5, and mode 2 needs RGBA8. Otherwise the mode falls
// to 1, which is never checked. The settings are written only when the mode changed. Needs
// device_, so Start calls it after the device exists.
void CGraphicsSystem::CheckTextureMode() {
    int mode = engine_.GetSettings().GetTextureMode();
    if (mode == 0 && !(device_->SupportsTextureFormat(platform::PixelFormat::DXT1) &&
                       (device_->SupportsTextureFormat(platform::PixelFormat::DXT3) ||
                        device_->SupportsTextureFormat(platform::PixelFormat::DXT5))))
        mode = 1;
    if (mode == 2 && !device_->SupportsTextureFormat(platform::PixelFormat::RGBA8))
        mode = 1;
    if (mode != engine_.GetSettings().GetTextureMode())
        engine_.GetSettings().SetDisplaySettings(
            engine_.GetSettings().GetDisplayResolution(), engine_.GetSettings().GetDisplayMode(), mode,
            engine_.GetSettings().GetTextureQuality(), engine_.GetSettings().GetTextureFilter(),
            engine_.GetSettings().GetDisplayMethod());
}

// The scene is drawn at the settings' screen size and mapped into the window's scene viewport.
// Without a window it is mapped one to one.
void CGraphicsSystem::UpdateSceneOutput() {
    const int width = engine_.GetSettings().GetScreenWidth();
    const int height = engine_.GetSettings().GetScreenHeight();
    if (window_) {
        const platform::ViewportRect out = window_->GetSceneViewport();
        device_->SetSceneOutput(width, height, out.x, out.y, out.width, out.height);
    } else {
        device_->SetSceneOutput(width, height, 0, 0, width, height);
    }
}

// Shutdown comes first so that a repeated Start releases the old device before making a new one.
// The screen size is stored before UpdateSceneOutput reads it. CheckTextureMode runs before
// STextureSettings is built, so the texture device gets the corrected mode. g_graphics is set only
// on success.
bool CGraphicsSystem::Start() {
    Shutdown();
    device_ = factory_ ? factory_() : CreateDevice();
    if (!device_) {
        ReportDeviceFailure();
        return false;
    }

    // Stencil reflections need a stencil buffer, which a 5-6-5 back buffer
    // may come without.
    if (engine_.GetSettings().GetShadowReflect() == 2) {
        bool noStencil = device_->Caps().stencilBits == 0;
        if (window_ && window_->HasGLContext()) {
            const platform::GLBufferSizes sizes = window_->GetGLBufferSizes();
            noStencil = noStencil || (sizes.red == 5 && sizes.green == 6 && sizes.blue == 5);
        }
        if (noStencil) {
            engine_.AskOkCancel(EngineText(engine_, "msg_no3Dshadow"));
            // The lowered setting is stored, so later passes start with shadow reflection 1.
            engine_.GetSettings().SetShadowReflect(1);
        }
    }

    // An out-of-range setting uses the nearest table entry (−1 uses entry 0); the setting itself
    // is not rewritten.
    const int resolution = std::clamp(engine_.GetSettings().GetDisplayResolution(), 0, kResolutionCount - 1);
    engine_.GetSettings().SetScreenSize(g_resolutionWidths[resolution], g_resolutionHeights[resolution]);
    UpdateSceneOutput();
    device_->SetTextureBudget(kTextureBudgetBytes);
    CheckTextureMode();
    // Fixed-function OpenGL blends with every factor the game uses, so the
    // card's blending needs no check here.
    if (IsVerbose())
        LogPrintf("Direct 3D Activated. Maximum Active Lights: %d \n", device_->Caps().maxLights);

    if (g_textureCache) {
        const STextureSettings settings{engine_.GetSettings().GetTextureMode(),
                                        engine_.GetSettings().GetTextureQuality(),
                                        engine_.GetSettings().GetTextureFilter()};
        // Made only while a texture cache exists. Shutdown takes it off the cache before it is
        // destroyed.
        textures_ = std::make_unique<CGraphicsTextureDevice>(*device_, *g_textureCache, settings);
        g_textureCache->SetDevice(textures_.get());
    }
    g_graphics = this;
    return true;
}

// The setting is clamped to 0–3, and 3 drops to 2 without anisotropy. Any change, including the
// clamp (a setting of 7 becomes 3 or 2), is stored. Filters 0 and 1 use no mip filtering, matching
// ChooseMipLevels, which gives a single level below filter 2.
void CGraphicsSystem::ApplyTextureFilter() {
    const platform::DeviceCaps& caps = device_->Caps();
    int filter = std::clamp(engine_.GetSettings().GetTextureFilter(), 0, 3);
    if (filter == 3 && !caps.anisotropic)
        filter = 2; // point, linear and mip filtering every OpenGL card has
    if (filter != engine_.GetSettings().GetTextureFilter())
        engine_.GetSettings().SetDisplaySettings(
            engine_.GetSettings().GetDisplayResolution(), engine_.GetSettings().GetDisplayMode(),
            engine_.GetSettings().GetTextureMode(), engine_.GetSettings().GetTextureQuality(), filter,
            engine_.GetSettings().GetDisplayMethod());
    switch (filter) {
    case 3:
        device_->SetTextureFiltering(platform::TextureFilter::Anisotropic, platform::MipFilter::Linear,
                                     caps.maxAnisotropy);
        break;
    case 2:
        device_->SetTextureFiltering(platform::TextureFilter::Linear, platform::MipFilter::Linear, 1);
        break;
    case 1:
        device_->SetTextureFiltering(platform::TextureFilter::Linear, platform::MipFilter::None, 1);
        break;
    default:
        device_->SetTextureFiltering(platform::TextureFilter::Point, platform::MipFilter::None, 1);
        break;
    }
}

// The back buffer index restarts at 0, so PresentBeforeBox counts its rounds from this activation.
// ApplyGamma stores the setting again and rebuilds the ramp.
void CGraphicsSystem::Resume() {
    if (!device_)
        return;
    // An OpenGL context is never lost, so there is nothing to wait for or reset.
    if (window_)
        window_->MakeCurrent();
    backBufferIndex_ = 0;
    UpdateSceneOutput();
    // The alpha stage uses the blend factor where the card offers it, and modulates otherwise.
    device_->SetTextureStage(platform::TextureColour::Modulate, device_->Caps().blendFactorAlpha
                                                                    ? platform::TextureAlpha::BlendFactor
                                                                    : platform::TextureAlpha::Modulate);
    device_->SetTextureAddress(platform::TextureAddress::Clamp);
    device_->SetBlend(true, platform::BlendFactor::One, platform::BlendFactor::Zero);
    device_->SetDither(true);
    ApplyTextureFilter();
    ApplyGamma(engine_.GetSettings().GetGamma());
    device_->SetMaterial(platform::Material{});
    // Entity drawing enables the stencil test with these operations.
    device_->SetStencil(false, platform::CompareFunc::NotEqual, 0, platform::StencilOp::Replace);
}

// Processing the pending releases frees the released textures now rather than at the next present.
void CGraphicsSystem::Suspend() {
    if (g_textureCache)
        g_textureCache->UnloadAll();
    if (device_)
        device_->ProcessPendingReleases();
}

// Every step checks what it acts on, so with no device or texture device the call does nothing
// more. The texture device leaves the cache and is destroyed before the device it was built on.
// The context is made current so that the releases go to the right context.
void CGraphicsSystem::Shutdown() {
    if (g_graphics == this)
        g_graphics = nullptr;
    if (textures_ && g_textureCache) {
        // Under the streaming lock no streaming step is half done, and the
        // next one finds no device.
        std::lock_guard lock(GetStreamingLock());
        g_textureCache->UnloadAll();
        // Another texture device may have been installed on the cache since; that one is left in
        // place.
        if (g_textureCache->GetDevice() == textures_.get())
            g_textureCache->SetDevice(nullptr);
    }
    textures_.reset();
    if (device_) {
        if (window_)
            window_->MakeCurrent();
        device_->ProcessPendingReleases();
    }
    device_.reset();
}

// The setting is stored even without a device. The ramp is computed from the value read back from
// the settings, not from the argument, and the same ramp is used for all three channels.
void CGraphicsSystem::ApplyGamma(int gamma) {
    engine_.GetSettings().SetGamma(gamma);
    if (!device_)
        return;
    const std::array<std::uint16_t, 256> ramp = ComputeGammaRamp(engine_.GetSettings().GetGamma());
    std::uint16_t channel[256];
    std::copy(ramp.begin(), ramp.end(), channel);
    device_->SetGammaRamp(channel, channel, channel);
}
