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
// The work is counted (core/collision/collision_work.h): the build spends
// its walls, cells and entries, a query (CWallIndex::Cursor) its cells and
// the walls it looks at, and a query stops when its allowance is spent.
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

// Defined here, beside the placement, so that the collision tests, which
// ask for it of every entity they look at, take it inline.
inline CWallPlacement CEntity::GetWallPlacement() const {
    return {placedScaleX_, placedScaleY_, placedX_, placedY_};
}

// The boxes of several segments at once: a box that meets each wall that
// one of theirs meets. Segments whose boxes meet nothing are left out;
// without any the box meets nothing.
class CWallBoxes {
public:
    void Add(float x1, float y1, float x2, float y2) {
        const CWallBox box = CWallBox::Of(x1, y1, x2, y2);
        if (!box.CanMeet())
            return;
        if (empty_) {
            box_ = box;
            empty_ = false;
            return;
        }
        box_.minX = std::min(box_.minX, box.minX);
        box_.maxX = std::max(box_.maxX, box.maxX);
        box_.minY = std::min(box_.minY, box.minY);
        box_.maxY = std::max(box_.maxY, box.maxY);
    }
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

    class Cursor;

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

// The walls (of those the index was built from) whose boxes, placed, meet
// a box in the world, each once, one at a time, placed. The cursor takes
// its steps from the allowance in force as it goes (the cells it looks in
// and the walls filed there) and stops where the allowance refuses them.
class CWallIndex::Cursor {
public:
    Cursor(const CWallIndex& index, const std::vector<CRendererWall>& walls, const CWallPlacement& placement,
           const CWallBox& box)
        : index_(&index), walls_(&walls), placement_(placement), box_(box) {}

    // Moves to the next wall: false once there are no more, or once the
    // allowance refused the work.
    bool Next();
    // The wall moved to: its number among the walls, and where it stands.
    int GetIndex() const { return i_; }
    const CEntityWall& GetWall() const { return wall_; }
    // The allowance refused work, so walls may have been left out.
    bool WasRefused() const { return cut_; }

private:
    // Where the cursor is: before its first step, among every wall (a box
    // over more cells than the index has entries), among the walls that
    // every query looks at, in the cells, or done.
    enum EPhase : std::uint8_t { kStart, kAll, kEverywhere, kCells, kDone };

    void Start();
    bool NextCell();
    // Places wall i: true when its box meets the cursor's.
    bool Look(int i);

    const CWallIndex* index_;
    const std::vector<CRendererWall>* walls_;
    CWallPlacement placement_;
    CWallBox box_;
    EPhase phase_ = kStart;
    bool cut_ = false;
    Cells near_{};
    // The cell looked in, and the entry (or wall) looked at last and the
    // end of those of the phase.
    int x_ = 0, y_ = 0;
    int at_ = 0, end_ = 0;
    int i_ = -1;
    CEntityWall wall_;
};
