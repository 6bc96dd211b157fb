// The level's camera: where it starts, and how it follows once a tick. It
// stands over the cutscene or the player (leading toward the cursor while
// he fights or aims), at the zoom distance, kept inside the level bounds,
// tilted on tilted levels. Where the bounds or the lead would leave the
// player at the edge of the view or beyond it, it keeps him inside instead:
// the player must see himself wherever he can walk. At the start the
// textures of what it will see first are asked for; each tick it closes part
// of the gap to its target and carries the reflection floor, the shake and
// the fog.
#include "world/level/level.h"

#include "core/entity.h"
#include "core/geometry.h"
#include "core/variable.h"
#include "world/level/level_globals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace {

// How far the camera leads toward the cursor at most, per axis.
constexpr float kLeadX = 300.0f;
constexpr float kLeadY = 225.0f;

float LeadToward(float from, float to, float limit) {
    if (std::fabs(to - from) / 2.0f > limit)
        return from < to ? from + limit : from - limit;
    return (from + to) / 2.0f;
}

// The view's middle kept where the view stays inside the level bounds, or
// on the bounds' middle where the level is narrower than the view. Tilted
// levels keep wider margins (the tilted view reaches further up).
void KeepInsideBounds(float& x, float& y, float distance, float aspect) {
    const float x1 = g_levelBoundX1, x2 = g_levelBoundX2, y1 = g_levelBoundY1, y2 = g_levelBoundY2;
    const float kx = g_lightingFlag ? 1.0f : 1.3f;
    const float ky1 = g_lightingFlag ? 1.0f : 0.95f;
    const float ky2 = g_lightingFlag ? 1.0f : 1.46f;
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

// Share of the view's half width and half height the player is kept within.
constexpr float kPlayerInView = 0.8f;

// Moves the aim point (x, y) of a camera `height` above the ground, tilted
// by `tilt` and standing `behind` south of its aim, as little as it takes
// for the entity's bounds to show within the inner part of the view; a box
// too large for it is centred. An entity without a renderer has no bounds
// to show.
void KeepInView(float& x, float& y, const CEntity* entity, float height, float behind, float aspect,
                float tilt) {
    if (!entity || !entity->GetRenderer())
        return;
    const float c = std::cos(tilt), s = std::sin(tilt);
    // The ground row a line of the view shows, north of the camera.
    const auto row = [&](float line) { return height * (line * c + s) / (c - line * s); };
    const float top = kPlayerInView * aspect;
    const float lowest = entity->GetBoundY2() - row(top) + behind;
    const float highest = entity->GetBoundY1() - row(-top) + behind;
    y = lowest > highest ? (lowest + highest) / 2.0f : std::clamp(y, lowest, highest);
    // The view is narrowest at the box's nearer edge (its south one when
    // tilted).
    const float nearer = s >= 0.0f ? entity->GetBoundY1() : entity->GetBoundY2();
    const float half = kPlayerInView * (height * c + (nearer - (y - behind)) * s);
    const float left = entity->GetBoundX2() - half, right = entity->GetBoundX1() + half;
    x = left > right ? (left + right) / 2.0f : std::clamp(x, left, right);
}

} // namespace

void CLevel::PlaceStartCamera() {
    CVariableTable& globals = LevelGlobals();
    const float zoom = globals.GetVariable("camera_zoom")->GetFloat();

    float tx = 0.0f, ty = 0.0f;
    if (const CEntity* const cutscene = FindEntity("cutscene")) {
        tx = cutscene->GetPositionX();
        ty = cutscene->GetPositionY();
    } else if (const CEntity* const player = FindPlayer()) {
        tx = player->GetCenterX();
        ty = player->GetCenterY();
        float cursorX = 0.0f, cursorY = 0.0f;
        if (IsFightingOrAiming(globals.GetVariable("state")->GetString()) &&
            GetCursorGroundPoint(cursorX, cursorY)) {
            tx = LeadToward(tx, cursorX, kLeadX);
            ty = LeadToward(ty, cursorY, kLeadY);
        }
    }

    // The distance is kept as its size; the camera stands at its negative.
    float distance = std::fabs(zoom + 125.0f);
    const float aspect = GetViewAspect();
    const float x1 = g_levelBoundX1, x2 = g_levelBoundX2, y1 = g_levelBoundY1, y2 = g_levelBoundY2;
    if (GetVariable("camera_lock")->IsTrue()) {
        if (x2 - x1 < 2.0f * distance)
            distance = (x2 - x1) / 2.0f;
        if (y2 - y1 < 2.0f * distance * aspect)
            distance = (y2 - y1) / (2.0f * aspect);
        distance = std::fabs(distance);
    }

    KeepInsideBounds(tx, ty, distance, aspect);
    const float tilt = GetCameraTilt();
    if (!FindEntity("cutscene"))
        KeepInView(tx, ty, FindPlayer(), distance, zoom * std::tan(tilt), aspect, tilt);

    ty -= zoom * std::tan(tilt);
    SetPosition(tx, ty, -distance);
    SetRotation(0.0f, -tilt, 0.0f);
    CProcess::Update();

    WarmUpTextures(tx, ty);
}

