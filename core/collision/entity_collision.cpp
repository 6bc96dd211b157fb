// Collision of an entity with the walls of the other entities in its
// process's collision table and with the process's play area (its variables
// boundx1, boundx2, boundy1, boundy2 less a margin of 20 units).
//
// Two walls can meet only when their effective groups are equal: a wall's
// own group, or its entity's collision group when its own is 0. An entity
// collides when one of its walls crosses one of another's, or when it
// stands inside a closed outline of another's walls (an outline open toward
// the edge of the play area counts as closed there).
//
// The tests look at the entities of the collision table in table order;
// the table's spatial index hands them only those near the box they test,
// still in table order, so the first hit and the nearest one are the same.
// Of another entity they look at the walls near the box of the segment
// they test (CWallWalk: of an entity of many walls only those whose boxes
// meet it, found through the renderer's index, which every entity showing
// it shares); which of its walls meets first never matters, except to the
// slide, which takes them in order. The walls are placed in the world as
// each is looked at, exactly as the entity's last placement put them.
//
// Each test runs within an allowance of work (core/collision/collision_work.h)
// and answers whether it met something, met nothing, or could not finish
// (CCollisionAnswer): a walk of walls that the allowance stopped ends the
// test there, unfinished (a test of a place then names no collider; the
// segment keeps the hits it found). The plain yes or no of each test counts
// an unfinished one as a hit: the entity collides, the way is blocked.
#include "core/entities/entity.h"

#include "core/collision/collision_index.h"
#include "core/collision/collision_work.h"
#include "core/collision/wall_index.h"
#include "core/collision/wall_walk.h"
#include "core/entities/process.h"
#include "core/maths/geometry.h"
#include "core/resources/renderer.h"
#include "core/variables/numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace {

constexpr float kPlayAreaMargin = 20.0f;
constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2;

template <class Wall> int EffectiveGroup(const Wall& wall, const CEntity& entity) {
    return wall.group != 0 ? wall.group : entity.GetCollisionGroup();
}

bool BoundsOverlap(const CEntity& a, const CEntity& b) {
    return RectsOverlap(a.GetBoundX1(), a.GetBoundY1(), a.GetBoundX2(), a.GetBoundY2(), b.GetBoundX1(),
                        b.GetBoundY1(), b.GetBoundX2(), b.GetBoundY2());
}

bool Crosses(float x1, float y1, float x2, float y2, const CEntityWall& wall) {
    return SegmentsIntersect(x1, y1, x2, y2, wall.x1, wall.y1, wall.x2, wall.y2);
}

bool Crosses(const CEntityWall& own, const CEntityWall& wall) {
    return Crosses(own.x1, own.y1, own.x2, own.y2, wall);
}

bool CrossesAt(float x1, float y1, float x2, float y2, const CEntityWall& wall, float& x, float& y) {
    return SegmentsIntersectAt(x1, y1, x2, y2, wall.x1, wall.y1, wall.x2, wall.y2, &x, &y);
}

} // namespace

CEntity::PlayArea CEntity::GetPlayArea() const {
    if (!owner_) {
        const float huge = std::numeric_limits<float>::max();
        return {-huge, huge, -huge, huge};
    }
    return {owner_->GetVariable("boundx1"_hot)->GetFloat() + kPlayAreaMargin,
            owner_->GetVariable("boundx2"_hot)->GetFloat() - kPlayAreaMargin,
            owner_->GetVariable("boundy1"_hot)->GetFloat() + kPlayAreaMargin,
            owner_->GetVariable("boundy2"_hot)->GetFloat() - kPlayAreaMargin};
}

CCollisionIndex* CEntity::GetCollisionIndex() const { return owner_ ? owner_->GetCollisionIndex() : nullptr; }

namespace {

bool IsInside(float x, float y, const CEntity::PlayArea& area) {
    return x >= area.x1 && x <= area.x2 && y >= area.y1 && y <= area.y2;
}

} // namespace

const CWallIndex* CEntity::GetWallIndex() const {
    if (wallsInUse_ <= CWallIndex::kLeastWalls || !CWallIndex::IsEnabled())
        return nullptr;
    return &renderer_->GetWallIndex();
}

inline CWallWalk CEntity::GetWallsNear(const CWallBox& box) const {
    if (wallsInUse_ <= 0)
        return {};
    return CWallWalk::Near(renderer_->GetWalls(), wallsInUse_, GetWallPlacement(), GetWallIndex(), box);
}

