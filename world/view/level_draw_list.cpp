// Which of the level's entities are drawn, and which textures are wanted.
// The draw rectangle is the view widened a little (and toward a low sun,
// whose long shadows reach in from outside); textures are asked for within
// it, kept a little beyond it, given up far from it, and one more set is
// pulled in each frame ahead of the camera's motion, the nearest first.
// The list is sorted back to front for drawing.
#include "world/level/level.h"

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "runtime/screens/loading_process.h"
#include "world/level/level_globals.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace {

constexpr int kSunLight = 60;
// Rectangles around the view's middle, in view half-sizes.
constexpr float kDrawFactor = 0.7f;
constexpr float kWantedFactor = 2.5f;
constexpr float kKeptFactor = 3.2f;

struct SArea {
    float x1, y1, x2, y2;
};

bool Overlaps(const CEntity& entity, const SArea& area) {
    return entity.GetBoundX2() >= area.x1 && entity.GetBoundX1() <= area.x2 &&
           entity.GetBoundY2() >= area.y1 && entity.GetBoundY1() <= area.y2;
}

// How far the view's middle lies outside the bounds on one axis (0 inside).
float Gap(float centre, float low, float high) {
    if (centre < low)
        return low - centre;
    if (centre > high)
        return centre - high;
    return 0.0f;
}

// The view: its middle on the ground and half its size.
struct SView {
    float x, y, half;
    SArea Around(float factor) const {
        return {x - factor * half, y - factor * half, x + factor * half, y + factor * half};
    }
};

SView GetDrawView(const CProcess& level) {
    const float z = level.GetPositionZ();
    return {level.GetPositionX(), level.GetPositionY() - std::tan(GetCameraTilt()) * z, 2.0f * -z};
}

constexpr float kNotAhead = std::numeric_limits<float>::infinity();

// How near an entity outside the drawn area lies ahead of the camera's
// motion (kNotAhead when it is not in the look-ahead area at all).
float LookAheadDistance(const CEntity& entity, const SView& view, int moveX, int moveY) {
    const float h = view.half;
    const float gapX = Gap(view.x, entity.GetBoundX1(), entity.GetBoundX2());
    const float gapY = Gap(view.y, entity.GetBoundY1(), entity.GetBoundY2());
    const bool inWanted = Overlaps(entity, view.Around(kWantedFactor));
    if (moveX == 0 && moveY == 0)
        return inWanted ? gapX + gapY : kNotAhead;

    // The bound that faces the view's middle, on an axis of motion.
    const auto facing = [](float centre, float low, float high, int move) {
        return std::fabs((move > 0 ? low : high) - centre);
    };
    if (moveX != 0 && moveY != 0) {
        const SArea quadrant{moveX > 0 ? view.x : view.x - 2.0f * h, moveY > 0 ? view.y : view.y - 2.0f * h,
                             moveX > 0 ? view.x + 2.0f * h : view.x, moveY > 0 ? view.y + 2.0f * h : view.y};
        if (Overlaps(entity, quadrant))
            return facing(view.x, entity.GetBoundX1(), entity.GetBoundX2(), moveX) +
                   facing(view.y, entity.GetBoundY1(), entity.GetBoundY2(), moveY);
        return inWanted ? 4.0f * h + gapX + gapY : kNotAhead;
    }

    // A strip reaching far ahead and a little behind along the motion.
    SArea strip;
    if (moveX != 0) {
        strip = {moveX > 0 ? view.x - 0.7f * h : view.x - 2.5f * h, view.y - h,
                 moveX > 0 ? view.x + 2.5f * h : view.x + 0.7f * h, view.y + h};
    } else {
        strip = {view.x - h, moveY > 0 ? view.y - 0.7f * h : view.y - 2.5f * h, view.x + h,
                 moveY > 0 ? view.y + 2.5f * h : view.y + 0.7f * h};
    }
    if (Overlaps(entity, strip))
        return moveX != 0 ? facing(view.x, entity.GetBoundX1(), entity.GetBoundX2(), moveX)
                          : facing(view.y, entity.GetBoundY1(), entity.GetBoundY2(), moveY);
    return inWanted ? kWantedFactor * h + gapX + gapY : kNotAhead;
}
} // namespace

