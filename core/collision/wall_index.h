// CWallIndex: the walls of one renderer filed by where their boxes lie, so
// that a collision test looks only at the walls whose boxes meet the box
// of its segment, not at every wall of every entity near it. The index is
// the renderer's, built once in its own units and shared by every entity
// that shows it; each entity places the walls in the world by its scale
// and position (CWallPlacement), and a query turns its box back into the
// renderer's units to find the cells to look in.
//
// The segment test (SegmentsIntersect) compares the boxes of its two
// segments before anything else and finds nothing when they lie apart: a
// wall whose box does not meet a segment's cannot meet the segment, so
// leaving it out changes no answer. The boxes are taken exactly as that
// comparison takes them (CWallBox), the wall always as the test's second
// segment, placed in the world as the entity places it.
//
// A grid of at most 256 x 256 cells is laid over the walls' boxes and each
// wall is filed in every cell its box covers. A wall whose box has a side
// that is not a number meets nothing and is left out. The walls whose
// boxes cover the most cells (long diagonals, walls reaching to infinity)
// are kept in a list that every query looks at instead, so that the filing
// takes at most a few entries per wall. A query whose box covers more
// cells than the index has entries looks at every wall.
//
// A query's box, taken back into the renderer's units, is widened by far
// more than the rounding of the placement can move a wall, so that the
// cells looked in hold every wall whose placed box meets the query's; each
// wall found there is then placed and compared exactly as the test will
// take it. A placement that cannot be taken back (a scale of 0 or not a
// number) or that may carry a wall past the float range looks along the
// whole of that axis.
//
// The work is counted (core/collision_work.h): the build spends its walls,
// cells and entries, a query its cells and the walls it looks at, and a
// query stops when its allowance is spent.
#pragma once

#include "core/collision/collision_work.h"
#include "core/entities/entity.h"
#include "core/resources/renderer_data.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

// A segment's box as the segment test takes it: std::min and std::max in
// the test's order, which decides the box when a coordinate is not a
// number (a side that is not a number meets nothing).
struct CWallBox {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;

    static CWallBox Of(float x1, float y1, float x2, float y2) {
        return {std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)};
    }
    template <class Wall> static CWallBox Of(const Wall& wall) {
        return Of(wall.x1, wall.y1, wall.x2, wall.y2);
    }
    // A box that meets nothing.
    static CWallBox Nothing() {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan, nan, nan};
    }
    // Every comparison with a side that is not a number fails.
    bool CanMeet() const { return minX == minX && maxX == maxX && minY == minY && maxY == maxY; }
    // The test's own comparison, this box as its first segment's and the
    // wall's as the second.
    bool Meets(const CWallBox& wall) const {
        return maxX >= wall.minX && wall.maxX >= minX && maxY >= wall.minY && wall.maxY >= minY;
    }
};

// Where an entity's walls lie in the world: each renderer wall scaled and
// moved, in floats, exactly as the tests take it.
struct CWallPlacement {
    float scaleX = 1, scaleY = 1, x = 0, y = 0;

    CEntityWall Place(const CRendererWall& wall) const {
        return {wall.x1 * scaleX + x, wall.y1 * scaleY + y, wall.x2 * scaleX + x, wall.y2 * scaleY + y,
                wall.group};
    }
};

// The boxes of several segments at once: a box that meets each wall that
// one of theirs meets. Segments whose boxes meet nothing are left out;
// without any the box meets nothing.
class CWallBoxes {
public:
    void Add(float x1, float y1, float x2, float y2);
    bool IsEmpty() const { return empty_; }
    const CWallBox& GetBox() const { return box_; }

private:
    CWallBox box_ = CWallBox::Nothing();
    bool empty_ = true;
};

class CWallIndex {
public:
    // Entities with more walls than this are indexed; a test looks at all
    // the walls of the others.
    static constexpr int kLeastWalls = 16;
    static constexpr int kMaxSide = 256;
    // The entries the cells hold at most: a few per wall and per cell (the
    // walls of nested rooms take about a dozen a wall), so that the index
    // takes at most a few times the room of the walls themselves.
    static constexpr std::int64_t kEntriesPerWall = 8;
    static constexpr std::int64_t kEntriesPerCell = 8;

    // With the index off every test looks at every wall (the reference the
    // index must agree with; also for measurements).
    static void SetEnabled(bool on) { enabled_ = on; }
    static bool IsEnabled() { return enabled_; }

    // Files the walls (a renderer's, all of them, in its units).
    void Build(const std::vector<CRendererWall>& walls);

