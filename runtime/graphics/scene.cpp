// Scene set-up of a process: viewport, clears, projection, camera with
// shake, fog and lights; and the debug lines.
#include "runtime/graphics/scene.h"

#include "core/maths/random.h"
#include "core/variables/numbers.h"
#include "runtime/engine.h"
#include "runtime/graphics/graphics_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Shared by every scene: SetUpLights overwrites the counts and shadow list each time, while
// highestCount is kept between scenes so lights left on by an earlier, busier scene can be turned
// off.
CSceneLights g_sceneLights;

// A random offset from 0 to 2 × amplitude.
float Jitter(float amplitude) {
    // Scales PresentationRandom's result by 2 × amplitude / 32767: with amplitude 3, a result of
    // 32767 gives an offset of 6.
    return 2.0f * amplitude * static_cast<float>(PresentationRandom()) / 32767.0f;
}

// Each enabled slot with some positive value and within reach of the camera is kept: type 0
// becomes the next device light, numbered from 0 in slot order, and type 1 is only listed as a
// shadow caster. Each slot adds at most one shadow entry, so shadowCount stays within kLightSlots.
void SetUpLights(const CProcess& process, platform::GraphicsDevice& device, int shadowReflect) {
    CSceneLights& scene = g_sceneLights;
    scene.lightCount = 0;
    scene.shadowCount = 0;
    const float cameraX = process.GetPositionX(), cameraY = process.GetPositionY();
    const float cameraZ = process.GetPositionZ();
    for (int slot = 0; slot < CProcess::kLightSlots; ++slot) {
        if (!process.IsLightEnabled(slot))
            continue;
        const float red = process.GetLightValue0(slot), green = process.GetLightValue1(slot);
        const float blue = process.GetLightValue2(slot), shadow = process.GetLightValue3(slot);
        // Written with ! so that NaN values are skipped as well as slots whose four values are all
        // 0 or below.
        if (!(red > 0 || green > 0 || blue > 0 || shadow > 0))
            continue;
        const float range = process.GetLightValue4(slot);
        const float x = process.GetLightValue6(slot), y = process.GetLightValue7(slot);
        const float z = process.GetLightValue8(slot);
        // With range 100 and camera z −20, reach is 150, and a light more than 150 from the camera
        // on x or y is skipped; a range at or below the camera's z leaves no reach, so the light
        // is always skipped.
        const float reach = (range - cameraZ) * 1.25f;
        if (!(std::fabs(x - cameraX) < reach) || !(std::fabs(y - cameraY) < reach))
            continue;
        const int type = process.GetLightType(slot);
        if (type == 0) {
            platform::PointLight light;
            // The colour is scaled by the range: red 0.5 with range 10 gives an ambient red of 5.
            light.ambient[0] = red * range;
            light.ambient[1] = green * range;
            light.ambient[2] = blue * range;
            light.ambient[3] = 0;
            light.position[0] = x;
            light.position[1] = y;
            light.position[2] = z;
            light.range = range;
            light.attenuation[0] = 0;
            light.attenuation[1] = 0.5f;
            light.attenuation[2] = 0;
            device.SetLight(scene.lightCount, light);
            // A point light counts as a shadow caster only when shadowReflect is above 0; a type-1
            // slot always does.
            if (shadowReflect > 0)
                scene.shadowLights[scene.shadowCount++] = slot;
            ++scene.lightCount;
        } else if (type == 1) {
            scene.shadowLights[scene.shadowCount++] = slot;
        }
    }
    // highestCount only rises, so a scene with fewer lights turns off every device light from its
    // own count up to the highest any scene has used.
    if (scene.lightCount > scene.highestCount)
        scene.highestCount = scene.lightCount;
    else
        for (int i = scene.lightCount; i < scene.highestCount; ++i)
            device.EnableLight(i, false);
}

} // namespace

CSceneLights& GetSceneLights() { return g_sceneLights; }

