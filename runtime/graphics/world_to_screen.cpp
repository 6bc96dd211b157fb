// World-to-screen projection with the same field of view as the scene.
#include "runtime/graphics/world_to_screen.h"

#include "core/entities/process.h"
#include "core/maths/matrix.h"
#include "runtime/engine.h"
#include "runtime/graphics/scene.h"

// The projection has the scene's width-to-near ratio, 2 to 1 as against 3 to 1.5, so points land
// where the scene draws them; only the far plane differs. A clip x of −1 is the viewport's left
// edge and +1 its right; y is flipped, so +1 is the top. A clip point of (0, 0) maps to the
// viewport's centre.
void WorldToScreen(const CProcess& process, int screenWidth, int screenHeight, float x, float y, float z,
                   float& screenX, float& screenY) {
    const platform::Viewport viewport = ProcessViewport(process, screenWidth, screenHeight);
    const Matrix4 projection =
        PerspectiveMatrix(2.0f, 2.0f * process.GetViewAspect(), 1.0f, 2.0f * static_cast<float>(screenWidth));
    const Matrix4 view =
        CameraViewMatrix(process, process.GetPositionX(), process.GetPositionY(), process.GetPositionZ());
    const Vector3 clip = TransformCoord({x, y, z}, view * projection);
    screenX = static_cast<float>(viewport.x) + (1.0f + clip.x) * static_cast<float>(viewport.width) / 2.0f;
    screenY = static_cast<float>(viewport.y) + (1.0f - clip.y) * static_cast<float>(viewport.height) / 2.0f;
}

void WorldToScreen(const CProcess& process, float x, float y, float z, float& screenX, float& screenY) {
    // Without an engine the screen size is taken as 0, so the viewport has no size.
    const int width = g_engine ? g_engine->GetSettings().GetScreenWidth() : 0;
    const int height = g_engine ? g_engine->GetSettings().GetScreenHeight() : 0;
    WorldToScreen(process, width, height, x, y, z, screenX, screenY);
}