    // Whether a wall's own group is that one.
    bool HasGroup(int group) const { return std::binary_search(groups_.begin(), groups_.end(), group); }

    // Calls visit(i, wall) for the walls i (of those it was built from)
    // whose boxes, placed, meet the box in the world, each once, with the
    // wall placed, until visit returns true (then true). False when it has
    // looked at them all, or when the allowance in force is spent.
    template <class Visit>
    bool VisitNear(const std::vector<CRendererWall>& walls, const CWallPlacement& placement,
                   const CWallBox& box, Visit&& visit) const;

private:
    struct Filed {
        // The wall's first cell.
        std::uint16_t x1 = 0, y1 = 0;
        enum : std::uint8_t { kNothing, kInCells, kEverywhere } where = kNothing;
    };

    // The cells a query looks in: those of every wall whose placed box may
    // meet the box in the world. False when no wall's can.
    struct Cells {
        int x1, y1, x2, y2;
        std::int64_t GetCount() const { return static_cast<std::int64_t>(x2 - x1 + 1) * (y2 - y1 + 1); }
    };
    bool GetCellsNear(const CWallPlacement& placement, const CWallBox& box, Cells& cells) const;

    int ColumnOf(double x) const;
    int RowOf(double y) const;
    template <class Visit>
    bool VisitAll(const std::vector<CRendererWall>& walls, const CWallPlacement& placement,
                  const CWallBox& box, Visit& visit) const;

    static inline bool enabled_ = true;

    std::vector<Filed> walls_;
    std::vector<int> cellStart_; // the walls of cell c: cellWalls_[cellStart_[c] .. cellStart_[c + 1])
    std::vector<int> cellWalls_;
    std::vector<int> everywhere_; // looked at by every query
    std::vector<int> groups_;     // the walls' own groups, sorted, once each
    // The box around every wall that can meet anything, in the renderer's
    // units (infinities included): a query that misses it, taken back into
    // those units, meets no wall.
    CWallBoxes reach_;
    // The largest finite distance of a wall's end from the origin along
    // each axis: how far a placement may carry a wall.
    double farthestX_ = 0, farthestY_ = 0;
    int columns_ = 1, rows_ = 1;
    double x0_ = 0, y0_ = 0, cellWidth_ = 0, cellHeight_ = 0;
};

template <class Visit>
bool CWallIndex::VisitAll(const std::vector<CRendererWall>& walls, const CWallPlacement& placement,
                          const CWallBox& box, Visit& visit) const {
    if (!CCollisionWork::Take(static_cast<std::int64_t>(walls_.size())))
        return false;
    for (std::size_t i = 0; i < walls_.size(); ++i) {
        if (walls_[i].where == Filed::kNothing)
            continue;
        const CEntityWall wall = placement.Place(walls[i]);
        if (box.Meets(CWallBox::Of(wall)) && visit(static_cast<int>(i), wall))
            return true;
    }
    return false;
}

template <class Visit>
bool CWallIndex::VisitNear(const std::vector<CRendererWall>& walls, const CWallPlacement& placement,
                           const CWallBox& box, Visit&& visit) const {
    Cells near{};
    if (!box.CanMeet() || !GetCellsNear(placement, box, near))
        return false;
    if (near.GetCount() > static_cast<std::int64_t>(cellWalls_.size() + walls_.size()))
        return VisitAll(walls, placement, box, visit);
    if (!CCollisionWork::Take(near.GetCount() + static_cast<std::int64_t>(everywhere_.size())))
        return false;
    // The wall placed, and visited when its box meets the query's.
    auto look = [&](int i) {
        const CEntityWall wall = placement.Place(walls[i]);
        return box.Meets(CWallBox::Of(wall)) && visit(i, wall);
    };
    for (const int i : everywhere_)
        if (look(i))
            return true;
    for (int x = near.x1; x <= near.x2; ++x) {
        for (int y = near.y1; y <= near.y2; ++y) {
            const int cell = x * rows_ + y;
            const int from = cellStart_[cell], to = cellStart_[cell + 1];
            if (from == to)
                continue;
            if (!CCollisionWork::Take(to - from))
                return false;
            for (int k = from; k < to; ++k) {
                const int i = cellWalls_[k];
                const Filed& filed = walls_[i];
                // Each wall is looked at in the first cell it shares with the box.
                if (x == std::max<int>(filed.x1, near.x1) && y == std::max<int>(filed.y1, near.y1) && look(i))
                    return true;
            }
        }
    }
    return false;
}