inline CWallWalk CEntity::GetOwnWalls() const {
    if (wallsInUse_ <= 0)
        return {};
    return CWallWalk::InTurn(renderer_->GetWalls(), wallsInUse_, GetWallPlacement());
}

CCollisionAnswer CEntity::HasWallOfGroup(int group) const {
    if (wallsInUse_ <= 0)
        return CCollisionAnswer::Clear();
    if (const CWallIndex* const index = GetWallIndex()) {
        const bool has =
            (group != 0 && index->HasGroup(group)) || (collisionGroup_ == group && index->HasGroup(0));
        return has ? CCollisionAnswer::Hit() : CCollisionAnswer::Clear();
    }
    if (!CCollisionWork::Take(wallsInUse_))
        return CCollisionAnswer::Unfinished();
    const std::vector<CRendererWall>& walls = renderer_->GetWalls();
    for (int j = 0; j < wallsInUse_; ++j)
        if (EffectiveGroup(walls[j], *this) == group)
            return CCollisionAnswer::Hit();
    return CCollisionAnswer::Clear();
}

void CEntity::GatherWallsNear(const CWallBox& box, std::vector<int>& near) const {
    near.clear();
    CWallWalk walls = GetWallsNear(box);
    for (auto wall = walls.begin(); wall != walls.end(); ++wall)
        near.push_back(wall.GetIndex());
    // The index gives them cell by cell.
    std::sort(near.begin(), near.end());
}

// Any pair of walls in use that cross, of equal effective groups (or of
// the other's walls, those of the group given).
CCollisionAnswer CEntity::WallsMeet(const CEntity& other, std::optional<int> ofGroup) const {
    CWallWalk own = GetOwnWalls();
    for (const CEntityWall& mine : own) {
        const int group = ofGroup.value_or(EffectiveGroup(mine, *this));
        CWallWalk near = other.GetWallsNear(CWallBox::Of(mine));
        for (const CEntityWall& wall : near)
            if (EffectiveGroup(wall, other) == group && Crosses(mine, wall))
                return CCollisionAnswer::Hit();
        if (!near.IsFinished())
            return CCollisionAnswer::Unfinished();
    }
    return CCollisionAnswer::NoneFound(own.IsFinished());
}

// With the position strictly inside the other's bounds: a crossing of the
// other's walls of this entity's group, or four rays from the position
// (up, down, left, right, to the other's bounds) that each cross one of
// them. A side where the other reaches beyond the play area counts as
// crossed. Only whether a ray crosses matters, not how often: a wall
// crossing the ray up is not asked about the ray down, nor one crossing
// the ray left about the ray right.
CCollisionAnswer CEntity::StandsInsideOutline(const CEntity& other, const PlayArea& area) const {
    const int group = EffectiveGroup(renderer_->GetWalls()[0], *this);
    if (const CCollisionAnswer has = other.HasWallOfGroup(group); !has.IsHit())
        return has;
    if (const CCollisionAnswer crossing = WallsMeet(other, group); crossing.CountsAsHit())
        return crossing;

    const float x = positionX_, y = positionY_;
    const float x1 = other.boundX1_, x2 = other.boundX2_, y1 = other.boundY1_, y2 = other.boundY2_;
    enum { kUp, kDown, kLeft, kRight };
    const CEntityWall rays[4] = {{x, y, x, y2}, {x, y, x, y1}, {x, y, x1, y}, {x, y, x2, y}};
    std::array<bool, 4> crossed{};
    for (const int r : {kUp, kDown, kLeft, kRight}) {
        const CEntityWall& ray = rays[r];
        const CEntityWall* const before = r == kDown || r == kRight ? &rays[r - 1] : nullptr;
        CWallWalk near = other.GetWallsNear(CWallBox::Of(ray));
        for (const CEntityWall& wall : near) {
            if (EffectiveGroup(wall, other) == group && !(before && Crosses(*before, wall)) &&
                Crosses(ray, wall)) {
                crossed[r] = true;
                break;
            }
        }
        if (!near.IsFinished())
            return CCollisionAnswer::Unfinished();
    }
    const std::array<bool, 4> beyond = {y2 > area.y2, area.y1 > y1, area.x1 > x1, x2 > area.x2};
    if (std::ranges::all_of(crossed, std::identity{}))
        return std::ranges::all_of(beyond, std::identity{}) ? CCollisionAnswer::Clear()
                                                            : CCollisionAnswer::Hit();
    for (const int r : {kUp, kDown, kLeft, kRight})
        if (!crossed[r] && !beyond[r])
            return CCollisionAnswer::Clear();
    return CCollisionAnswer::Hit();
}

