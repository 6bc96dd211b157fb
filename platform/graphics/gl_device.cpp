// The OpenGL device: capabilities, viewport, transforms and render states.
#include "platform/graphics/gl_device.h"
#include "platform/graphics/gl_headers.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// A value outside the enum falls back to GL_ONE.
GLenum ToGL(BlendFactor factor) {
    switch (factor) {
    case BlendFactor::Zero:
        return GL_ZERO;
    case BlendFactor::One:
        return GL_ONE;
    case BlendFactor::SourceColour:
        return GL_SRC_COLOR;
    case BlendFactor::InverseSourceColour:
        return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SourceAlpha:
        return GL_SRC_ALPHA;
    case BlendFactor::InverseSourceAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DestColour:
        return GL_DST_COLOR;
    case BlendFactor::InverseDestColour:
        return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::DestAlpha:
        return GL_DST_ALPHA;
    case BlendFactor::InverseDestAlpha:
        return GL_ONE_MINUS_DST_ALPHA;
    }
    return GL_ONE;
}

// Indexes the table by the enum's value, so CompareFunc must keep this order, eight values from
// Never to Always.
GLenum ToGL(CompareFunc func) {
    static const GLenum kFuncs[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                    GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return kFuncs[static_cast<int>(func)];
}

// Indexed like the compare table, so StencilOp must keep these six values in this order.
GLenum ToGL(StencilOp op) {
    static const GLenum kOps[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT};
    return kOps[static_cast<int>(op)];
}

// Matches whole space-separated names only: searching for GL_EXT_texture finds a hit inside
// GL_EXT_texture_compression_s3tc, but the character after it is '_', so the loop moves on to the
// next hit.
bool HasExtension(const char* name) {
    // A null string from GL means no extension is reported.
    const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!all)
        return false;
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(all, name); at; at = std::strstr(at + 1, name))
        if ((at == all || at[-1] == ' ') && (at[length] == ' ' || at[length] == 0))
            return true;
    return false;
}

// Colour is packed as alpha, red, green and blue from the high byte down: 0x80FF0000 gives red 1,
// green 0, blue 0 and alpha 128/255, about 0.5.
void SetColour(GLenum target, Colour colour) {
    const float rgba[4] = {(colour >> 16 & 255) / 255.0f, (colour >> 8 & 255) / 255.0f,
                           (colour & 255) / 255.0f, (colour >> 24) / 255.0f};
    glTexEnvfv(GL_TEXTURE_ENV, target, rgba);
}

} // namespace

// count is the number of primitives, and strips and fans share vertices: 4 triangles take 12
// vertices as a list but 6 as a strip or fan, and 3 line-strip segments take 4. Zero or negative
// counts give 0.
int VertexCount(PrimitiveType type, int count) {
    if (count <= 0)
        return 0;
    switch (type) {
    case PrimitiveType::PointList:
        return count;
    case PrimitiveType::LineList:
        return count * 2;
    case PrimitiveType::LineStrip:
        return count + 1;
    case PrimitiveType::TriangleList:
        return count * 3;
    case PrimitiveType::TriangleStrip:
    case PrimitiveType::TriangleFan:
        return count + 2;
    }
    return 0;
}

// The constructor makes GL calls at once, so without a current context no device is made and null
// is returned.
std::unique_ptr<GraphicsDevice> CreateGLGraphicsDevice() {
    if (!SDL_GL_GetCurrentContext())
        return nullptr;
    return std::make_unique<gl_detail::GLGraphicsDevice>();
}

namespace gl_detail {

GLGraphicsDevice::GLGraphicsDevice() : mainThread_(std::this_thread::get_id()) {
    GLint value = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
    caps_.maxTextureSize = value;
    glGetIntegerv(GL_MAX_LIGHTS, &value);
    // Lights past kMaxDeviceLights are never stored, so the reported count is capped there.
    caps_.maxLights = std::min(value, kMaxDeviceLights);
    caps_.s3tc = HasExtension("GL_EXT_texture_compression_s3tc");
    caps_.anisotropic = HasExtension("GL_EXT_texture_filter_anisotropic");
    // maxAnisotropy is only queried when the extension exists; otherwise it keeps its DeviceCaps
    // default.
    if (caps_.anisotropic) {
        GLfloat most = 1;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        caps_.maxAnisotropy = static_cast<int>(most);
    }
    glGetIntegerv(GL_DEPTH_BITS, &value);
    caps_.depthBits = value;
    glGetIntegerv(GL_STENCIL_BITS, &value);
    caps_.stencilBits = value;

    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The scene starts at the current GL viewport's size and is shown unscaled onto it.
    SetSceneOutput(viewport[2], viewport[3], viewport[0], viewport[1], viewport[2], viewport[3]);

    // The fixed states the game expects and never changes.
    glDisable(GL_LIGHTING); // lighting is computed per vertex on the CPU
    glShadeModel(GL_SMOOTH);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogi(GL_FOG_COORD_SRC, GL_FOG_COORD);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glFrontFace(GL_CW);
    // statesKnown_ is still false here, so each Set call below skips its change check and reaches
    // OpenGL, which settles applied_ to the real state.
    SetDepth(true, true, CompareFunc::LessEqual);
    SetCull(CullMode::CounterClockwise);
    SetBlend(false, BlendFactor::One, BlendFactor::Zero);
    SetTextureStage(TextureColour::Modulate, TextureAlpha::Modulate);
    SetTextureFactor(0xffffffff);
    SetFill(FillMode::Solid);
    SetFog(false, 0, 0.0f, 1.0f);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_FOG_COORD_ARRAY);
    // From here on a state is only handed over when it changes.
    statesKnown_ = true;

