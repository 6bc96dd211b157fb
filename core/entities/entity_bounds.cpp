// World bounds and placed walls of an entity: its renderer's box and walls
// scaled and moved to the entity's position (rotation plays no part),
// recomputed after every move. The walls are not copied: the placement is
// kept, and each wall is placed when a test asks for it, so that every
// entity of a renderer shares its walls and their index. This is the one
// place the world bounds change, so it tells the collision table's index.
#include "core/entities/entity.h"

#include "core/collision/collision_index.h"
#include "core/collision/collision_work.h"
#include "core/collision/wall_index.h"
#include "core/resources/renderer.h"

#include <algorithm>
#include <utility>

void CEntity::UpdateWorldBounds() {
    if (!renderer_)
        return;
    const CRendererBox& box = renderer_->GetBox();
    boundX1_ = box.x1 * scaleX_ + positionX_;
    boundX2_ = box.x2 * scaleX_ + positionX_;
    boundY1_ = box.y1 * scaleY_ + positionY_;
    boundY2_ = box.y2 * scaleY_ + positionY_;
    if (boundX1_ >= boundX2_)
        std::swap(boundX1_, boundX2_);
    if (boundY1_ >= boundY2_)
        std::swap(boundY1_, boundY2_);

    placedScaleX_ = scaleX_;
    placedScaleY_ = scaleY_;
    placedX_ = positionX_;
    placedY_ = positionY_;
    wallsPlaced_ = renderer_->GetWallCount();
    wallsInUse_ = wallsDisabled_ ? 0 : wallsPlaced_;
    if (collisionIndex_)
        collisionIndex_->MarkMoved(*this);
}

void CEntity::FreeWalls() {
    wallsPlaced_ = 0;
    wallsInUse_ = 0;
}

void CEntity::EnableWalls() {
    wallsInUse_ = wallsPlaced_;
    wallsDisabled_ = false;
}

void CEntity::DisableWalls() {
    wallsInUse_ = 0;
    wallsDisabled_ = true;
}

int CEntity::GetRendererWallCount() const { return renderer_ ? renderer_->GetWallCount() : 0; }

// Placed walls belong to the renderer the entity holds: it lets them go
// before it changes renderer.
CEntityWall CEntity::PlacedWall(int i) const { return GetWallPlacement().Place(renderer_->GetWalls()[i]); }

bool CEntity::GetWall(int index, CEntityWall& wall) const {
    if (index < 0 || index >= wallsPlaced_) {
        wall = CEntityWall{};
        return false;
    }
    wall = PlacedWall(index);
    return true;
}

bool CEntity::GetWall(int index, float& x1, float& y1, float& x2, float& y2) const {
    CEntityWall wall;
    const bool placed = GetWall(index, wall);
    x1 = wall.x1;
    y1 = wall.y1;
    x2 = wall.x2;
    y2 = wall.y2;
    return placed;
}

bool CEntity::GetFirstWall(float& x1, float& y1, float& x2, float& y2) const {
    x1 = y1 = x2 = y2 = 0.0f;
    if (wallsInUse_ <= 0)
        return false;
    CCollisionWork::Spend(wallsInUse_);
    const CWallPlacement placement = GetWallPlacement();
    const std::vector<CRendererWall>& walls = renderer_->GetWalls();
    const CEntityWall first = placement.Place(walls[0]);
    x1 = x2 = first.x1;
    y1 = y2 = first.y1;
    for (int i = 0; i < wallsInUse_; ++i) {
        const CEntityWall wall = placement.Place(walls[i]);
        x1 = std::min({x1, wall.x1, wall.x2});
        x2 = std::max({x2, wall.x1, wall.x2});
        y1 = std::min({y1, wall.y1, wall.y2});
        y2 = std::max({y2, wall.y1, wall.y2});
    }
    return true;
}

float CEntity::GetBoundX1() const { return renderer_ ? boundX1_ : positionX_; }
float CEntity::GetBoundX2() const { return renderer_ ? boundX2_ : positionX_; }
float CEntity::GetBoundY1() const { return renderer_ ? boundY1_ : positionY_; }
float CEntity::GetBoundY2() const { return renderer_ ? boundY2_ : positionY_; }
float CEntity::GetCenterX() const { return renderer_ ? (boundX1_ + boundX2_) / 2 : positionX_; }
float CEntity::GetCenterY() const { return renderer_ ? (boundY1_ + boundY2_) / 2 : positionY_; }