// A hit names the other as the last collider; a test that could not finish
// names none.
CCollisionAnswer CEntity::HitsEntity(CEntity& other, const PlayArea& area) {
    if (&other == this || !other.IsVisible() || !BoundsOverlap(*this, other))
        return CCollisionAnswer::Clear();
    const bool inside = positionX_ > other.boundX1_ && positionX_ < other.boundX2_ &&
                        positionY_ > other.boundY1_ && positionY_ < other.boundY2_;
    const CCollisionAnswer answer = inside ? StandsInsideOutline(other, area) : WallsMeet(other);
    if (answer.IsHit())
        lastCollider_ = &other;
    return answer;
}

CCollisionAnswer CEntity::AskCollision() {
    if (!renderer_ || wallsInUse_ <= 0)
        return CCollisionAnswer::Clear();
    const PlayArea area = GetPlayArea();
    if (!IsInside(positionX_, positionY_, area))
        return CCollisionAnswer::Hit();
    const CCollisionAllowance allowance(ECollisionAllowance::Test);
    for (CEntity* const other :
         CCollisionIndex::Nearby(GetCollisionIndex(), this, boundX1_, boundY1_, boundX2_, boundY2_))
        if (const CCollisionAnswer answer = HitsEntity(*other, area); answer.CountsAsHit())
            return answer;
    return CCollisionAnswer::Clear();
}

CCollisionAnswer CEntity::AskWallCollision() {
    if (!renderer_ || wallsInUse_ <= 0)
        return CCollisionAnswer::Clear();
    if (!IsInside(positionX_, positionY_, GetPlayArea()))
        return CCollisionAnswer::Hit();
    const CCollisionAllowance allowance(ECollisionAllowance::Test);
    for (CEntity* const other :
         CCollisionIndex::Nearby(GetCollisionIndex(), this, boundX1_, boundY1_, boundX2_, boundY2_)) {
        if (other == this || !other->IsVisible() || !BoundsOverlap(*this, *other))
            continue;
        const CCollisionAnswer answer = WallsMeet(*other);
        if (answer.IsHit())
            lastCollider_ = other;
        if (answer.CountsAsHit())
            return answer;
    }
    return CCollisionAnswer::Clear();
}

CCollisionAnswer CEntity::AskCollisionWith(CEntity& other) {
    if (!renderer_ || wallsInUse_ <= 0)
        return CCollisionAnswer::Clear();
    const CCollisionAllowance allowance(ECollisionAllowance::Test);
    return HitsEntity(other, GetPlayArea());
}

CCollisionAnswer CEntity::AskWallCollisionWith(CEntity& other) {
    if (!renderer_ || wallsInUse_ <= 0 || &other == this || !other.IsVisible() ||
        !BoundsOverlap(*this, other))
        return CCollisionAnswer::Clear();
    const CCollisionAllowance allowance(ECollisionAllowance::Test);
    return WallsMeet(other);
}

CCollisionAnswer CEntity::AskMoveTo(float x, float y, bool full) {
    const CCollisionAllowance allowance(ECollisionAllowance::Test);
    lastCollider_ = nullptr;
    const float oldX = positionX_;
    const float oldY = positionY_;
    positionX_ = x;
    positionY_ = y;
    UpdateWorldBounds();
    const CCollisionAnswer answer = full ? AskCollision() : AskWallCollision();
    positionX_ = oldX;
    positionY_ = oldY;
    UpdateWorldBounds();
    return answer;
}

