// A graphics device with no card behind it, for headless runs and tests:
// it keeps the states it is given, accounts for textures like the real
// device, and records every draw with the states it was made with.
#pragma once

#include "platform/graphics/graphics_device.h"

#include <mutex>
#include <unordered_map>

namespace platform {

// Setters write into state_, a DrawRecord used as the current settings, or into the light,
// transform and viewport arrays. Calls for state that DrawRecord does not hold are accepted and
// dropped, so those settings cannot be checked afterwards.
class NullGraphicsDevice final : public GraphicsDevice {
public:
    // Defaults describe an unblended, unlit, fogless state. Source One with destination Zero means
    // a drawn pixel replaces what is already there.
    struct DrawRecord {
        PrimitiveType type = PrimitiveType::TriangleList;
        int count = 0;
        bool coloured = false; // drawn from coloured vertices
        TextureId texture = 0;
        Matrix4 world;
        Viewport viewport;
        bool blend = false;
        BlendFactor source = BlendFactor::One, dest = BlendFactor::Zero;
        bool lighting = false;
        bool fog = false;
        Colour ambient = 0;
        Colour textureFactor = 0xffffffff;
        // A count of enabled lights, not an index.
        int lightsEnabled = 0;
    };

    NullGraphicsDevice() = default;
    // The default constructor leaves caps_ default-constructed.
    explicit NullGraphicsDevice(const DeviceCaps& caps) : caps_(caps) {}

    const DeviceCaps& Caps() const override { return caps_; }
    // Accepted and ignored, because there is no output surface to size.
    void SetSceneOutput(int, int, int, int, int, int) override {}
    // Kept in viewport_, apart from state_.
    void SetViewport(const Viewport& viewport) override { viewport_ = viewport; }
    // Only the number of calls is kept; the colour, depth and stencil values are dropped.
    void Clear(bool, bool, bool, Colour, float, int) override { ++clears; }
    void SetTransform(TransformKind kind, const Matrix4& matrix) override;
    void SetBlend(bool enabled, BlendFactor source, BlendFactor dest) override;
    void SetDepth(bool, bool, CompareFunc) override {}
    void SetCull(CullMode) override {}
    void SetFill(FillMode) override {}
    void SetStencil(bool, CompareFunc, int, StencilOp) override {}
    // Only the on/off flag is kept; the fog colour and the start and end distances are dropped.
    void SetFog(bool enabled, Colour, float, float) override { state_.fog = enabled; }
    void SetLighting(bool enabled) override { state_.lighting = enabled; }
    void SetAmbient(Colour colour) override { state_.ambient = colour; }
    void SetLight(int index, const PointLight& light) override;
    void EnableLight(int index, bool enabled) override;
    void SetMaterial(const Material&) override {}
    void SetTextureFactor(Colour factor) override { state_.textureFactor = factor; }
    void SetTextureStage(TextureColour, TextureAlpha) override {}
    void SetTextureFiltering(TextureFilter, MipFilter, int) override {}
    void SetTextureAddress(TextureAddress) override {}
    void SetDither(bool) override {}

    TextureId CreateTexture(const TextureImage& image) override;
    void ReleaseTexture(TextureId texture) override;
    // Does nothing here.
    void ProcessPendingReleases() override {}
    void SetTexture(TextureId texture) override { state_.texture = texture; }
    std::int64_t UploadedTextureBytes() const override;
    // Only stored; AvailableTextureMemory is defined outside this header.
    void SetTextureBudget(std::int64_t bytes) override { budget_ = bytes; }
    std::int64_t AvailableTextureMemory() const override;

    void Draw(PrimitiveType type, const TexturedVertex* vertices, int count) override;
    void Draw(PrimitiveType type, const ColouredVertex* vertices, int count) override;

    void SetGammaRamp(const std::uint16_t (&)[256], const std::uint16_t (&)[256],
                      const std::uint16_t (&)[256]) override {
        ++gammaRamps;
    }
    void KeepFrame() override {}
    // No frame is ever kept or read back, so both reads report failure.
    bool ReadKeptFrame(Image&) override { return false; }
    bool ReadBackBuffer(Image&) override { return false; }

    // The light last set at an index, and whether it is enabled.
    const PointLight& Light(int index) const { return lights_[index]; }
    // The index must be 0 to 7, matching the eight-entry arrays; it is not checked.
    bool LightEnabled(int index) const { return enabled_[index]; }
    // The enum value indexes a three-entry array, so every TransformKind must convert to 0, 1 or
    // 2.
    const Matrix4& Transform(TransformKind kind) const { return transforms_[static_cast<int>(kind)]; }

    // Public so tests can inspect the draws and counters and reset them between cases.
    std::vector<DrawRecord> draws;
    int clears = 0;
    int gammaRamps = 0;

private:
    DeviceCaps caps_;
    Viewport viewport_;
    DrawRecord state_;
    Matrix4 transforms_[3];
    PointLight lights_[8];
    // Zero-initialised, so every light starts disabled.
    bool enabled_[8] = {};
    // Mutable so that const members can lock it.
    mutable std::mutex lock_;
    std::unordered_map<TextureId, std::int64_t> textures_;
    // Counting starts at 1, so 0, which is DrawRecord's default texture, is never the first id
    // handed out.
    TextureId nextId_ = 1;
    std::int64_t uploaded_ = 0;
    // 256 << 20 is 268,435,456 bytes, that is 256 MiB.
    std::int64_t budget_ = std::int64_t{256} << 20;
};

} // namespace platform