    // A 1x1 opaque white texture: modulating by it leaves the vertex colour as it is.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
}

// Deletes GL objects, so the context must still be current when the device is destroyed.
GLGraphicsDevice::~GLGraphicsDevice() {
    ProcessPendingReleases();
    for (const auto& [id, record] : textures_)
        glDeleteTextures(1, &record.name);
    glDeleteTextures(1, &whiteTexture_);
    if (keptFrame_)
        glDeleteTextures(1, &keptFrame_);
}

void GLGraphicsDevice::SetSceneOutput(int sceneWidth, int sceneHeight, int outX, int outY, int outWidth,
                                      int outHeight) {
    // Scene sizes are kept at 1 or more because ApplyViewport divides by them; a 0x0 scene becomes
    // 1x1.
    sceneWidth_ = std::max(1, sceneWidth);
    sceneHeight_ = std::max(1, sceneHeight);
    outX_ = outX, outY_ = outY, outWidth_ = outWidth, outHeight_ = outHeight;
    // Any viewport set earlier is replaced by the whole scene with depth 0..1.
    viewport_ = {0, 0, sceneWidth_, sceneHeight_, 0, 1};
    ApplyViewport();
}

void GLGraphicsDevice::SetViewport(const Viewport& viewport) {
    viewport_ = viewport;
    ApplyViewport();
}

void GLGraphicsDevice::ApplyViewport() {
    // Scene pixels from the top left to drawable pixels from the bottom left.
    const double sx = static_cast<double>(outWidth_) / sceneWidth_;
    const double sy = static_cast<double>(outHeight_) / sceneHeight_;
    // Each edge is rounded on its own and the size is their difference, so viewports that meet in
    // scene pixels also meet in drawable pixels. Example: a 640x480 scene shown at 1280x960 from
    // (0,0), with the viewport at 0,0 and 320x240, has scale 2, x from 0 to 640 and y from
    // (480-240)*2 = 480 to 960. GL gets (0, 480, 640, 480), the top-left quarter.
    const int x0 = outX_ + static_cast<int>(std::lround(viewport_.x * sx));
    const int x1 = outX_ + static_cast<int>(std::lround((viewport_.x + viewport_.width) * sx));
    const int y0 =
        outY_ + static_cast<int>(std::lround((sceneHeight_ - viewport_.y - viewport_.height) * sy));
    const int y1 = outY_ + static_cast<int>(std::lround((sceneHeight_ - viewport_.y) * sy));
    glViewport(x0, y0, x1 - x0, y1 - y0);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glDepthRange(viewport_.minZ, viewport_.maxZ);
    // The half-pixel shift in the projection depends on the size in drawable pixels, so the
    // projection is rebuilt only when that size changes.
    if (x1 - x0 != viewportWidth_ || y1 - y0 != viewportHeight_) {
        viewportWidth_ = x1 - x0;
        viewportHeight_ = y1 - y0;
        ApplyProjection();
    }
}