// The motion step from (oldX, oldY) to the present position ended in the
// last collider. The entity goes as far as it can (half a unit short of the
// first wall met), then slides along that wall by what is left of the step,
// the more the flatter the angle of approach; a head-on move does not slide.
//
// A move from a free place ends in a free place: the places the slide tries
// must pass the full test there, or it stays where it was. Only the ends of
// this entity's walls are followed to the first wall met, so a figure wider
// than one it steps onto passes its ends by on either side and meets none
// of its walls, and the walls-only test finds none crossing once it stands
// over the whole of it. An entity that stood in a collision already (inside
// another's outline) may move as long as it crosses no wall.
void CEntity::SlideAlongCollider(float oldX, float oldY) {
    // The slide's tests within it count only; the places it tries are taken
    // only when the test there finishes clear.
    const CCollisionAllowance allowance(ECollisionAllowance::Test);
    CEntity* const collider = lastCollider_;
    const float newX = positionX_, newY = positionY_;
    const float stepX = newX - oldX, stepY = newY - oldY;
    float best = stepX * stepX + stepY * stepY;
    bool found = false;
    float crossX = 0, crossY = 0;
    CEntityWall crossed;
    // The first crossing of equal length wins, so the collider's walls are
    // taken in their order. A search that the allowance stops keeps the
    // crossings it found.
    std::vector<int> near;
    for (const CEntityWall& own : GetOwnWalls()) {
        const int group = EffectiveGroup(own, *this);
        CWallBoxes paths;
        paths.Add(own.x1 - stepX, own.y1 - stepY, own.x1, own.y1);
        paths.Add(own.x2 - stepX, own.y2 - stepY, own.x2, own.y2);
        if (paths.IsEmpty())
            continue;
        collider->GatherWallsNear(paths.GetBox(), near);
        for (const int j : near) {
            const CEntityWall wall = collider->PlacedWall(j);
            if (EffectiveGroup(wall, *collider) != group)
                continue;
            for (const auto& [px, py] : {std::pair{own.x1, own.y1}, std::pair{own.x2, own.y2}}) {
                const float startX = px - stepX, startY = py - stepY;
                float x = 0, y = 0;
                if (!CrossesAt(startX, startY, px, py, wall, x, y))
                    continue;
                const float distance = (x - startX) * (x - startX) + (y - startY) * (y - startY);
                if (distance < best) {
                    best = distance;
                    crossX = x;
                    crossY = y;
                    crossed = wall;
                    found = true;
                }
            }
        }
    }

    const float speed = planarSpeed_;
    const float d = std::max(std::sqrt(best) - 0.5f, 0.0f);
    const float part = speed > 0 ? d / speed : 0.0f;
    positionX_ = oldX;
    positionY_ = oldY;
    UpdateWorldBounds();
    const bool startedFree = !CollidesWithBounds();
    const auto blocked = [&] { return startedFree ? CollidesWithBounds() : CollidesWithBoundsAt(); };
    positionX_ = oldX + part * stepX;
    positionY_ = oldY + part * stepY;
    UpdateWorldBounds();
    float remaining = speed - d;
    if (blocked()) {
        positionX_ = oldX;
        positionY_ = oldY;
        UpdateWorldBounds();
        remaining = speed;
    }

    if (found) {
        const float a = std::atan2(oldY - newY, oldX - newX);
        float b = std::atan2(crossed.y1 - crossY, crossed.x1 - crossX);
        float diff = std::fabs(a - b);
        if (diff > kPi)
            diff = 2 * kPi - diff;
        if (diff < kHalfPi) {
            b += kPi;
            diff = kPi - diff;
        }
        const float slide = std::min((diff - kHalfPi) / kHalfPi * remaining * 1.5f, remaining);
        const float beforeX = positionX_, beforeY = positionY_;
        positionX_ += std::cos(b) * slide;
        positionY_ += std::sin(b) * slide;
        UpdateWorldBounds();
        if (blocked()) {
            positionX_ = beforeX;
            positionY_ = beforeY;
            UpdateWorldBounds();
        }
    }
    targetX_ = positionX_;
    targetY_ = positionY_;
}

