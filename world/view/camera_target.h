// Where the level's camera goes, from plain values: the level's bounds,
// whether it is tilted, the view's aspect, the zoom distance and the box
// to keep in view. The level places and follows its camera with these, and
// whoever holds those values (a saved game holds them all) can tell where
// the camera comes to rest.
#pragma once

// The level fills the screen's full width and this share of its height
// (the HUD takes the rest), seen at this aspect.
inline constexpr float kLevelViewHeight = 0.8359375f;
inline constexpr float kLevelViewAspect = 0.626953125f;

struct SGroundPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// A rectangle of the ground, x1 <= x2 and y1 <= y2.
struct SGroundBox {
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;
};

// What the camera takes from the level.
struct SCameraLevel {
    // The level's boundx1, boundy1, boundx2, boundy2.
    SGroundBox bounds;
    // A tilted level (any "angle" but 0) keeps wider margins and looks
    // north at kTiltedCameraAngle.
    bool tilted = false;
    // The level's "camera_lock": the camera comes down until the view
    // fits inside the bounds.
    bool locked = false;
    float aspect = kLevelViewAspect;
};

// Where the camera stands: over the ground at (x, y), at z (negative, the
// distance above the ground), turned north by the level's tilt.
struct SCameraSpot {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// The tilt of the level's camera in radians.
float CameraTiltOf(const SCameraLevel& level);

// In a fight or aim stance the camera leads from the player's middle
// toward the pointer's ground point: halfway, but no further than 300
// across and 225 up or down.
SGroundPoint LeadCameraToward(SGroundPoint from, SGroundPoint pointer);

// The distance under the camera lock: no more than that at which the view
// fits inside the bounds on both axes.
float LockedCameraDistance(const SCameraLevel& level, float distance);

// The ground point the camera aims at, from `distance` above the ground
// and standing `behind` south of its aim: kept where the view stays inside
// the bounds (on the bounds' middle where the level is narrower than the
// view), then, when `shown` is given, moved as little as it takes for that
// box to show whole in the view; on a locked level the bounds are kept
// after that too.
SGroundPoint KeepCameraAim(const SCameraLevel& level, SGroundPoint aim, float distance, float behind,
                           const SGroundBox* shown);

// Where the camera following `aim` at the zoom distance comes to rest:
// the lock applied, the aim kept, and the camera standing south of it by
// the tilt.
SCameraSpot FollowingCameraSpot(const SCameraLevel& level, SGroundPoint aim, float zoom,
                                const SGroundBox* shown);