void CLevel::WarmUpTextures(float x, float y) {
    const float half = 5.0f * LevelGlobals().GetVariable("camera_zoom")->GetFloat();
    for (int i = 0; i < GetEntityCount(); ++i) {
        CEntity* const entity = GetEntityAt(i);
        if (entity->IsVisible() &&
            RectsOverlap(entity->GetBoundX1(), entity->GetBoundY1(), entity->GetBoundX2(),
                         entity->GetBoundY2(), x - half, y - half, x + half, y + half))
            entity->RequestTextureSet();
    }
}

// ---- Following, once a tick ----

namespace {

// The camera closes this share of the gap to its target each tick.
constexpr float kCameraCatchUp = 0.2f;

} // namespace

float CLevel::FollowCamera() {
    CVariableTable& globals = LevelGlobals();
    CEntity* const cutscene = FindEntity("cutscene");
    float x = GetPositionX(), y = GetPositionY();
    float zoom = VariableFloat(globals, "camera_zoom");
    if (cutscene) {
        x = cutscene->GetTargetX();
        y = cutscene->GetTargetY();
        if (!VariableText(*cutscene, "camerazoom").empty())
            zoom = VariableFloat(*cutscene, "camerazoom");
    } else if (const CEntity* const player = FindPlayer()) {
        x = player->GetCenterX();
        y = player->GetCenterY();
        if (IsFightingOrAiming(VariableText(globals, "state"))) {
            x = LeadToward(x, g_mouseWorldX, kLeadX);
            y = LeadToward(y, g_mouseWorldY, kLeadY);
        }
    }

    const float aspect = GetViewAspect();
    const float x1 = g_levelBoundX1, x2 = g_levelBoundX2, y1 = g_levelBoundY1, y2 = g_levelBoundY2;
    if (VariableIsTrue(*this, "camera_lock")) {
        if (x2 - x1 < 2.0f * zoom)
            zoom = (x2 - x1) / 2.0f;
        if (y2 - y1 < 2.0f * zoom * aspect)
            zoom = (y2 - y1) / 2.0f / aspect;
    }
    KeepInsideBounds(x, y, zoom, aspect);
    const float tilt = GetCameraTilt();
    if (!cutscene)
        KeepInView(x, y, FindPlayer(), zoom, zoom * std::tan(tilt), aspect, tilt);
    const float z = -zoom;
    y += std::tan(tilt) * z;

    const int style = cutscene ? VariableInt(*cutscene, "camerastyle") : 0;
    if (style == 0) {
        const float dx = x - GetPositionX(), dy = y - GetPositionY();
        MoveTo(x, y, z, kCameraCatchUp * std::sqrt(dx * dx + dy * dy),
               kCameraCatchUp * std::fabs(z - GetPositionZ()));
    } else if (style == 1) {
        MoveTo(x, y, z, VariableFloat(*cutscene, "cameraspeed"), VariableFloat(*cutscene, "camerazspeed"));
    } else if (style == 2) {
        SetPosition(x, y, z);
    }
    CProcess::Update();
    return zoom;
}

void CLevel::UpdateReflectionShakeAndFog(float zoom) {
    SetReflection(2.0f * zoom * std::tan(kTiltedCameraAngle), GetPositionZ(),
                  VariableFloat(*this, "reflect_z"));
    SetCameraShake(VariableFloat(LevelGlobals(), "camera_shake"));
    if (!VariableIsTrue(*this, "fog_on")) {
        DisableFog();
        return;
    }
    const auto channel = [this](const char* name) {
        return static_cast<std::uint32_t>(std::clamp(VariableInt(*this, name), 0, 255));
    };
    SetFog(channel("fog_red") << 16 | channel("fog_green") << 8 | channel("fog_blue"),
           VariableFloat(*this, "fog_start"), VariableFloat(*this, "fog_end"));
}
