// Where the level's camera starts: over the cutscene or the player (leading
// toward the cursor while he fights or aims), at the zoom distance, kept
// inside the level bounds, tilted on tilted levels; then the textures of
// what it will see first are asked for.
#include "world/level.h"

#include "core/entity.h"
#include "core/geometry.h"
#include "core/variable.h"
#include "world/level_globals.h"

#include <algorithm>
#include <cmath>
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

// "Ends in aim" as the player's states are named: the first "aim" in the
// state is its last three letters.
bool IsFightingOrAiming(std::string_view state) {
    const std::size_t aim = state.find("aim");
    return state == "fighting" || (aim != std::string_view::npos && aim + 3 == state.size());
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

    const float kx = g_lightingFlag ? 1.0f : 1.3f;
    const float ky1 = g_lightingFlag ? 1.0f : 0.95f;
    const float ky2 = g_lightingFlag ? 1.0f : 1.46f;
    if (x2 - x1 < 2.0f * distance) {
        tx = (x1 + x2) / 2.0f;
    } else {
        tx = std::max(tx, x1 + distance * kx);
        tx = std::min(tx, x2 - distance * kx);
    }
    if (y2 - y1 < 2.0f * distance * aspect) {
        ty = (y1 + y2) / 2.0f;
    } else {
        ty = std::max(ty, y1 + distance * aspect * ky1);
        ty = std::min(ty, y2 - distance * aspect * ky2);
    }

    const float tilt = GetCameraTilt();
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