void GLGraphicsDevice::Clear(bool colour, bool depth, bool stencil, Colour clearColour, float z,
                             int stencilValue) {
    GLbitfield mask = 0;
    if (colour) {
        glClearColor((clearColour >> 16 & 255) / 255.0f, (clearColour >> 8 & 255) / 255.0f,
                     (clearColour & 255) / 255.0f, (clearColour >> 24) / 255.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        glClearDepth(z);
        // glClear writes depth only where the depth mask allows, so the mask is opened for the
        // clear and set back to depthWrite_ afterwards.
        glDepthMask(GL_TRUE);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (stencil) {
        glClearStencil(stencilValue);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    glEnable(GL_SCISSOR_TEST); // the clear stays inside the viewport
    glClear(mask);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(depthWrite_ ? GL_TRUE : GL_FALSE);
}

void GLGraphicsDevice::SetTransform(TransformKind kind, const Matrix4& matrix) {
    switch (kind) {
    case TransformKind::World:
        world_ = matrix;
        ApplyModelView();
        break;
    case TransformKind::View:
        view_ = matrix;
        ApplyModelView();
        break;
    case TransformKind::Projection:
        projection_ = matrix;
        ApplyProjection();
        break;
    }
}

void GLGraphicsDevice::ApplyProjection() {
    // Depth 0..1 becomes -1..1: z' = 2z - w. And the game's geometry is
    // placed for pixel centres on whole coordinates, where OpenGL has them
    // half a pixel further right and down: everything moves by half a
    // pixel (in clip space, w / viewport size) so the same pixels are hit
    // and texels land on pixels as the game expects.
    Matrix4 convert;
    // With row vectors, output z is 2z + (-1)w, so z = 0 maps to -w and z = w maps to +w.
    convert.m[2][2] = 2;
    convert.m[3][2] = -1;
    // One pixel is 2/width in normalised device units, so half a pixel is 1/width, times w in clip
    // space: a 640-pixel-wide viewport moves x by w/640. y moves by the same amount negated, which
    // is down on screen. A zero size gives no shift.
    convert.m[3][0] = viewportWidth_ > 0 ? 1.0f / viewportWidth_ : 0.0f;
    convert.m[3][1] = viewportHeight_ > 0 ? -1.0f / viewportHeight_ : 0.0f;
    // projection_ comes first, so the conversion acts on its output.
    const Matrix4 converted = projection_ * convert;
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(&converted.m[0][0]);
    glMatrixMode(GL_MODELVIEW);
}

void GLGraphicsDevice::ApplyModelView() {
    // With row vectors, world is applied first and then view.
    const Matrix4 modelView = world_ * view_;
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(&modelView.m[0][0]);
}

void GLGraphicsDevice::SetBlend(bool enabled, BlendFactor source, BlendFactor dest) {
    if (statesKnown_ && applied_.blend == enabled && applied_.source == source && applied_.dest == dest)
        return;
    if (enabled)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    glBlendFunc(ToGL(source), ToGL(dest));
    applied_.blend = enabled;
    applied_.source = source;
    applied_.dest = dest;
}

void GLGraphicsDevice::SetDepth(bool test, bool write, CompareFunc func) {
    // Writing depth needs the test enabled in OpenGL; "always" keeps it open.
    const bool enabled = test || write;
    // Example: test off with write on enables the test with GL_ALWAYS, so every fragment passes
    // and still writes depth. With both off, the test is disabled.
    const CompareFunc effective = test ? func : CompareFunc::Always;
    if (statesKnown_ && applied_.depthTest == enabled && applied_.depthFunc == effective &&
        depthWrite_ == write)
        return;
    if (enabled)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDepthFunc(ToGL(effective));
    // depthWrite_ lives outside applied_ because Clear reads it to restore the mask.
    depthWrite_ = write;
    glDepthMask(write ? GL_TRUE : GL_FALSE);
    applied_.depthTest = enabled;
    applied_.depthFunc = effective;
}

void GLGraphicsDevice::SetCull(CullMode mode) {
    if (statesKnown_ && applied_.cull == mode)
        return;
    applied_.cull = mode;
    // The front face is clockwise (glFrontFace in the constructor), so
    // culling back faces removes counter-clockwise triangles.
    if (mode == CullMode::None) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    // Any other non-None mode culls GL_FRONT, which is the clockwise triangles.
    glCullFace(mode == CullMode::CounterClockwise ? GL_BACK : GL_FRONT);
}

void GLGraphicsDevice::SetFill(FillMode mode) {
    if (statesKnown_ && applied_.fill == mode)
        return;
    applied_.fill = mode;
    glPolygonMode(GL_FRONT_AND_BACK, mode == FillMode::Wireframe ? GL_LINE : GL_FILL);
}

// Not cached: every call reaches OpenGL. The compare mask is all bits, and only a passing fragment
// changes the stencil value; fail and depth-fail keep it.
void GLGraphicsDevice::SetStencil(bool enabled, CompareFunc func, int reference, StencilOp pass) {
    if (enabled)
        glEnable(GL_STENCIL_TEST);
    else
        glDisable(GL_STENCIL_TEST);
    glStencilFunc(ToGL(func), reference, 0xffffffff);
    glStencilOp(GL_KEEP, GL_KEEP, ToGL(pass));
}

void GLGraphicsDevice::SetFog(bool enabled, Colour colour, float start, float end) {
    // These are stored before the change check because start and end never reach GL, which always
    // gets the range 0..1.
    fog_ = enabled;
    fogStart_ = start;
    fogEnd_ = end;
    if (statesKnown_ && applied_.fog == enabled && applied_.fogColour == colour)
        return;
    applied_.fog = enabled;
    applied_.fogColour = colour;
    if (enabled)
        glEnable(GL_FOG);
    else
        glDisable(GL_FOG);
    const float rgba[4] = {(colour >> 16 & 255) / 255.0f, (colour >> 8 & 255) / 255.0f,
                           (colour & 255) / 255.0f, (colour >> 24) / 255.0f};
    glFogfv(GL_FOG_COLOR, rgba);
    // The CPU hands over 1 - fog factor as the coordinate (0 clear, 1 fogged).
    glFogf(GL_FOG_START, 0.0f);
    // With GL_LINEAR the factor is (end - c)/(end - start) = 1 - c, so a coordinate of 0.25 keeps
    // 75% of the fragment's own colour.
    glFogf(GL_FOG_END, 1.0f);
}

void GLGraphicsDevice::SetLight(int index, const PointLight& light) {
    // Out-of-range indices are ignored; the light is only stored in lightingState_ and never
    // handed to GL.
    if (index >= 0 && index < kMaxDeviceLights)
        lightingState_.lights[index] = light;
}

void GLGraphicsDevice::EnableLight(int index, bool enabled) {
    if (index < 0 || index >= kMaxDeviceLights)
        return;
    // Adds the change in the flag, so enabledLights_ stays the count of enabled lights: enabling
    // an already enabled light adds 1 - 1 = 0.
    enabledLights_ += static_cast<int>(enabled) - static_cast<int>(lightingState_.enabled[index]);
    lightingState_.enabled[index] = enabled;
}

void GLGraphicsDevice::SetTextureFactor(Colour factor) {
    if (statesKnown_ && applied_.textureFactor == factor)
        return;
    applied_.textureFactor = factor;
    SetColour(GL_TEXTURE_ENV_COLOR, factor);
}

void GLGraphicsDevice::SetTextureStage(TextureColour colour, TextureAlpha alpha) {
    // Not cached: each call sets the whole combiner again.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    switch (colour) {
    case TextureColour::Modulate:
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
        break;
    case TextureColour::Texture:
    case TextureColour::Diffuse:
        // Texture and Diffuse both replace; they differ only in source 0 below, which is the
        // texture or the vertex colour.
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
        break;
    }
    // The vertex colour is named as the previous stage's colour, which on
    // the only stage is that colour: the driver draws the same for less than
    // when it is named as the vertex colour.
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB, colour == TextureColour::Diffuse ? GL_PREVIOUS : GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_RGB, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);

    // Alpha: texture times vertex, or the factor's alpha blending the two:
    // texture · f + vertex · (1 - f).
    stageAlpha_ = alpha;
    applied_.alphaInterpolated = alpha == TextureAlpha::BlendFactor;
    // Modulate gives texture alpha times vertex alpha. Interpolate gives src0 · src2 + src1 · (1 -
    // src2), where src2 is the alpha of the constant colour, the texture factor set through
    // GL_TEXTURE_ENV_COLOR.
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA,
              alpha == TextureAlpha::Modulate ? GL_MODULATE : GL_INTERPOLATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_ALPHA, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC2_ALPHA, GL_CONSTANT);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_ALPHA, GL_SRC_ALPHA);
}

