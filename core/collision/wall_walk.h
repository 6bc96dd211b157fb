// CWallWalk: an entity's walls in use, placed in the world, one at a time,
// for a collision test to look at in a range-for; at the end the walk
// tells whether it gave every wall it had to (IsFinished), or stopped
// because the allowance in force refused the work (CCollisionAllowance).
//
// A walk is one of two kinds:
// - the walls near a box (CEntity::GetWallsNear): of an entity of many
//   walls only those whose boxes, placed, meet the box, found through the
//   renderer's index (CWallIndex::Cursor, which takes its steps as it goes);
//   of an entity of few walls every one, the steps for all of them taken
//   before the first;
// - the entity's own walls in their order (CEntity::GetOwnWalls), each
//   given only while the allowance is not spent: the steps are taken by
//   the walls they are compared with.
//
// A walk is walked once; its iterator is only a handle on the walk.
#pragma once

#include "core/collision/collision_work.h"
#include "core/collision/wall_index.h"
#include "core/entities/entity.h"
#include "core/resources/renderer_data.h"

#include <optional>
#include <vector>

class CWallWalk {
public:
    // Of the renderer's walls [0, count), placed: those near the box
    // through the index when there is one, else every one; or every one in
    // turn while the allowance lasts.
    static CWallWalk Near(const std::vector<CRendererWall>& walls, int count, const CWallPlacement& placement,
                          const CWallIndex* index, const CWallBox& box) {
        return index ? CWallWalk(CWallIndex::Cursor(*index, walls, placement, box))
                     : CWallWalk(walls, count, placement, false);
    }
    static CWallWalk InTurn(const std::vector<CRendererWall>& walls, int count,
                            const CWallPlacement& placement) {
        return CWallWalk(walls, count, placement, true);
    }
    // No walls.
    CWallWalk() = default;

    struct End {};
    class Iterator {
    public:
        explicit Iterator(CWallWalk& walk) : walk_(&walk) {}
        const CEntityWall& operator*() const { return walk_->wall_; }
        Iterator& operator++() {
            walk_->Step();
            return *this;
        }
        bool operator!=(End) const { return !walk_->done_; }
        // The number of the wall, among the renderer's.
        int GetIndex() const { return walk_->cursor_ ? walk_->cursor_->GetIndex() : walk_->at_; }

    private:
        CWallWalk* walk_;
    };

    Iterator begin() {
        if (!cursor_ && !whileAllowed_ && count_ > 0 && !CCollisionWork::Take(count_)) {
            cut_ = true;
            done_ = true;
        } else {
            Step();
        }
        return Iterator(*this);
    }
    End end() const { return {}; }

    // Every wall it had to give was given (or a hit was found before the
    // end).
    bool IsFinished() const { return cursor_ ? !cursor_->WasRefused() : !cut_; }

private:
    CWallWalk(const std::vector<CRendererWall>& walls, int count, const CWallPlacement& placement,
              bool whileAllowed)
        : walls_(walls.data()), count_(count), placement_(placement), whileAllowed_(whileAllowed) {}
    explicit CWallWalk(const CWallIndex::Cursor& cursor) : cursor_(cursor) {}

    void Step() {
        if (cursor_) {
            done_ = !cursor_->Next();
            if (!done_)
                wall_ = cursor_->GetWall();
        } else if (++at_ >= count_) {
            done_ = true;
        } else if (whileAllowed_ && CCollisionWork::IsSpent()) {
            cut_ = true;
            done_ = true;
        } else {
            wall_ = placement_.Place(walls_[at_]);
        }
    }

    const CRendererWall* walls_ = nullptr;
    int at_ = -1;
    int count_ = 0;
    CWallPlacement placement_;
    bool whileAllowed_ = false;
    bool cut_ = false;
    bool done_ = false;
    CEntityWall wall_;
    std::optional<CWallIndex::Cursor> cursor_;
};