CCollisionAnswer CEntity::AskPath(float x, float y, bool nearest) {
    if (!renderer_)
        return CCollisionAnswer::Hit();
    const CCollisionAllowance allowance(ECollisionAllowance::Test);
    if (x == positionX_ && y == positionY_)
        return AskCollision();
    if (const CCollisionAnswer there = AskMoveTo(x, y, true); there.CountsAsHit())
        return there;
    if (wallsInUse_ <= 0)
        return CCollisionAnswer::Clear();

    // The box swept by the move: the box at the target joined to the present one.
    const CRendererBox& box = renderer_->GetBox();
    float tx1 = box.x1 * scaleX_ + x, tx2 = box.x2 * scaleX_ + x;
    float ty1 = box.y1 * scaleY_ + y, ty2 = box.y2 * scaleY_ + y;
    if (tx1 > tx2)
        std::swap(tx1, tx2);
    if (ty1 > ty2)
        std::swap(ty1, ty2);
    const float sx1 = std::min(tx1, boundX1_), sx2 = std::max(tx2, boundX2_);
    const float sy1 = std::min(ty1, boundY1_), sy2 = std::max(ty2, boundY2_);

    // The move itself meets the walls of this entity's collision group; the
    // paths of the ends of each own wall meet the walls of that wall's group.
    lastCollider_ = nullptr;
    const float moveX = x - positionX_, moveY = y - positionY_;
    float best = moveX * moveX + moveY * moveY;
    for (CEntity* const other : CCollisionIndex::Nearby(GetCollisionIndex(), this, sx1, sy1, sx2, sy2)) {
        if (other == this || !other->renderer_ || !other->visible_ || other->wallsInUse_ <= 0 ||
            !RectsOverlap(sx1, sy1, sx2, sy2, other->boundX1_, other->boundY1_, other->boundX2_,
                          other->boundY2_))
            continue;
        // A crossing from (startX, startY) at (cx, cy); true when the answer is known.
        auto met = [&](float startX, float startY, float cx, float cy) {
            if (!nearest) {
                lastCollider_ = other;
                return true;
            }
            const float distance = (cx - startX) * (cx - startX) + (cy - startY) * (cy - startY);
            if (distance < best) {
                best = distance;
                lastCollider_ = other;
            }
            return false;
        };
        CWallWalk along = other->GetWallsNear(CWallBox::Of(positionX_, positionY_, x, y));
        for (const CEntityWall& wall : along) {
            float cx = 0, cy = 0;
            if (EffectiveGroup(wall, *other) == collisionGroup_ &&
                CrossesAt(positionX_, positionY_, x, y, wall, cx, cy) && met(positionX_, positionY_, cx, cy))
                return CCollisionAnswer::Hit();
        }
        if (!along.IsFinished())
            return CCollisionAnswer::Unfinished();
        CWallWalk own = GetOwnWalls();
        for (const CEntityWall& mine : own) {
            const int group = EffectiveGroup(mine, *this);
            CWallBoxes paths;
            paths.Add(mine.x1, mine.y1, mine.x1 + moveX, mine.y1 + moveY);
            paths.Add(mine.x2, mine.y2, mine.x2 + moveX, mine.y2 + moveY);
            CWallWalk near = other->GetWallsNear(paths.GetBox());
            for (const CEntityWall& wall : near) {
                if (EffectiveGroup(wall, *other) != group)
                    continue;
                float cx = 0, cy = 0;
                for (const auto& [px, py] : {std::pair{mine.x1, mine.y1}, std::pair{mine.x2, mine.y2}})
                    if (CrossesAt(px, py, px + moveX, py + moveY, wall, cx, cy) && met(px, py, cx, cy))
                        return CCollisionAnswer::Hit();
            }
            if (!near.IsFinished())
                return CCollisionAnswer::Unfinished();
        }
        if (!own.IsFinished())
            return CCollisionAnswer::Unfinished();
    }
    return lastCollider_ ? CCollisionAnswer::Hit() : CCollisionAnswer::Clear();
}

