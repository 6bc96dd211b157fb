// CWallIndex: the walls of one entity filed by where their boxes lie, so
// that a collision test looks only at the walls whose boxes meet the box
// of its segment, not at every wall of every entity near it.
//
// The segment test (SegmentsIntersect) compares the boxes of its two
// segments before anything else and finds nothing when they lie apart: a
// wall whose box does not meet a segment's cannot meet the segment, so
// leaving it out changes no answer. The boxes are taken exactly as that
// comparison takes them (CWallBox), the wall always as the test's second
// segment.
//
// A grid of at most 256 x 256 cells is laid over the walls' boxes and each
// wall is filed in every cell its box covers. A wall whose box has a side
// that is not a number meets nothing and is left out. The walls whose
// boxes cover the most cells (long diagonals, walls reaching to infinity)
// are kept in a list that every query looks at instead, so that the filing
// takes at most a few entries per wall. A query whose box covers more
// cells than the index has entries looks at every wall.
//
// The work is counted (core/collision_work.h): the build spends its walls,
// cells and entries, a query its cells and the walls it looks at, and a
// query stops when its allowance is spent.
#pragma once

#include "core/collision_work.h"
#include "core/entity.h"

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
    static CWallBox Of(const CEntityWall& wall) { return Of(wall.x1, wall.y1, wall.x2, wall.y2); }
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

    // Files the walls (an entity's world walls, all of them).
    void Build(const std::vector<CEntityWall>& walls);

    // Whether a wall's own group is that one.
    bool HasGroup(int group) const { return std::binary_search(groups_.begin(), groups_.end(), group); }

    // Calls visit(i) for the walls i (those it was built from) whose boxes
    // meet the box, each once, until visit returns true (then true). False
    // when it has looked at them all, or when the allowance in force is
    // spent.
    template <class Visit>
    bool VisitNear(const std::vector<CEntityWall>& walls, const CWallBox& box, Visit&& visit) const;

private:
    struct Filed {
        // The wall's first cell.
        std::uint16_t x1 = 0, y1 = 0;
        enum : std::uint8_t { kNothing, kInCells, kEverywhere } where = kNothing;
    };

    int ColumnOf(double x) const;
    int RowOf(double y) const;
    template <class Visit>
    bool VisitAll(const std::vector<CEntityWall>& walls, const CWallBox& box, Visit& visit) const;

    static inline bool enabled_ = true;

    std::vector<Filed> walls_;
    std::vector<int> cellStart_; // the walls of cell c: cellWalls_[cellStart_[c] .. cellStart_[c + 1])
    std::vector<int> cellWalls_;
    std::vector<int> everywhere_; // looked at by every query
    std::vector<int> groups_;     // the walls' own groups, sorted, once each
    // Working lists of the build: walls by the cells they cover, and each
    // cell's next free place.
    std::vector<std::int64_t> tally_;
    std::vector<int> nextFree_;
    // The box around every wall that can meet anything (infinities
    // included): a box that misses it meets no wall.
    CWallBoxes reach_;
    int columns_ = 1, rows_ = 1;
    double x0_ = 0, y0_ = 0, cellWidth_ = 0, cellHeight_ = 0;
};

template <class Visit>
bool CWallIndex::VisitAll(const std::vector<CEntityWall>& walls, const CWallBox& box, Visit& visit) const {
    if (!CCollisionWork::Take(static_cast<std::int64_t>(walls_.size())))
        return false;
    for (std::size_t i = 0; i < walls_.size(); ++i)
        if (walls_[i].where != Filed::kNothing && box.Meets(CWallBox::Of(walls[i])) &&
            visit(static_cast<int>(i)))
            return true;
    return false;
}

template <class Visit>
bool CWallIndex::VisitNear(const std::vector<CEntityWall>& walls, const CWallBox& box, Visit&& visit) const {
    if (!box.CanMeet() || reach_.IsEmpty() || !box.Meets(reach_.GetBox()))
        return false;
    const int x1 = ColumnOf(box.minX), x2 = ColumnOf(box.maxX);
    const int y1 = RowOf(box.minY), y2 = RowOf(box.maxY);
    const std::int64_t cells = static_cast<std::int64_t>(x2 - x1 + 1) * (y2 - y1 + 1);
    if (cells > static_cast<std::int64_t>(cellWalls_.size() + walls_.size()))
        return VisitAll(walls, box, visit);
    if (!CCollisionWork::Take(cells + static_cast<std::int64_t>(everywhere_.size())))
        return false;
    for (const int i : everywhere_)
        if (box.Meets(CWallBox::Of(walls[i])) && visit(i))
            return true;
    for (int x = x1; x <= x2; ++x) {
        for (int y = y1; y <= y2; ++y) {
            const int cell = x * rows_ + y;
            const int from = cellStart_[cell], to = cellStart_[cell + 1];
            if (from == to)
                continue;
            if (!CCollisionWork::Take(to - from))
                return false;
            for (int k = from; k < to; ++k) {
                const int i = cellWalls_[k];
                const Filed& wall = walls_[i];
                // Each wall is looked at in the first cell it shares with the box.
                if (x == std::max<int>(wall.x1, x1) && y == std::max<int>(wall.y1, y1) &&
                    box.Meets(CWallBox::Of(walls[i])) && visit(i))
                    return true;
            }
        }
    }
    return false;
}
