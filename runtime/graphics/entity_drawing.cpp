// Entity drawing: shadows, the lit and tinted entity, floor reflections.
// Directional sprites face the camera and pick the sub-frame for the angle
// between camera and entity; fixed models keep their own rotation.
#include "runtime/graphics/entity_drawing.h"

#include "core/entities/entity.h"
#include "core/entities/process.h"
#include "core/maths/random.h"
#include "core/resources/renderer.h"
#include "core/resources/texture.h"
#include "runtime/engine.h"
#include "runtime/graphics/entity_matrices.h"
#include "runtime/graphics/graphics_system.h"
#include "runtime/graphics/graphics_texture_device.h"
#include "runtime/graphics/scene.h"

#include <algorithm>
#include <cmath>

namespace {

using platform::BlendFactor;
using platform::CompareFunc;
using platform::CullMode;

constexpr float kPi = 3.14159265358979323846f;

// DrawSubFrameVertices hands the renderer's vertex array to the device as device vertices; with
// equal sizes the device steps through the array one vertex at a time, as the renderer laid it
// out.
static_assert(sizeof(CRendererVertex) == sizeof(platform::TexturedVertex));

// Raises a negative angle by whole turns (without looping on huge values).
float RaiseToPositive(float angle) {
    // A non-finite angle gives 0, so ceil never receives an infinity or NaN. Example: -7 with a
    // turn of about 6.283 adds ceil(1.11) = 2 turns, giving about 5.566.
    if (!std::isfinite(angle))
        return 0.0f;
    if (angle < 0.0f)
        angle += std::ceil(-angle / kTwoPi) * kTwoPi;
    // Rounding in the addition can leave a tiny negative, which is pinned to zero.
    return angle < 0.0f ? 0.0f : angle;
}

// The result lies in 0 to n-1 even for a negative value, for example Mod(-1, 8) = 7; n must be
// positive.
int Mod(long long value, int n) { return static_cast<int>(((value % n) + n) % n); }

platform::PrimitiveType PrimitiveFor(int kind) {
    if (kind == kPrimitiveTriangleList)
        return platform::PrimitiveType::TriangleList;
    if (kind == kPrimitiveTriangleFan)
        return platform::PrimitiveType::TriangleFan;
    // Any other kind, including an unknown one, is drawn as a strip.
    return platform::PrimitiveType::TriangleStrip;
}

platform::Colour ColourByte(float value) {
    // Clamped to 0 to 1 first; the cast truncates, so 0.5 becomes 127, not 128.
    return static_cast<platform::Colour>(std::clamp(value, 0.0f, 1.0f) * 255.0f);
}

// Everything one entity's draws share.
struct CDrawContext {
    CProcess& process;
    CEntity& entity;
    platform::GraphicsDevice& device;
    const CRenderer& renderer;
    const CRendererFrame& frame;
    int n = 1; // sub-frames to choose from
    bool directional = false;
    int variant = 0;
};

float DistanceTo(const CEntity& entity, float x, float y, float z) {
    const float dx = x - entity.GetPositionX(), dy = y - entity.GetPositionY(),
                dz = z - entity.GetPositionZ();
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Requests the current set and reads at once what the streaming thread has
// not read yet.
void PrepareTextures(CEntity& entity, const CRenderer& renderer) {
    entity.RequestTextureSet();
    // The set is read after the request, so the loop loads the textures of the set now chosen.
    const int set = entity.GetTextureSet();
    for (int i = 0; i < renderer.GetTexturesPerSet(); ++i)
        if (CTexture* texture = renderer.GetTexture(set, i); texture && !texture->HasSystemCopy())
            texture->Load();
}

// The sub-frame of the context's frame, or null when there is no such.
const CRendererSubFrame* SubFrameAt(const CDrawContext& context, int subFrame) {
    if (subFrame < 0 || subFrame >= static_cast<int>(context.frame.subFrames.size()))
        return nullptr;
    return &context.frame.subFrames[static_cast<std::size_t>(subFrame)];
}

// The texture a sub-frame shows (null for none) and the device texture it
// was bound as.
struct CBoundTexture {
    CTexture* texture = nullptr;
    platform::TextureId id = 0;
};

// Binds the sub-frame's texture on stage 0, counting a draw of it.
CBoundTexture BindSubFrameTexture(const CDrawContext& context, const CRendererSubFrame& sub) {
    CBoundTexture bound;
    // A sub-frame without a texture binds id 0.
    bound.texture = GetSubFrameTexture(context.renderer, context.entity.GetTextureSet(), sub.textureIndex);
    bound.id = bound.texture ? GetTextureId(bound.texture->GetDeviceTexture()) : 0;
    context.device.SetTexture(bound.id);
    return bound;
}

// Draws the sub-frame's vertices with the texture bound.
void DrawSubFrameVertices(const CDrawContext& context, const CRendererSubFrame& sub) {
    const platform::PrimitiveType type = PrimitiveFor(context.renderer.GetPrimitiveKind());
    const int count = context.renderer.GetPrimitivesPerFrame();
    const int needed = platform::VertexCount(type, count);
    // A frame with fewer vertices than its primitives need is not drawn.
    if (needed <= 0 || static_cast<std::size_t>(needed) > sub.vertices.size())
        return;
    // The device is given the primitive count, not the vertex count checked above.
    context.device.Draw(type, reinterpret_cast<const platform::TexturedVertex*>(sub.vertices.data()), count);
}

// Binds the sub-frame's texture and draws its vertices.
void DrawSubFrame(const CDrawContext& context, int subFrame) {
    if (const CRendererSubFrame* const sub = SubFrameAt(context, subFrame)) {
        BindSubFrameTexture(context, *sub);
        DrawSubFrameVertices(context, *sub);
    }
}

void SetFogOn(const CProcess& process, platform::GraphicsDevice& device) {
    device.SetFog(true, process.GetFogColour(), process.GetFogStart(), process.GetFogEnd());
}

void EnableSceneLights(platform::GraphicsDevice& device, bool on) {
    for (int i = 0; i < GetSceneLights().lightCount; ++i)
        device.EnableLight(i, on);
}

void DrawShadows(const CDrawContext& context, int shadowReflect) {
    CProcess& process = context.process;
    const CEntity& entity = context.entity;
    platform::GraphicsDevice& device = context.device;
    // Scene lights and fog are switched off so the shadow is a flat tint.
    EnableSceneLights(device, false);
    device.SetFog(false, process.GetFogColour(), process.GetFogStart(), process.GetFogEnd());

    Matrix4 base;
    bool stencil = false;
    if (context.directional) {
        // Directional sprites use the plain billboard, with culling and depth testing off.
        base = BillboardMatrix(process, entity);
        device.SetCull(CullMode::None);
        device.SetDepth(false, false, CompareFunc::Always);
    } else {
        if (shadowReflect != 2)
            return; // fixed models cast shadows only with stencil shadows
        base = ModelMatrix(entity, 1.0f);
        if (process.IsZBuffering()) {
            device.SetCull(CullMode::CounterClockwise);
            device.SetDepth(true, true, CompareFunc::LessEqual);
            // Each pixel is darkened once, however many triangles cover it.
            device.SetStencil(true, CompareFunc::NotEqual, 1, platform::StencilOp::Replace);
            stencil = true;
        } else {
            device.SetCull(CullMode::None);
            device.SetDepth(false, false, CompareFunc::Always);
        }
    }

    const CSceneLights& scene = GetSceneLights();
    // For each shadow light, value 3 scales the alpha, value 4 is the range the distance is
    // divided by, value 5 sizes the jitter, and values 6 to 8 give the position.
    for (int i = 0; i < scene.shadowCount; ++i) {
        const int slot = scene.shadowLights[i];
        const float strength = process.GetLightValue3(slot);
        float range = process.GetLightValue4(slot);
        const float flicker = process.GetLightValue5(slot);
        float x = process.GetLightValue6(slot), y = process.GetLightValue7(slot);
        float z = process.GetLightValue8(slot);
        if (shadowReflect == 2) {
            // Each offset is 2 × flicker × PresentationRandom() / 32767; the range also gains 1.
            // Example: flicker 0.5 and a draw of 32767 add 1.0 to x, and 2.0 to the range.
            range += 2.0f * flicker * static_cast<float>(PresentationRandom()) / 32767.0f + 1.0f;
            x += 2.0f * flicker * static_cast<float>(PresentationRandom()) / 32767.0f;
            y += 2.0f * flicker * static_cast<float>(PresentationRandom()) / 32767.0f;
            z += 2.0f * flicker * static_cast<float>(PresentationRandom()) / 32767.0f;
        }
        // Alpha falls off linearly: an entity halfway into the range, with strength 1 and fog
        // factor 1, gets 0.5. At or past the range it is not positive, and a NaN from a zero range
        // also fails the test, so that light is skipped.
        const float alpha = (1.0f - DistanceTo(entity, x, y, z) / range) * strength * process.GetFogFactor();
        if (!(alpha > 0.0f))
            continue;
        // The angle from entity to light, turned a quarter turn, picks the nearest of n sectors,
        // shifted by the camera variant. Example: n 8, angle a quarter turn, variant 3: 2 + 3 +
        // 0.5 = 5.5, so sub-frame 5.
        const float angle =
            RaiseToPositive(std::atan2(y - entity.GetPositionY(), x - entity.GetPositionX()) + kPi / 2);
        const int sub = Mod(static_cast<long long>(angle / kTwoPi * static_cast<float>(context.n) +
                                                   static_cast<float>(context.variant) + 0.5f),
                            context.n);
        const float light[4] = {x, y, z, 1.0f};
        // The plane -z - 0.25 = 0, so shadows are flattened onto z = -0.25.
        const float floor[4] = {0.0f, 0.0f, -1.0f, -0.25f};
        device.SetTransform(platform::TransformKind::World,
                            ToDeviceMatrix(base * ShadowMatrix(light, floor)));
        // The shadow's alpha goes in the top byte of the texture factor over white; the ambient is
        // black, so the shadow draws dark.
        device.SetTextureFactor(ColourByte(alpha) << 24 | 0x00ffffff);
        device.SetAmbient(0xff000000);
        device.SetBlend(true, BlendFactor::SourceAlpha, BlendFactor::InverseSourceAlpha);
        DrawSubFrame(context, sub);
    }
    // The stencil test is switched off only when this pass switched it on.
    if (stencil)
        device.SetStencil(false, CompareFunc::NotEqual, 1, platform::StencilOp::Replace);
}

// The entity's colour brightened by the shadow-only lights near it.
void LitColour(const CProcess& process, const CEntity& entity, float out[3]) {
    out[0] = entity.GetRed();
    out[1] = entity.GetGreen();
    out[2] = entity.GetBlue();
    // An unlit entity keeps its own colour unchanged.
    if (!entity.IsLit())
        return;
    float sum[3] = {0, 0, 0};
    const CSceneLights& scene = GetSceneLights();
    for (int i = 0; i < scene.shadowCount; ++i) {
        const int slot = scene.shadowLights[i];
        // Only shadow lights of type 1 brighten; the falloff is the same linear one used for
        // shadow alpha.
        if (process.GetLightType(slot) != 1)
            continue;
        const float f = 1.0f - DistanceTo(entity, process.GetLightValue6(slot), process.GetLightValue7(slot),
                                          process.GetLightValue8(slot)) /
                                   process.GetLightValue4(slot);
        if (f > 0.0f)
            for (int c = 0; c < 3; ++c)
                sum[c] += f * process.GetLightValue(slot, c);
    }
    // Each channel below 1 moves toward 1 by the summed fraction: 0.5 with a sum of 0.4 becomes
    // 0.7. A sum above 1 can overshoot, and the overshoot is clipped to 1.
    for (int c = 0; c < 3; ++c) {
        if (out[c] < 1.0f)
            out[c] += (1.0f - out[c]) * sum[c];
        if (out[c] > 1.0f)
            out[c] = 1.0f;
    }
}

platform::Colour AmbientOf(const float colour[3]) {
    // Opaque, with red, green and blue packed into the bytes below alpha.
    return 0xff000000u | ColourByte(colour[0]) << 16 | ColourByte(colour[1]) << 8 | ColourByte(colour[2]);
}

// The main draw's transform: a directional frame stands up toward the
// camera, any other is a model.
Matrix4 WorldMatrix(const CProcess& process, const CEntity& entity, bool directional) {
    return directional ? UprightBillboardMatrix(process, entity) : ModelMatrix(entity, 1.0f);
}

// The frame of the entity's animation, or null when nothing is to be drawn.
const CRendererFrame* CurrentFrame(const CEntity& entity) {
    const CRenderer* renderer = entity.GetRenderer();
    if (!renderer)
        return nullptr;
    const int index = GetEntityFrameIndex(entity);
    if (index < 0)
        return nullptr;
    const CRendererFrame* frame = renderer->GetFrame(index);
    if (!frame || frame->subFrames.empty())
        return nullptr;
    return frame;
}

} // namespace

Matrix4 GetEntityWorldMatrix(const CProcess& process, const CEntity& entity) {
    const CRendererFrame* const frame = CurrentFrame(entity);
    // The same directional test DrawEntity applies, so this matrix matches the transform of the
    // actual draw.
    return WorldMatrix(process, entity, frame && frame->subFrameCount > 0);
}

int GetEntityFrameIndex(const CEntity& entity) {
    const CRenderer* renderer = entity.GetRenderer();
    if (!renderer)
        return -1;
    const CRendererAnimation* animation = renderer->GetAnimation(entity.GetAnimation());
    // The entity's frame must lie inside the animation; the result is the renderer frame that
    // animation frame names.
    if (!animation || entity.GetFrame() < 0 || entity.GetFrame() >= animation->GetFrameCount())
        return -1;
    return animation->frames[static_cast<std::size_t>(entity.GetFrame())].frame;
}

int ChooseViewVariant(float cameraAngle, float entityAngle, int n) {
    // An n below 1 is treated as 1, which always gives 0.
    if (n < 1)
        n = 1;
    const float d = RaiseToPositive(cameraAngle - entityAngle);
    // Rounds to the nearest sector: with n 4 and a difference of half a turn, 2 + 0.5 = 2.5 gives
    // 2; a difference just under a full turn rounds to n, which Mod wraps to 0.
    return Mod(static_cast<long long>(d / kTwoPi * static_cast<float>(n) + 0.5f), n);
}

CTexture* GetSubFrameTexture(const CRenderer& renderer, int textureSet, int textureIndex) {
    const int perSet = renderer.GetTexturesPerSet();
    if (perSet <= 0)
        return nullptr;
    // The set and index are flattened into one entry, checked against the total, then split again,
    // so an index past the end of its set reaches into a neighbouring one. With 4 per set, set 1
    // index 5 gives entry 9, which is set 2 index 1, and set 1 index -1 gives set 0 index 3.
    const long long entry = static_cast<long long>(textureSet) * perSet + textureIndex;
    if (entry < 0 || entry >= static_cast<long long>(renderer.GetTextureSetCount()) * perSet)
        return nullptr;
    return renderer.GetTexture(static_cast<int>(entry / perSet), static_cast<int>(entry % perSet));
}

Matrix4 ShadowMatrix(const float light[4], const float plane[4]) {
    float p[4] = {plane[0], plane[1], plane[2], plane[3]};
    const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    // A zero normal is left as given rather than divided by zero.
    if (length > 0.0f)
        for (float& value : p)
            value /= length;
    const float dot = p[0] * light[0] + p[1] * light[1] + p[2] * light[2] + p[3] * light[3];
    Matrix4 m;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            m.m[row][column] = (row == column ? dot : 0.0f) - p[row] * light[column];
    return m;
}

void DrawEntity(CProcess& process, CEntity& entity, platform::GraphicsDevice& device, int shadowReflect) {
    // Nothing is drawn for a hidden entity, one without a renderer, or one with alpha that is not
    // positive.
    if (!entity.IsVisible() || !entity.GetRenderer() || !(entity.GetAlpha() > 0.0f))
        return;
    const CRendererFrame* frame = CurrentFrame(entity);
    if (!frame)
        return;
    const CRenderer& renderer = *entity.GetRenderer();
    PrepareTextures(entity, renderer);

    CDrawContext context{process, entity, device, renderer, *frame};
    context.directional = frame->subFrameCount > 0;
    // n is kept at least 1 so ChooseViewVariant and Mod always get a positive count.
    context.n = std::max(frame->subFrameCount, 1);
    context.variant = ChooseViewVariant(process.GetRotationX(), entity.GetRotationX(), context.n);

    // In wireframe, shadows are drawn even when the entity casts none or the setting is 0; for
    // fixed models DrawShadows still draws nothing unless the setting is 2.
    if ((entity.CastsShadow() && shadowReflect != 0) || process.IsWireframe())
        DrawShadows(context, shadowReflect);

    float colour[3];
    LitColour(process, entity, colour);
    EnableSceneLights(device, entity.IsLit());
    if (process.IsFogOn())
        SetFogOn(process, device);
    device.SetAmbient(AmbientOf(colour));

    // The texture is bound before the states are set and asked for again
    // at the draw: two draws of it count, as the reclaim order reads them.
    const CRendererSubFrame* const sub = SubFrameAt(context, context.variant);
    CBoundTexture bound;
    if (sub)
        bound = BindSubFrameTexture(context, *sub);
    device.SetTransform(platform::TransformKind::World,
                        ToDeviceMatrix(WorldMatrix(process, entity, context.directional)));
    // Sprites draw with no culling or depth test, and solid even in wireframe; only models take
    // the wireframe fill.
    if (context.directional) {
        device.SetCull(CullMode::None);
        device.SetDepth(false, false, CompareFunc::Always);
        if (process.IsWireframe())
            device.SetFill(platform::FillMode::Solid);
    } else {
        if (process.IsZBuffering()) {
            device.SetCull(CullMode::CounterClockwise);
            device.SetDepth(true, true, CompareFunc::LessEqual);
        } else {
            device.SetCull(CullMode::None);
            device.SetDepth(false, false, CompareFunc::Always);
        }
        if (process.IsWireframe())
            device.SetFill(platform::FillMode::Wireframe);
    }
    // The entity's alpha fades it through the texture factor only on devices that report
    // blendFactorAlpha.
    if (device.Caps().blendFactorAlpha)
        device.SetTextureFactor(ColourByte(entity.GetAlpha()) << 24 | 0x00ffffff);
    // A texture of format kind 2 multiplies what is already drawn by its colour; any other texture
    // blends by source alpha.
    if (bound.texture && bound.texture->GetFormatKind() == 2)
        device.SetBlend(true, BlendFactor::Zero, BlendFactor::SourceColour);
    else
        device.SetBlend(true, BlendFactor::SourceAlpha, BlendFactor::InverseSourceAlpha);
    if (!sub)
        return;
    // Nothing between the two requests binds, uploads or gives up a
    // texture: the video copy found above is the one found again.
    if (bound.id) {
        // The draw is counted and the same device id bound again without a new lookup.
        bound.texture->CountDraw();
        device.SetTexture(bound.id);
    } else {
        // Without a device id, the sub-frame goes through the full lookup and bind again.
        BindSubFrameTexture(context, *sub);
    }
    DrawSubFrameVertices(context, *sub);
}

void DrawEntity(CProcess& process, CEntity& entity) {
    // Does nothing unless the graphics system, its device and the engine all exist.
    if (g_graphics && g_graphics->GetDevice() && g_engine)
        DrawEntity(process, entity, *g_graphics->GetDevice(), g_engine->GetSettings().GetShadowReflect());
}

void DrawEntityReflection(CProcess& process, CEntity& entity, platform::GraphicsDevice& device) {
    // Only visible, reflecting entities with a renderer and positive alpha are drawn.
    if (!entity.Reflects() || !entity.IsVisible() || !entity.GetRenderer() || !(entity.GetAlpha() > 0.0f))
        return;
    const CRendererFrame* frame = CurrentFrame(entity);
    if (!frame)
        return;
    const CRenderer& renderer = *entity.GetRenderer();
    PrepareTextures(entity, renderer);
    // Reflections are drawn with scene lights off, tinted by the lit colour through the ambient.
    EnableSceneLights(device, false);

    float colour[3];
    LitColour(process, entity, colour);
    device.SetAmbient(AmbientOf(colour));

    CDrawContext context{process, entity, device, renderer, *frame};
    context.directional = frame->subFrameCount > 0;
    context.n = std::max(frame->subFrameCount, 1);
    context.variant = ChooseViewVariant(process.GetRotationX(), entity.GetRotationX(), context.n);

    // A model gets ModelMatrix with -1 where its main draw passes 1.
    const Matrix4 base = context.directional ? BillboardMatrix(process, entity) : ModelMatrix(entity, -1.0f);
    // The projection point is the entity's x, its y moved by reflection value 0, and reflection
    // value 1 as z; the plane -z + value 2 = 0 is the floor z = value 2.
    const float point[4] = {entity.GetPositionX(), entity.GetPositionY() + process.GetReflection(0),
                            process.GetReflection(1), 1.0f};
    const float floor[4] = {0.0f, 0.0f, -1.0f, process.GetReflection(2)};
    device.SetTransform(platform::TransformKind::World, ToDeviceMatrix(base * ShadowMatrix(point, floor)));
    // A white factor with full alpha: the reflection is not faded by the entity's alpha.
    device.SetTextureFactor(0xffffffff);
    device.SetBlend(true, BlendFactor::SourceAlpha, BlendFactor::InverseSourceAlpha);
    DrawSubFrame(context, context.variant);
}

void DrawEntityReflection(CProcess& process, CEntity& entity) {
    // Does nothing without a graphics system and device.
    if (g_graphics && g_graphics->GetDevice())
        DrawEntityReflection(process, entity, *g_graphics->GetDevice());
}
