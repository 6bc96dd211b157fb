// World bounds and wall copies of an entity: its renderer's box and walls
// scaled and moved to the entity's position (rotation plays no part),
// recomputed after every move. This is the one place the world bounds
// change, so it tells the collision table's index.
#include "core/entity.h"

#include "core/collision_index.h"
#include "core/collision_work.h"
#include "core/renderer.h"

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
    // The box corners are scaled and moved, so a negative scale flips their order and the swaps
    // restore it. For example, box x1=-2, x2=4, scaleX=-1 and positionX=10 give 12 and 6, which
    // are swapped to 6..12.
    if (boundX1_ >= boundX2_)
        std::swap(boundX1_, boundX2_);
    if (boundY1_ >= boundY2_)
        std::swap(boundY1_, boundY2_);

    const std::vector<CRendererWall>& walls = renderer_->GetWalls();
    CCollisionWork::Spend(static_cast<std::int64_t>(walls.size()));
    // The copies are reallocated only when the renderer's wall count changes; otherwise each entry
    // is overwritten in place.
    if (walls.size() != walls_.size())
        walls_.assign(walls.size(), CEntityWall{});
    for (std::size_t i = 0; i < walls.size(); ++i) {
        walls_[i].x1 = walls[i].x1 * scaleX_ + positionX_;
        walls_[i].y1 = walls[i].y1 * scaleY_ + positionY_;
        walls_[i].x2 = walls[i].x2 * scaleX_ + positionX_;
        walls_[i].y2 = walls[i].y2 * scaleY_ + positionY_;
        walls_[i].group = walls[i].group;
    }
    // Disabled walls are still computed, but none are in use, so EnableWalls can bring them back
    // without recomputing.
    wallsInUse_ = wallsDisabled_ ? 0 : static_cast<int>(walls_.size());
    wallIndexStale_ = true;
    if (collisionIndex_)
        collisionIndex_->MarkMoved(*this);
}

// wallsDisabled_ is left as it is, so EnableWalls gives zero walls in use until the next
// UpdateWorldBounds.
void CEntity::FreeWalls() {
    walls_.clear();
    wallsInUse_ = 0;
    wallIndexStale_ = true;
}

void CEntity::EnableWalls() {
    wallsInUse_ = static_cast<int>(walls_.size());
    wallsDisabled_ = false;
}

void CEntity::DisableWalls() {
    wallsInUse_ = 0;
    wallsDisabled_ = true;
}

// This counts the renderer's walls, not the computed copies, so it holds even before the first
// update or after FreeWalls.
int CEntity::GetRendererWallCount() const { return renderer_ ? renderer_->GetWallCount() : 0; }

const CEntityWall* CEntity::GetWall(int index) const {
    if (index < 0 || index >= static_cast<int>(walls_.size()))
        return nullptr;
    return &walls_[index];
}

// For an index out of range, all four outputs are set to zero and the call returns false.
bool CEntity::GetWall(int index, float& x1, float& y1, float& x2, float& y2) const {
    const CEntityWall* const wall = GetWall(index);
    if (!wall) {
        x1 = y1 = x2 = y2 = 0.0f;
        return false;
    }
    x1 = wall->x1;
    y1 = wall->y1;
    x2 = wall->x2;
    y2 = wall->y2;
    return true;
}

// This gives the box around every wall in use, not one wall. For example, walls (0,0)-(2,1) and
// (3,-1)-(1,5) give x1=0, y1=-1, x2=3, y2=5.
bool CEntity::GetFirstWall(float& x1, float& y1, float& x2, float& y2) const {
    x1 = y1 = x2 = y2 = 0.0f;
    if (wallsInUse_ <= 0)
        return false;
    CCollisionWork::Spend(wallsInUse_);
    x1 = x2 = walls_[0].x1;
    y1 = y2 = walls_[0].y1;
    for (int i = 0; i < wallsInUse_; ++i) {
        const CEntityWall& wall = walls_[i];
        x1 = std::min({x1, wall.x1, wall.x2});
        x2 = std::max({x2, wall.x1, wall.x2});
        y1 = std::min({y1, wall.y1, wall.y2});
        y2 = std::max({y2, wall.y1, wall.y2});
    }
    return true;
}

// Without a renderer, the bounds and the centre all collapse to the entity's position.
float CEntity::GetBoundX1() const { return renderer_ ? boundX1_ : positionX_; }
float CEntity::GetBoundX2() const { return renderer_ ? boundX2_ : positionX_; }
float CEntity::GetBoundY1() const { return renderer_ ? boundY1_ : positionY_; }
float CEntity::GetBoundY2() const { return renderer_ ? boundY2_ : positionY_; }
float CEntity::GetCenterX() const { return renderer_ ? (boundX1_ + boundX2_) / 2 : positionX_; }
float CEntity::GetCenterY() const { return renderer_ ? (boundY1_ + boundY2_) / 2 : positionY_; }
