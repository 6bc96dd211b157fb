// The camera's aim: the lead toward the pointer, the lock, the bounds
// with the tilted level's wider margins, and the nudge that keeps the
// player in view. Where the bounds or the lead would leave part of the
// player beyond the edge of the view, the aim keeps him inside instead: the
// player must see himself wherever he can walk. A locked level's view stays
// on its ground: its bounds have the last word.
#include "world/view/camera_target.h"

#include "world/level/level_globals.h"

#include <algorithm>
#include <cmath>

namespace {

// How far the camera leads toward the pointer at most, per axis.
constexpr float kLeadX = 300.0f;
constexpr float kLeadY = 225.0f;

float LeadAxis(float from, float to, float limit) {
    if (std::fabs(to - from) / 2.0f > limit)
        return from < to ? from + limit : from - limit;
    return (from + to) / 2.0f;
}

// The view's middle kept where the view stays inside the level bounds, or
// on the bounds' middle where the level is narrower than the view. Tilted
// levels keep wider margins (the tilted view reaches further up).
void KeepInsideBounds(const SCameraLevel& level, float& x, float& y, float distance) {
    const float x1 = level.bounds.x1, x2 = level.bounds.x2, y1 = level.bounds.y1, y2 = level.bounds.y2;
    const float aspect = level.aspect;
    const float kx = level.tilted ? 1.3f : 1.0f;
    const float ky1 = level.tilted ? 0.95f : 1.0f;
    const float ky2 = level.tilted ? 1.46f : 1.0f;
    if (x2 - x1 < 2.0f * distance) {
        x = (x1 + x2) / 2.0f;
    } else {
        x = std::max(x, x1 + distance * kx);
        x = std::min(x, x2 - distance * kx);
    }
    if (y2 - y1 < 2.0f * distance * aspect) {
        y = (y1 + y2) / 2.0f;
    } else {
        y = std::max(y, y1 + distance * aspect * ky1);
        y = std::min(y, y2 - distance * aspect * ky2);
    }
}

// Moves the aim point (x, y) of a camera `height` above the ground, tilted
// by `tilt` and standing `behind` south of its aim, as little as it takes
// for the box to show whole in the view; a box too large for it is
// centred.
void KeepInView(float& x, float& y, const SGroundBox& box, float height, float behind, float aspect,
                float tilt) {
    const float c = std::cos(tilt), s = std::sin(tilt);
    // The ground row a line of the view shows, north of the camera.
    const auto row = [&](float line) { return height * (line * c + s) / (c - line * s); };
    const float top = aspect;
    const float lowest = box.y2 - row(top) + behind;
    const float highest = box.y1 - row(-top) + behind;
    y = lowest > highest ? (lowest + highest) / 2.0f : std::clamp(y, lowest, highest);
    // The view is narrowest at the box's nearer edge (its south one when
    // tilted).
    const float nearer = s >= 0.0f ? box.y1 : box.y2;
    const float half = height * c + (nearer - (y - behind)) * s;
    const float left = box.x2 - half, right = box.x1 + half;
    x = left > right ? (left + right) / 2.0f : std::clamp(x, left, right);
}

} // namespace

float CameraTiltOf(const SCameraLevel& level) { return level.tilted ? kTiltedCameraAngle : 0.0f; }

SGroundPoint LeadCameraToward(SGroundPoint from, SGroundPoint pointer) {
    return {LeadAxis(from.x, pointer.x, kLeadX), LeadAxis(from.y, pointer.y, kLeadY)};
}

float LockedCameraDistance(const SCameraLevel& level, float distance) {
    const float across = level.bounds.x2 - level.bounds.x1, upDown = level.bounds.y2 - level.bounds.y1;
    if (across < 2.0f * distance)
        distance = across / 2.0f;
    if (upDown < 2.0f * distance * level.aspect)
        distance = upDown / 2.0f / level.aspect;
    return distance;
}

SGroundPoint KeepCameraAim(const SCameraLevel& level, SGroundPoint aim, float distance, float behind,
                           const SGroundBox* shown) {
    KeepInsideBounds(level, aim.x, aim.y, distance);
    if (!shown)
        return aim;
    KeepInView(aim.x, aim.y, *shown, distance, behind, level.aspect, CameraTiltOf(level));
    // The lock fits the view to the ground: it shows nothing past the
    // bounds, also where the player stands by their edge.
    if (level.locked)
        KeepInsideBounds(level, aim.x, aim.y, distance);
    return aim;
}

SCameraSpot FollowingCameraSpot(const SCameraLevel& level, SGroundPoint aim, float zoom,
                                const SGroundBox* shown) {
    if (level.locked)
        zoom = LockedCameraDistance(level, zoom);
    const float behind = zoom * std::tan(CameraTiltOf(level));
    aim = KeepCameraAim(level, aim, zoom, behind, shown);
    return {aim.x, aim.y - behind, -zoom};
}