CSegmentHits CEntity::AskSegment(float x1, float y1, float x2, float y2, bool nearest, CEntity** results,
                                 int capacity) {
    const CCollisionAllowance allowance(ECollisionAllowance::Test);
    lastCollider_ = nullptr;
    const int direction = TruncateToInt(std::atan2(y2 - y1, x2 - x1) * 180.0 / 3.14159265358979323846);
    const int side = WrapDegree(direction + 90);
    const float offsetX = 5.0f * g_cosTable[side];
    const float offsetY = 5.0f * g_sinTable[side];
    const float segments[3][4] = {{x1, y1, x2, y2},
                                  {x1 + offsetX, y1 + offsetY, x2 + offsetX, y2 + offsetY},
                                  {x1 - offsetX, y1 - offsetY, x2 - offsetX, y2 - offsetY}};
    const float bx1 = std::min(x1, x2), bx2 = std::max(x1, x2);
    const float by1 = std::min(y1, y2), by2 = std::max(y1, y2);
    CWallBoxes thick;
    for (const auto& segment : segments)
        thick.Add(segment[0], segment[1], segment[2], segment[3]);

    float best = std::numeric_limits<float>::max();
    int stored = 0;
    for (CEntity* const other : CCollisionIndex::Nearby(GetCollisionIndex(), this, bx1, by1, bx2, by2)) {
        if (other == this || !other->renderer_ || !other->visible_ || other->wallsInUse_ <= 0 ||
            !RectsOverlap(bx1, by1, bx2, by2, other->boundX1_, other->boundY1_, other->boundX2_,
                          other->boundY2_))
            continue;
        bool hit = false;
        CWallWalk near = other->GetWallsNear(thick.GetBox());
        for (const CEntityWall& wall : near) {
            if (EffectiveGroup(wall, *other) != collisionGroup_)
                continue;
            for (const auto& segment : segments) {
                float cx = 0, cy = 0;
                if (!CrossesAt(segment[0], segment[1], segment[2], segment[3], wall, cx, cy))
                    continue;
                if (!nearest) {
                    lastCollider_ = other;
                    return {1, CCollisionAnswer::Hit()};
                }
                hit = true;
                const float distance = (cx - x1) * (cx - x1) + (cy - y1) * (cy - y1);
                if (distance < best) {
                    best = distance;
                    lastCollider_ = other;
                }
            }
        }
        // An entity hit before the allowance stopped the walk is kept.
        if (hit && results && stored < capacity)
            results[stored++] = other;
        if (!near.IsFinished())
            return {lastCollider_ ? stored : 0, CCollisionAnswer::Unfinished()};
    }
    return lastCollider_ ? CSegmentHits{stored, CCollisionAnswer::Hit()} : CSegmentHits{};
}

void CEntity::PushOutOfCollision() {
    // Each round closes a side or clears another collider; this bounds the
    // rounds however the colliders are laid out.
    constexpr int kMaxRounds = 4096;
    constexpr float kClosed = 1000000.0f;
    const CCollisionAllowance allowance(ECollisionAllowance::Test);
    float sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
    if (!GetFirstWall(sx1, sy1, sx2, sy2))
        return;
    const float px = positionX_, py = positionY_, pz = positionZ_;
    sx1 -= px;
    sx2 -= px;
    sy1 -= py;
    sy2 -= py;

    enum { kLeft, kRight, kUp, kDown };
    bool closed[4] = {false, false, false, false};
    float candidate[4] = {0, 0, 0, 0};
    int lastSide = -1;
    const CEntity* previous = nullptr;
    for (int round = 0; round < kMaxRounds; ++round) {
        lastCollider_ = nullptr;
        if (!CollidesWithBounds() || !lastCollider_)
            return;
        const CEntity* const collider = lastCollider_;
        float rx1 = 0, ry1 = 0, rx2 = 0, ry2 = 0;
        collider->GetFirstWall(rx1, ry1, rx2, ry2);
        const float left = rx1 - sx2 - 1, right = rx2 - sx1 + 1;
        const float up = ry2 - sy1 + 1, down = ry1 - sy2 - 1;
        if (round == 0) {
            candidate[kLeft] = left;
            candidate[kRight] = right;
            candidate[kUp] = up;
            candidate[kDown] = down;
        } else if (collider == previous) {
            closed[lastSide] = true;
            if (closed[kLeft] && closed[kRight] && closed[kUp] && closed[kDown])
                return;
        } else {
            switch (lastSide) {
            case kLeft:
                candidate[kLeft] = std::min(candidate[kLeft], left);
                break;
            case kRight:
                candidate[kRight] = std::max(candidate[kRight], right);
                break;
            case kUp:
                candidate[kUp] = std::max(candidate[kUp], up);
                break;
            default:
                candidate[kDown] = std::min(candidate[kDown], down);
                break;
            }
        }
        const float distance[4] = {closed[kLeft] ? kClosed : std::fabs(candidate[kLeft] - px),
                                   closed[kRight] ? kClosed : std::fabs(candidate[kRight] - px),
                                   closed[kUp] ? kClosed : std::fabs(candidate[kUp] - py),
                                   closed[kDown] ? kClosed : std::fabs(candidate[kDown] - py)};
        int side = kLeft;
        for (int s = kRight; s <= kDown; ++s)
            if (distance[s] < distance[side])
                side = s;
        if (side == kLeft || side == kRight)
            SetPosition(candidate[side], py, pz);
        else
            SetPosition(px, candidate[side], pz);
        lastSide = side;
        previous = collider;
    }
}