void GLGraphicsDevice::SetTextureFiltering(TextureFilter filter, MipFilter mip, int anisotropy) {
    // Without the extension, anisotropic filtering falls back to linear, and anisotropy is clamped
    // to 1 through caps_.maxAnisotropy.
    sampler_.filter =
        filter == TextureFilter::Anisotropic && !caps_.anisotropic ? TextureFilter::Linear : filter;
    sampler_.mip = mip;
    sampler_.anisotropy = std::clamp(anisotropy, 1, caps_.maxAnisotropy);
    ApplySampler();
}

void GLGraphicsDevice::SetTextureAddress(TextureAddress address) {
    sampler_.address = address;
    ApplySampler();
}

void GLGraphicsDevice::SetDither(bool enabled) {
    if (enabled)
        glEnable(GL_DITHER);
    else
        glDisable(GL_DITHER);
}

void GLGraphicsDevice::SetGammaRamp(const std::uint16_t (&red)[256], const std::uint16_t (&green)[256],
                                    const std::uint16_t (&blue)[256]) {
    // With no current GL window the ramp is not applied.
    if (SDL_Window* window = SDL_GL_GetCurrentWindow())
        SDL_SetWindowGammaRamp(window, red, green, blue);
}

} // namespace gl_detail

} // namespace platform