void CLevel::WantLoadingScreenTextures() {
    const SView view = GetDrawView(*this);
    const SArea wanted = view.Around(kWantedFactor), kept = view.Around(kKeptFactor);
    for (int i = 0; i < GetEntityCount(); ++i) {
        CEntity& entity = *GetEntityAt(i);
        if (!entity.IsVisible())
            continue;
        if (Overlaps(entity, wanted))
            entity.RequestTextureSet();
        else if (!Overlaps(entity, kept))
            entity.CancelTextureSet();
    }
}

const std::vector<CEntity*>& CLevel::BuildDrawList() {
    drawList_.clear();
    const SView view = GetDrawView(*this);

    // Where the camera is going.
    const auto direction = [](float target, float position) {
        if (target + 1.0f < position)
            return -1;
        return target - 1.0f > position ? 1 : 0;
    };
    const int moveX = direction(GetTargetX(), GetPositionX());
    const int moveY = direction(GetTargetY(), GetPositionY());

    // A low sun by day casts long shadows into the view from entities just
    // outside it.
    float left = kDrawFactor, right = kDrawFactor;
    if (!g_isNight && !g_lightingFlag && IsLightEnabled(kSunLight) && GetLightValue8(kSunLight) != 0.0f) {
        const float r = GetLightValue6(kSunLight) / GetLightValue8(kSunLight);
        if (r < -0.1f)
            right = kDrawFactor - 0.2f * r;
        else if (r > 0.1f)
            left = kDrawFactor + 0.2f * r;
    }
    const SArea drawn{view.x - left * view.half, view.y - kDrawFactor * view.half, view.x + right * view.half,
                      view.y + kDrawFactor * view.half};
    const SArea kept = view.Around(kKeptFactor);

    CEntity* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < GetEntityCount(); ++i) {
        CEntity& entity = *GetEntityAt(i);
        if (!entity.IsVisible())
            continue;
        if (Overlaps(entity, drawn)) {
            drawList_.push_back(&entity);
            entity.RequestTextureSet();
            continue;
        }
        const float distance = LookAheadDistance(entity, view, moveX, moveY);
        if (distance == kNotAhead)
            continue;
        entity.TouchTextureSet();
        if (!entity.AreTexturesReady() && distance < nearestDistance) {
            nearest = &entity;
            nearestDistance = distance;
        }
    }
    if (nearest)
        nearest->RequestTextureSet();
    for (int i = 0; i < GetEntityCount(); ++i) {
        CEntity& entity = *GetEntityAt(i);
        if (entity.IsVisible() && !Overlaps(entity, kept))
            entity.CancelTextureSet();
    }

    SortDrawList();
    return drawList_;
}

// Back to front once drawn from the end: by depth (the farthest last), floor
// pieces ("area") after everything else at one depth, then from the viewer
// upward (larger y last), then from right to left, then by name.
void CLevel::SortDrawList() {
    struct SKey {
        float z, y, x;
        bool area;
        std::string_view name;
        CEntity* entity;
    };
    std::vector<SKey> keys;
    keys.reserve(drawList_.size());
    for (CEntity* const entity : drawList_) {
        const std::string_view name = VariableText(*entity, "name");
        keys.push_back({entity->GetPositionZ(), entity->GetPositionY(), entity->GetPositionX(),
                        name.starts_with("area"), name, entity});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const SKey& a, const SKey& b) {
        if (a.z != b.z)
            return a.z < b.z;
        if (a.area != b.area)
            return b.area;
        if (a.y != b.y)
            return a.y < b.y;
        if (a.x != b.x)
            return a.x > b.x;
        return a.name < b.name;
    });
    for (std::size_t i = 0; i < keys.size(); ++i)
        drawList_[i] = keys[i].entity;
}