// Copies the bytes as they are, so both matrix types must share one layout.
platform::Matrix4 ToDeviceMatrix(const Matrix4& matrix) {
    platform::Matrix4 out;
    std::memcpy(out.m, matrix.m, sizeof out.m);
    return out;
}

// Width 3 with near 1.5 gives m[0][0] = 1; m[2][3] = 1 puts z into w, and the third column maps z
// = near to depth 0 and z = far to 1 once divided by w.
Matrix4 PerspectiveMatrix(float width, float height, float nearZ, float farZ) {
    Matrix4 m;
    m.m[0][0] = 2.0f * nearZ / width;
    m.m[1][1] = 2.0f * nearZ / height;
    m.m[2][2] = farZ / (farZ - nearZ);
    m.m[2][3] = 1.0f;
    m.m[3][2] = -nearZ * farZ / (farZ - nearZ);
    m.m[3][3] = 0.0f;
    return m;
}

// With row vectors the leftmost factor applies first: the point is moved by the negated camera
// position, then turned, then divided by the scale. GetRotationX is applied about the Z axis,
// GetRotationY about X and GetRotationZ about Y.
Matrix4 CameraViewMatrix(const CProcess& process, float x, float y, float z) {
    // The half unit moves pixel centres onto whole coordinates.
    return Matrix4::Translation(-x - 0.5f, -y + 0.5f, -z) * Matrix4::RotationZ(-process.GetRotationX()) *
           Matrix4::RotationX(-process.GetRotationY()) * Matrix4::RotationY(-process.GetRotationZ()) *
           Matrix4::Scaling(1.0f / process.GetScaleX(), 1.0f / process.GetScaleY(),
                            1.0f / process.GetScaleZ());
}

// The view values are shares of the screen: on an 800-pixel-wide screen a view x of 0.25 gives a
// viewport x of 200.
platform::Viewport ProcessViewport(const CProcess& process, int screenWidth, int screenHeight) {
    platform::Viewport viewport;
    // The view is a level's or a saved state's numbers: a share far beyond
    // the screen stops at the int range's end.
    viewport.x = TruncateToInt(static_cast<float>(screenWidth) * process.GetViewX());
    viewport.y = TruncateToInt(static_cast<float>(screenHeight) * process.GetViewY());
    viewport.width = TruncateToInt(static_cast<float>(screenWidth) * process.GetViewWidth());
    viewport.height = TruncateToInt(static_cast<float>(screenHeight) * process.GetViewHeight());
    viewport.minZ = 0;
    viewport.maxZ = 1;
    return viewport;
}

// Camera z −30, start 10 and end 50 give 1 − (20 / 40) × 1.5 = 0.25; camera z −10 gives 1, and
// farther cameras reach 0.
float ComputeFogFactor(float cameraZ, float fogStart, float fogEnd) {
    const float factor = 1.0f - ((-cameraZ - fogStart) / (fogEnd - fogStart)) * 1.5f;
    if (!(factor > 0.0f))
        return 0.0f; // also a fog range of no length
    return std::min(factor, 1.0f);
}

