// Picking: the virtual mouse (1024 x 768) carried into a process's space.
// The mouse is placed in the process's view at depth 1 before its camera
// and turned with the camera's own transform; the line from the camera
// through that point meets the ground plane z = 0 at the point under the
// cursor. For a screen process (camera at (0, 0, -512)) that point is
// simply (mouse x - 512, 384 - mouse y).
#include "runtime/screens/cursor_process.h"

#include "runtime/engine.h"

bool CCursorProcess::GetCursorRay(CProcess& process, Vector3& origin, Vector3& point) {
    const float mx = g_engine ? static_cast<float>(g_engine->GetInput().GetMouseX()) : 0.0f;
    const float my = g_engine ? static_cast<float>(g_engine->GetInput().GetMouseY()) : 0.0f;
    const float aspect = process.GetViewAspect();

    origin = {process.GetPositionX(), process.GetPositionY(), process.GetPositionZ()};
    const float px = mx / 512.0f / process.GetViewWidth() - process.GetViewX() - 1.0f;
    const float py = aspect * (my / -384.0f / process.GetViewHeight() - process.GetViewY() + 1.0f);
    const bool inside = px >= -1.0f && px <= 1.0f && py >= -aspect && py <= aspect;

    const Matrix4 camera =
        Matrix4::Scaling(process.GetScaleX(), process.GetScaleY(), process.GetScaleZ()) *
        Matrix4::RotationY(process.GetRotationZ()) * Matrix4::RotationX(process.GetRotationY()) *
        Matrix4::RotationZ(process.GetRotationX()) * Matrix4::Translation(origin.x, origin.y, origin.z);
    point = TransformCoord({px, py, 1.0f}, camera);
    return inside;
}

bool CCursorProcess::GetGroundPoint(CProcess& process, float& x, float& y) {
    Vector3 origin;
    Vector3 point;
    const bool inside = GetCursorRay(process, origin, point);
    // The plane through the origin with normal (0, 0, -1): the line meets it
    // unless it runs parallel to it.
    const float dz = point.z - origin.z;
    if (dz == 0.0f)
        return false;
    const float t = -origin.z / dz;
    const float hitX = origin.x + t * (point.x - origin.x);
    const float hitY = origin.y + t * (point.y - origin.y);
    if (!inside)
        return false;
    x = hitX;
    y = hitY;
    return true;
}
