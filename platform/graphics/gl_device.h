// The OpenGL 2.1 (fixed function) graphics device. Internal to platform/:
// the rest of the program sees GraphicsDevice only.
//
// Conversions: matrices are loaded as they are (a row-major matrix for row
// vectors is, read column-major, the same matrix for column vectors); the
// projection gets depth 0..1 mapped to -1..1 and a half-pixel shift (pixel
// centres lie on whole coordinates for the game); viewports are flipped to
// count from the bottom and scaled from scene pixels to the output
// rectangle. Lighting and fog are computed per vertex on the CPU
// (vertex_lighting.h); stage 0 without a texture samples a white texel.
#pragma once

#include "platform/graphics/graphics_device.h"
#include "platform/graphics/vertex_lighting.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace platform::gl_detail {

struct SamplerState {
    TextureFilter filter = TextureFilter::Point;
    MipFilter mip = MipFilter::None;
    int anisotropy = 1;
    TextureAddress address = TextureAddress::Wrap;
    bool operator==(const SamplerState&) const = default;
};

struct TextureRecord {
    std::uint32_t name = 0; // the GL texture object
    std::int64_t bytes = 0;
    int levels = 1;
    SamplerState applied;
    bool appliedOnce = false;
};

class GLGraphicsDevice final : public GraphicsDevice {
public:
    GLGraphicsDevice();
    ~GLGraphicsDevice() override;

    const DeviceCaps& Caps() const override { return caps_; }
    void SetSceneOutput(int sceneWidth, int sceneHeight, int outX, int outY, int outWidth,
                        int outHeight) override;
    void SetViewport(const Viewport& viewport) override;
    void Clear(bool colour, bool depth, bool stencil, Colour clearColour, float z, int stencilValue) override;

    void SetTransform(TransformKind kind, const Matrix4& matrix) override;
    void SetBlend(bool enabled, BlendFactor source, BlendFactor dest) override;
    void SetDepth(bool test, bool write, CompareFunc func) override;
    void SetCull(CullMode mode) override;
    void SetFill(FillMode mode) override;
    void SetStencil(bool enabled, CompareFunc func, int reference, StencilOp pass) override;
    void SetFog(bool enabled, Colour colour, float start, float end) override;
    void SetLighting(bool enabled) override { lighting_ = enabled; }
    void SetAmbient(Colour colour) override { lightingState_.ambient = colour; }
    void SetLight(int index, const PointLight& light) override;
    void EnableLight(int index, bool enabled) override;
    void SetMaterial(const Material& material) override {
        lightingState_.material = material;
        ambientLit_.known = false;
    }
    void SetTextureFactor(Colour factor) override;
    void SetTextureStage(TextureColour colour, TextureAlpha alpha) override;
    void SetTextureFiltering(TextureFilter filter, MipFilter mip, int anisotropy) override;
    void SetTextureAddress(TextureAddress address) override;
    void SetDither(bool enabled) override;

    TextureId CreateTexture(const TextureImage& image) override;
    void ReleaseTexture(TextureId texture) override;
    void ProcessPendingReleases() override;
    void SetTexture(TextureId texture) override;
    std::int64_t UploadedTextureBytes() const override { return uploadedBytes_; }
    void SetTextureBudget(std::int64_t bytes) override { budget_ = bytes; }
    std::int64_t AvailableTextureMemory() const override;

    void Draw(PrimitiveType type, const TexturedVertex* vertices, int count) override;
    void Draw(PrimitiveType type, const ColouredVertex* vertices, int count) override;

    void SetGammaRamp(const std::uint16_t (&red)[256], const std::uint16_t (&green)[256],
                      const std::uint16_t (&blue)[256]) override;

    void KeepFrame() override;
    bool ReadKeptFrame(Image& out) override;
    bool ReadBackBuffer(Image& out) override;

private:
    void ApplyViewport();
    void ApplyProjection();
    void ApplyModelView();
    void ApplySampler();
    void DeleteTexture(TextureId texture);
    // Fills the per-vertex colour and fog arrays for the current states.
    void PrepareVertices(const float* positions, std::size_t stride, int vertexCount);
    // The vertex arrays of the next draw, enabled and pointed as asked.
    void UseArrays(const float* positions, const float* texCoords, std::size_t stride, const float* colours,
                   const float* fogCoords);

    DeviceCaps caps_;
    std::thread::id mainThread_;

    int sceneWidth_ = 0, sceneHeight_ = 0;
    int outX_ = 0, outY_ = 0, outWidth_ = 0, outHeight_ = 0;
    Viewport viewport_;
    int viewportWidth_ = 0, viewportHeight_ = 0; // in drawable pixels

    Matrix4 world_, view_, projection_;
    bool depthWrite_ = true;
    bool lighting_ = false;
    bool fog_ = false;
    float fogStart_ = 0, fogEnd_ = 1;
    LightingState lightingState_;
    int enabledLights_ = 0; // of lightingState_.enabled
    // The colour of unlit vertices for the last ambient light and the material.
    struct AmbientLit {
        bool known = false;
        Colour ambient = 0;
        float colour[4] = {};
    };
    AmbientLit ambientLit_;

    SamplerState sampler_;
    TextureId bound_ = 0;
    std::uint32_t whiteTexture_ = 0;
    TextureId nextId_ = 1;
    std::unordered_map<TextureId, TextureRecord> textures_;
    std::atomic<std::int64_t> uploadedBytes_{0};
    std::atomic<std::int64_t> budget_{std::int64_t{256} << 20};
    std::mutex pendingLock_;
    std::vector<TextureId> pendingReleases_;

    std::uint32_t keptFrame_ = 0; // texture holding the last kept frame
    int keptWidth_ = 0, keptHeight_ = 0;

    // Scratch arrays of the CPU vertex pass.
    std::vector<float> colours_;
    std::vector<float> fogCoords_;

    // What OpenGL was last given, so that a state set again as it stands
    // costs nothing (a draw after a changed state makes the driver check
    // its whole pipeline again). Settled by the constructor's first calls.
    struct AppliedStates {
        bool blend = false;
        BlendFactor source = BlendFactor::One, dest = BlendFactor::Zero;
        bool depthTest = false;
        CompareFunc depthFunc = CompareFunc::Always;
        CullMode cull = CullMode::None;
        FillMode fill = FillMode::Solid;
        Colour textureFactor = 0;
        bool fog = false;
        Colour fogColour = 0;
        bool textureBound = false;
        // Client arrays and where they point.
        bool texCoordArray = false, colourArray = false, fogArray = false;
        const void* positions = nullptr;
        const void* texCoords = nullptr;
        const void* colours = nullptr;
        const void* fogCoords = nullptr;
        std::size_t stride = 0;
        float colour[4] = {-1, -1, -1, -1}; // the current colour without a colour array
        bool alphaInterpolated = false;     // the stage's alpha by the factor, else modulated
    };
    AppliedStates applied_;
    bool statesKnown_ = false;
    TextureAlpha stageAlpha_ = TextureAlpha::Modulate;
};

} // namespace platform::gl_detail