void BeginProcessScene(CProcess& process, platform::GraphicsDevice& device, const CEngine& engine) {
    const int screenWidth = engine.GetSettings().GetScreenWidth(),
              screenHeight = engine.GetSettings().GetScreenHeight();
    const int shadowReflect = engine.GetSettings().GetShadowReflect();
    device.SetViewport(ProcessViewport(process, screenWidth, screenHeight));
    if (process.IsZBuffering())
        device.Clear(false, true, shadowReflect == 2, 0, 1.0f, 0);

    const float width = static_cast<float>(screenWidth);
    // The near plane is 3 wide and 1.5 away; the far plane is 9 × screen width, so an 800-pixel
    // screen gives 7200. WorldToScreen keeps the same width-to-near ratio for the same field of
    // view.
    device.SetTransform(
        platform::TransformKind::Projection,
        ToDeviceMatrix(PerspectiveMatrix(3.0f, 3.0f * process.GetViewAspect(), 1.5f, 3.0f * width * 3.0f)));

    float x = process.GetPositionX(), y = process.GetPositionY(), z = process.GetPositionZ();
    const float shake = process.GetCameraShake();
    // Each axis moves back by a fresh random 0 to 2 × shake every scene, so the camera trembles
    // from frame to frame.
    if (shake > 0) {
        x -= Jitter(shake);
        y -= Jitter(shake);
        z -= Jitter(shake);
    }
    device.SetTransform(platform::TransformKind::View, ToDeviceMatrix(CameraViewMatrix(process, x, y, z)));

    if (process.IsFogOn()) {
        device.SetFog(true, process.GetFogColour(), process.GetFogStart(), process.GetFogEnd());
        // The fog factor uses the camera's position before the shake.
        process.SetFogFactor(
            ComputeFogFactor(process.GetPositionZ(), process.GetFogStart(), process.GetFogEnd()));
    } else {
        process.SetFogFactor(1.0f);
        device.SetFog(false, process.GetFogColour(), process.GetFogStart(), process.GetFogEnd());
    }

    // A wireframe process leaves the fill mode as it is.
    if (!process.IsWireframe())
        device.SetFill(platform::FillMode::Solid);

    // Vertices carry no normals: the lit colour is the ambient render state
    // plus the lights' ambient terms, and with the factor-alpha stage the
    // material adds no alpha of its own, so the factor alone fades.
    platform::Material material;
    if (device.Caps().blendFactorAlpha)
        material.diffuse[3] = 0.0f;
    device.SetMaterial(material);
    device.SetLighting(true);

    // Lights come last, after the material and lighting are set.
    SetUpLights(process, device, shadowReflect);
}

// Does nothing without a graphics system, a device or an engine.
void BeginProcessScene(CProcess& process) {
    if (g_graphics && g_graphics->GetDevice() && g_engine)
        BeginProcessScene(process, *g_graphics->GetDevice(), *g_engine);
}

void EndProcessScene() {}

void DrawProcessDebugLines(CProcess& process, platform::GraphicsDevice& device) {
    const int count = process.GetDebugVertexCount();
    if (count <= 0)
        return;
    // Only the sizes are checked: the debug vertex must also have ColouredVertex's field layout
    // for the cast to read it right.
    static_assert(sizeof(CProcess::DebugVertex) == sizeof(platform::ColouredVertex));
    const auto* vertices = reinterpret_cast<const platform::ColouredVertex*>(process.GetDebugVertices());
    device.SetTransform(platform::TransformKind::World, platform::Matrix4::Identity());
    device.SetLighting(false);
    device.SetTexture(0);
    device.SetTextureStage(platform::TextureColour::Diffuse, device.Caps().blendFactorAlpha
                                                                 ? platform::TextureAlpha::BlendFactor
                                                                 : platform::TextureAlpha::Modulate);
    device.SetDepth(false, false, platform::CompareFunc::Always);
    // Depth testing and writing are off, so the lines show over the whole scene; the blend keeps
    // only the line colour.
    device.SetBlend(true, platform::BlendFactor::One, platform::BlendFactor::Zero);
    // Vertices are paired into lines: an odd last vertex is left out, and a single vertex draws
    // nothing, though the list is still emptied.
    if (count / 2 > 0)
        device.Draw(platform::PrimitiveType::LineList, vertices, count / 2);
    // Gives back the Modulate colour stage and lighting for the entities drawn next.
    device.SetTextureStage(platform::TextureColour::Modulate, device.Caps().blendFactorAlpha
                                                                  ? platform::TextureAlpha::BlendFactor
                                                                  : platform::TextureAlpha::Modulate);
    device.SetLighting(true);
    process.ClearDebugLines();
}

void DrawProcessDebugLines(CProcess& process) {
    if (g_graphics && g_graphics->GetDevice())
        DrawProcessDebugLines(process, *g_graphics->GetDevice());
}
