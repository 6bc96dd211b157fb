// The level's camera: where it starts, and how it follows once a tick. It
// stands over the cutscene or the player (leading toward the cursor while
// he fights or aims), at the zoom distance, kept inside the level bounds
// with the player in view, tilted on tilted levels (camera_target.h holds
// those rules). At the start the textures of what it will see first are
// asked for; each tick it closes part of the gap to its target and carries
// the reflection floor, the shake and the fog.
#include "world/level/level.h"

#include "core/entities/entity.h"
#include "core/maths/geometry.h"
#include "core/variables/variable.h"
#include "world/level/level_globals.h"
#include "world/view/camera_target.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

// The camera's view of the running level.
SCameraLevel CameraLevelOf(const CLevel& level, bool locked) {
    return {{g_levelBoundX1, g_levelBoundY1, g_levelBoundX2, g_levelBoundY2},
            !g_lightingFlag,
            locked,
            level.GetViewAspect()};
}

// The bounds the camera keeps in view; none for an entity without a
// renderer, which has no bounds to show.
std::optional<SGroundBox> ShownBoxOf(const CEntity* entity) {
    if (!entity || !entity->GetRenderer())
        return std::nullopt;
    return SGroundBox{entity->GetBoundX1(), entity->GetBoundY1(), entity->GetBoundX2(), entity->GetBoundY2()};
}

} // namespace

void CLevel::PlaceStartCamera() {
    CVariableTable& globals = LevelGlobals();
    const float zoom = globals.GetVariable("camera_zoom")->GetFloat();

    const CEntity* const cutscene = FindEntity("cutscene");
    SGroundPoint aim;
    if (cutscene) {
        aim = {cutscene->GetPositionX(), cutscene->GetPositionY()};
    } else if (const CEntity* const player = FindPlayer()) {
        aim = {player->GetCenterX(), player->GetCenterY()};
        // The cursor's point as this level's camera shows it, the camera its
        // state was read with (a quick load's is the quick save's): the
        // point kept from the last tick lies in the view of the level or the
        // moment before, and a load asked for after a walk sent the view
        // off toward where the walk ended.
        if (IsFightingOrAiming(globals.GetVariable("state")->GetString()) && RefreshCursorGroundPoint())
            aim = LeadCameraToward(aim, {g_mouseWorldX, g_mouseWorldY});
    }

    // The start camera stands further off than the zoom; the distance is
    // kept as its size, and the camera stands at its negative.
    const SCameraLevel level = CameraLevelOf(*this, GetVariable("camera_lock")->IsTrue());
    float distance = std::fabs(zoom + 125.0f);
    if (level.locked)
        distance = std::fabs(LockedCameraDistance(level, distance));

    const float tilt = CameraTiltOf(level);
    const float behind = zoom * std::tan(tilt);
    const std::optional<SGroundBox> shown = cutscene ? std::nullopt : ShownBoxOf(FindPlayer());
    aim = KeepCameraAim(level, aim, distance, behind, shown ? &*shown : nullptr);

    const float tx = aim.x, ty = aim.y - behind;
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
    SGroundPoint aim{GetPositionX(), GetPositionY()};
    float zoom = VariableFloat(globals, "camera_zoom");
    if (cutscene) {
        aim = {cutscene->GetTargetX(), cutscene->GetTargetY()};
        if (!VariableText(*cutscene, "camerazoom").empty())
            zoom = VariableFloat(*cutscene, "camerazoom");
    } else if (const CEntity* const player = FindPlayer()) {
        aim = {player->GetCenterX(), player->GetCenterY()};
        if (IsFightingOrAiming(VariableText(globals, "state")))
            aim = LeadCameraToward(aim, {g_mouseWorldX, g_mouseWorldY});
    }

    const SCameraLevel level = CameraLevelOf(*this, VariableIsTrue(*this, "camera_lock"));
    const std::optional<SGroundBox> shown = cutscene ? std::nullopt : ShownBoxOf(FindPlayer());
    const SCameraSpot spot = FollowingCameraSpot(level, aim, zoom, shown ? &*shown : nullptr);
    const float x = spot.x, y = spot.y, z = spot.z;
    zoom = -z;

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
