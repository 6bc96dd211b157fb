// Collision of an entity with the walls of the other entities in its
// process's collision table and with the process's play area (its variables
// boundx1, boundx2, boundy1, boundy2 less a margin of 20 units).
//
// Built so far: the play-area check, the wall-crossing tests (full test,
// walls-only test, one entity) and the trial move. Still to come: the full
// test's check for an entity standing inside a closed outline of another
// entity's walls without touching them, sliding along a collider (a blocked
// move goes back to where it started meanwhile), the swept path test, the
// thick segment test and pushing an entity out of a collision.
#include "core/entity.h"

#include "core/geometry.h"
#include "core/process.h"

namespace {

constexpr float kPlayAreaMargin = 20.0f;

int EffectiveGroup(const CEntityWall& wall, const CEntity& entity) {
    return wall.group != 0 ? wall.group : entity.GetCollisionGroup();
}

bool BoundsOverlap(const CEntity& a, const CEntity& b) {
    return RectsOverlap(a.GetBoundX1(), a.GetBoundY1(), a.GetBoundX2(), a.GetBoundY2(), b.GetBoundX1(),
                        b.GetBoundY1(), b.GetBoundX2(), b.GetBoundY2());
}

} // namespace

bool CEntity::IsInsidePlayArea() const {
    if (!owner_)
        return true;
    const float x1 = owner_->GetVariable("boundx1")->GetFloat() + kPlayAreaMargin;
    const float x2 = owner_->GetVariable("boundx2")->GetFloat() - kPlayAreaMargin;
    const float y1 = owner_->GetVariable("boundy1")->GetFloat() + kPlayAreaMargin;
    const float y2 = owner_->GetVariable("boundy2")->GetFloat() - kPlayAreaMargin;
    return positionX_ >= x1 && positionX_ <= x2 && positionY_ >= y1 && positionY_ <= y2;
}

// Any pair of walls in use with equal effective groups that cross.
bool CEntity::WallsMeet(const CEntity& other) const {
    for (int i = 0; i < wallsInUse_; ++i) {
        const CEntityWall& own = walls_[i];
        const int group = EffectiveGroup(own, *this);
        for (int j = 0; j < other.wallsInUse_; ++j) {
            const CEntityWall& wall = other.walls_[j];
            if (EffectiveGroup(wall, other) == group &&
                SegmentsIntersect(own.x1, own.y1, own.x2, own.y2, wall.x1, wall.y1, wall.x2, wall.y2))
                return true;
        }
    }
    return false;
}

bool CEntity::CollidesWithBounds() {
    if (!renderer_ || wallsInUse_ <= 0)
        return false;
    if (!IsInsidePlayArea())
        return true;
    CList* const table = owner_ ? owner_->GetCollisionList() : nullptr;
    if (!table)
        return false;
    for (int i = 0; i < table->GetCount(); ++i) {
        CEntity* const other = table->GetValueAs<CEntity>(i);
        if (other == this || !other->IsVisible() || !BoundsOverlap(*this, *other))
            continue;
        if (WallsMeet(*other)) {
            lastCollider_ = other;
            return true;
        }
    }
    return false;
}

bool CEntity::CollidesWithBoundsAt() { return CollidesWithBounds(); }

bool CEntity::CollidesWithEntity(CEntity& other) {
    if (!renderer_ || wallsInUse_ <= 0 || &other == this || !other.IsVisible() ||
        !BoundsOverlap(*this, other))
        return false;
    return WallsMeet(other);
}

bool CEntity::TestMoveTo(float x, float y, bool full) {
    lastCollider_ = nullptr;
    const float oldX = positionX_;
    const float oldY = positionY_;
    positionX_ = x;
    positionY_ = y;
    UpdateWorldBounds();
    const bool hit = full ? CollidesWithBounds() : CollidesWithBoundsAt();
    positionX_ = oldX;
    positionY_ = oldY;
    UpdateWorldBounds();
    return hit;
}

// Sliding along the collider's walls is not built yet: the move is undone.
void CEntity::SlideAlongCollider(float oldX, float oldY) {
    positionX_ = oldX;
    positionY_ = oldY;
    UpdateWorldBounds();
}
