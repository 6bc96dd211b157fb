// The graphics device: what the game's drawing code asks of the video card,
// in the game's own conventions (row-vector matrices, depth 0 to 1,
// viewports counted from the top left, colours as 0xAARRGGBB). The OpenGL
// device converts; the null device only records, for headless runs.
//
// Everything is called on the main thread, except ReleaseTexture, which
// any thread may call (the release then waits for the main thread's next
// ProcessPendingReleases or texture creation).
#pragma once

#include "platform/graphics/matrix.h"
#include "platform/image/texture_image.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

using Colour = std::uint32_t; // 0xAARRGGBB

struct DeviceCaps {
    bool s3tc = false;         // DXT1/3/5 textures
    int maxTextureSize = 2048; // width and height
    int maxLights = 8;         // lights handed to the card at once
    bool anisotropic = false;
    int maxAnisotropy = 1;
    bool blendFactorAlpha = true; // alpha blended by the texture factor (TextureAlpha::BlendFactor)
    int depthBits = 0;
    int stencilBits = 0;
};

// A vertex of renderer frames: position and one texture coordinate pair
// (20 bytes).
struct TexturedVertex {
    float x, y, z;
    float u, v;
};

// A vertex of debug lines: position and a colour (16 bytes).
struct ColouredVertex {
    float x, y, z;
    Colour colour;
};

enum class PrimitiveType { PointList, LineList, LineStrip, TriangleList, TriangleStrip, TriangleFan };
enum class TransformKind { World, View, Projection };
enum class BlendFactor {
    Zero,
    One,
    SourceColour,
    InverseSourceColour,
    SourceAlpha,
    InverseSourceAlpha,
    DestColour,
    InverseDestColour,
    DestAlpha,
    InverseDestAlpha
};
enum class CompareFunc { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
// Which screen winding is culled.
enum class CullMode { None, Clockwise, CounterClockwise };
enum class FillMode { Solid, Wireframe };
enum class StencilOp { Keep, Zero, Replace, Increment, Decrement, Invert };
enum class TextureFilter { Point, Linear, Anisotropic };
enum class MipFilter { None, Point, Linear };
enum class TextureAddress { Wrap, Mirror, Clamp };
// Colour of texture stage 0: the texture times the lit vertex colour, the
// texture alone, the vertex colour alone.
enum class TextureColour { Modulate, Texture, Diffuse };
// Alpha of texture stage 0: texture alpha times vertex alpha; or the
// texture factor's alpha blending between texture alpha (at 1) and vertex
// alpha (at 0).
enum class TextureAlpha { Modulate, BlendFactor };

// Pixels of the scene (the configured resolution), counted from the top left.
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
    float minZ = 0, maxZ = 1;
};

// A point light. Only ambient light reaches vertices without normals,
// weakened by 1 / (a0 + a1·d + a2·d²) and cut off beyond the range.
struct PointLight {
    float ambient[4] = {0, 0, 0, 0}; // red, green, blue, alpha
    float diffuse[4] = {0, 0, 0, 0};
    float position[3] = {0, 0, 0};
    float range = 0;
    float attenuation[3] = {1, 0, 0};
};

struct Material {
    float diffuse[4] = {1, 1, 1, 1};
    float ambient[4] = {1, 1, 1, 1};
    float emissive[4] = {0, 0, 0, 0};
};

using TextureId = std::uint32_t; // 0: no texture

class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;

    virtual const DeviceCaps& Caps() const = 0;
    // Whether textures of this format can be made (DXT needs S3TC).
    bool SupportsTextureFormat(PixelFormat format) const {
        return !IsCompressedFormat(format) || Caps().s3tc;
    }

    // Where the scene is shown: the scene's size in pixels and the rectangle
    // of the window's drawable that it is scaled into (x, y from the
    // bottom left, as OpenGL counts).
    virtual void SetSceneOutput(int sceneWidth, int sceneHeight, int outX, int outY, int outWidth,
                                int outHeight) = 0;

    // Frame
    virtual void SetViewport(const Viewport& viewport) = 0;
    // Clears within the current viewport.
    virtual void Clear(bool colour, bool depth, bool stencil, Colour clearColour, float z,
                       int stencilValue) = 0;

    // States
    virtual void SetTransform(TransformKind kind, const Matrix4& matrix) = 0;
    virtual void SetBlend(bool enabled, BlendFactor source, BlendFactor dest) = 0;
    virtual void SetDepth(bool test, bool write, CompareFunc func) = 0;
    virtual void SetCull(CullMode mode) = 0;
    virtual void SetFill(FillMode mode) = 0;
    // Stencil test against `reference`; `pass` applies where stencil and depth pass.
    virtual void SetStencil(bool enabled, CompareFunc func, int reference, StencilOp pass) = 0;
    // Linear fog over the distance from the camera.
    virtual void SetFog(bool enabled, Colour colour, float start, float end) = 0;
    virtual void SetLighting(bool enabled) = 0;
    virtual void SetAmbient(Colour colour) = 0;
    virtual void SetLight(int index, const PointLight& light) = 0;
    virtual void EnableLight(int index, bool enabled) = 0;
    virtual void SetMaterial(const Material& material) = 0;
    virtual void SetTextureFactor(Colour factor) = 0;
    virtual void SetTextureStage(TextureColour colour, TextureAlpha alpha) = 0;
    virtual void SetTextureFiltering(TextureFilter filter, MipFilter mip, int anisotropy) = 0;
    virtual void SetTextureAddress(TextureAddress address) = 0;
    virtual void SetDither(bool enabled) = 0;

    // Textures. CreateTexture uploads all levels and returns 0 on failure;
    // the uploaded bytes count against the budget.
    virtual TextureId CreateTexture(const TextureImage& image) = 0;
    virtual void ReleaseTexture(TextureId texture) = 0;
    virtual void ProcessPendingReleases() = 0;
    virtual void SetTexture(TextureId texture) = 0;
    virtual std::int64_t UploadedTextureBytes() const = 0;
    virtual void SetTextureBudget(std::int64_t bytes) = 0;
    // Budget less uploaded bytes (never below 0).
    virtual std::int64_t AvailableTextureMemory() const = 0;

    // Drawing from the caller's memory; `count` primitives.
    virtual void Draw(PrimitiveType type, const TexturedVertex* vertices, int count) = 0;
    virtual void Draw(PrimitiveType type, const ColouredVertex* vertices, int count) = 0;

    // 256 entries per channel, 0 to 65535.
    virtual void SetGammaRamp(const std::uint16_t (&red)[256], const std::uint16_t (&green)[256],
                              const std::uint16_t (&blue)[256]) = 0;

    // Screen capture: KeepFrame (just before the buffers are swapped)
    // copies the finished scene aside; ReadKeptFrame returns that copy as
    // RGBA rows, top row first. ReadBackBuffer reads the scene as it is now.
    virtual void KeepFrame() = 0;
    virtual bool ReadKeptFrame(Image& out) = 0;
    virtual bool ReadBackBuffer(Image& out) = 0;
};

// Number of vertices that `count` primitives of the type use.
int VertexCount(PrimitiveType type, int count);

// The OpenGL device on the context current on this thread (an OpenGL 2.1
// compatibility context); null when there is none.
std::unique_ptr<GraphicsDevice> CreateGLGraphicsDevice();

} // namespace platform
