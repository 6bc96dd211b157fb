// CBlockingPass: the cells that one collision entity blocks while the path
// grid is built, found from its walls (path_blocking.cpp for the cells a
// wall cuts, path_enclosure.cpp for the cells its walls enclose). The pass
// keeps its working lists from one entity to the next, and the budget of
// the whole build: every wall it prepares, and every cell, column or row it
// looks at for a wall, is a step. Once the budget is spent the pass stops
// where it stands; the cells it found blocked until then stay blocked.
#pragma once

#include "core/resources/renderer_data.h"
#include "world/paths/wall_reach.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class CPathGrid;

namespace path {

// Half the side of the square tested around a cell centre.
inline constexpr float kHalfSquare = 30.0f;

// Cells in inclusive ranges; a range whose first cell is past its last is
// empty.
struct CellSpan {
    int from = 0, to = -1;
    bool IsEmpty() const { return from > to; }
};

// The span narrowed to the columns (rows) whose centres may lie from a to
// b: a cell more on each side for the rounding of the doubles, the cell
// tests deciding.
void NarrowToColumns(double a, double b, CellSpan& span);
void NarrowToRows(double a, double b, CellSpan& span);

// The segment test, with the wall as the second segment.
bool Crosses(float x1, float y1, float x2, float y2, const CWallReach& wall);

} // namespace path

class CBlockingPass {
public:
    CBlockingPass(CPathGrid& grid, std::int64_t budget) : grid_(grid), budget_(budget) {}

    // Blocks the cells of the box's cell range that the walls (scaled and
    // moved, as the box) cut or enclose, as far as the budget goes.
    void MarkEntity(const CRendererBox& box, const std::vector<CWallReach>& walls);

    // Takes steps from the budget: false, and nothing taken, when they
    // would overrun it; the pass has then run out.
    bool Spend(std::int64_t steps);
    bool HasRunOut() const { return ranOut_; }
    std::int64_t GetSpent() const { return spent_; }

private:
    // The walls that may cross one line of cells (a column's vertical rays
    // or a row's horizontal ones), with where along the line they may.
    class CLineWalls {
    public:
        void Reset(const path::CellSpan& lines);
        void Add(int line, int wall, double lo, double hi);
        // Files the walls added under their lines, for WallsBegin and
        // WallsEnd.
        void Finish();
        bool HasAny(int line) const { return lo_[Slot(line)] <= hi_[Slot(line)]; }
        std::int64_t Count(int line) const { return start_[Slot(line) + 1] - start_[Slot(line)]; }
        double Lo(int line) const { return lo_[Slot(line)]; }
        double Hi(int line) const { return hi_[Slot(line)]; }
        // The walls of the line, in the order the entity gives them.
        const int* WallsBegin(int line) const { return walls_.data() + start_[Slot(line)]; }
        const int* WallsEnd(int line) const { return walls_.data() + start_[Slot(line) + 1]; }

    private:
        std::size_t Slot(int line) const { return static_cast<std::size_t>(line - first_); }

        int first_ = 0;
        std::vector<double> lo_, hi_;
        std::vector<std::pair<int, int>> added_; // (line, wall)
        std::vector<int> start_, walls_;
    };

    void MarkCrossedCells(const CRendererBox& box, const std::vector<CWallReach>& walls,
                          path::CellSpan columns, path::CellSpan rows);
    void MarkEnclosedCells(const CRendererBox& box, const std::vector<CWallReach>& walls,
                           path::CellSpan columns, path::CellSpan rows);
    // Whether rays from the centre to the four sides of the box all meet
    // walls (the walls filed under the cell's column and row). The walls it
    // asks are spent from the budget: false when it runs out.
    bool IsEnclosed(float px, float py, int column, int row, const CRendererBox& box,
                    const std::vector<CWallReach>& walls);

    CPathGrid& grid_;
    const std::int64_t budget_;
    std::int64_t spent_ = 0;
    bool ranOut_ = false;
    CLineWalls columnWalls_, rowWalls_;
    std::vector<int> rowsTo_;                 // per column, the last of its candidate rows
    std::vector<int> startingAt_, nextInRow_; // per row, the columns whose candidate rows start there
    std::vector<std::uint64_t> active_;       // columns whose candidate rows include the current row
};
