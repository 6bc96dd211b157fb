// The cells an entity's walls enclose. A cell whose test square lies
// strictly inside the entity's box is blocked when rays from its centre
// down, up, left and right to the sides of the box all meet walls (each
// wall is asked about the down ray before the up one, and one that meets
// the down ray does not count for the up ray; likewise left before right).
//
// A ray down or up from a centre can only meet the walls whose x range
// holds the centre, and only where they pass over its column; a ray left
// or right only the walls whose y range holds it. So each column of the box
// gets the walls over it and the heights they may be met at, then each row
// that some column reaches the walls across it and where; a cell is asked
// only when its centre lies between the lowest and the highest of its
// column's and between the leftmost and the rightmost of its row's. A
// sweep down the rows, the columns in reach kept as bits, finds those cells
// in time of their number. All of it is spent from the build's budget.
#include "world/paths/path_blocking.h"

#include "core/maths/geometry.h"
#include "world/paths/path_grid.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

namespace {

using path::kHalfSquare;

// The cells of the span whose squares lie strictly inside the box along
// one axis (the test is monotonic, so they are contiguous).
template <class Inside> path::CellSpan InsideSpan(path::CellSpan span, Inside inside) {
    path::CellSpan result;
    for (int i = span.from; i <= span.to; ++i)
        if (inside(i)) {
            if (result.IsEmpty())
                result.from = i;
            result.to = i;
        }
    return result;
}

std::int64_t Length(const path::CellSpan& span) { return span.IsEmpty() ? 0 : span.to - span.from + 1; }

} // namespace

void CBlockingPass::CLineWalls::Reset(const path::CellSpan& lines) {
    first_ = lines.from;
    const std::size_t count = static_cast<std::size_t>(lines.to - lines.from + 1);
    lo_.assign(count, std::numeric_limits<double>::infinity());
    hi_.assign(count, -std::numeric_limits<double>::infinity());
    added_.clear();
}

void CBlockingPass::CLineWalls::Add(int line, int wall, double lo, double hi) {
    lo_[Slot(line)] = std::min(lo_[Slot(line)], lo);
    hi_[Slot(line)] = std::max(hi_[Slot(line)], hi);
    added_.emplace_back(line, wall);
}

void CBlockingPass::CLineWalls::Finish() {
    start_.assign(lo_.size() + 1, 0);
    for (const auto& [line, wall] : added_)
        ++start_[Slot(line) + 1];
    for (std::size_t i = 1; i < start_.size(); ++i)
        start_[i] += start_[i - 1];
    walls_.resize(added_.size());
    std::vector<int> next(start_.begin(), start_.end() - 1);
    // Walls were added in their own order, so each line keeps it.
    for (const auto& [line, wall] : added_)
        walls_[static_cast<std::size_t>(next[Slot(line)]++)] = wall;
}

void CBlockingPass::MarkEnclosedCells(const CRendererBox& box, const std::vector<CWallReach>& walls,
                                      path::CellSpan columns, path::CellSpan rows) {
    // The spans and the working lists are as long as the box is wide and high.
    if (!Spend(Length(columns) + Length(rows)))
        return;
    const path::CellSpan inX = InsideSpan(columns, [&](int cx) {
        const float px = path::CentreX(cx);
        return box.x1 < px - kHalfSquare && box.x2 > px + kHalfSquare;
    });
    const path::CellSpan inY = InsideSpan(rows, [&](int cy) {
        const float py = path::CentreY(cy);
        return box.y1 < py - kHalfSquare && box.y2 > py + kHalfSquare;
    });
    if (inX.IsEmpty() || inY.IsEmpty())
        return;

    // The walls over each column first: only the rows some column reaches
    // need the walls across them.
    columnWalls_.Reset(inX);
    for (int w = 0; w < static_cast<int>(walls.size()); ++w) {
        const CWallReach& wall = walls[static_cast<std::size_t>(w)];
        path::CellSpan over = inX;
        path::NarrowToColumns(wall.MinX(), wall.MaxX(), over);
        if (!Spend(1 + Length(over)))
            return;
        for (int cx = over.from; cx <= over.to; ++cx) {
            const float px = path::CentreX(cx);
            double lo = 0, hi = 0;
            // The box check of the rays down and up, then where along them.
            if (px >= wall.MinX() && wall.MaxX() >= px && wall.SpanAcrossStrip(px, px, lo, hi) &&
                hi >= box.y1 && lo <= box.y2)
                columnWalls_.Add(cx, w, lo, hi);
        }
    }
    columnWalls_.Finish();

    // Each column's candidate rows, the columns listed under the row where
    // theirs begin.
    const std::size_t columnCount = static_cast<std::size_t>(inX.to - inX.from + 1);
    rowsTo_.assign(columnCount, -1);
    nextInRow_.assign(columnCount, -1);
    startingAt_.assign(static_cast<std::size_t>(inY.to - inY.from + 1), -1);
    path::CellSpan reached;
    for (int cx = inX.from; cx <= inX.to; ++cx) {
        if (!columnWalls_.HasAny(cx))
            continue;
        path::CellSpan reach = inY;
        path::NarrowToRows(columnWalls_.Lo(cx), columnWalls_.Hi(cx), reach);
        if (reach.IsEmpty())
            continue;
        reached = reached.IsEmpty()
                      ? reach
                      : path::CellSpan{std::min(reached.from, reach.from), std::max(reached.to, reach.to)};
        const std::size_t c = static_cast<std::size_t>(cx - inX.from);
        rowsTo_[c] = reach.to;
        int& first = startingAt_[static_cast<std::size_t>(reach.from - inY.from)];
        nextInRow_[c] = first;
        first = static_cast<int>(c);
    }
    if (reached.IsEmpty())
        return;

    rowWalls_.Reset(inY);
    for (int w = 0; w < static_cast<int>(walls.size()); ++w) {
        const CWallReach& wall = walls[static_cast<std::size_t>(w)];
        path::CellSpan across = reached;
        path::NarrowToRows(wall.MinY(), wall.MaxY(), across);
        if (!Spend(1 + Length(across)))
            return;
        for (int cy = across.from; cy <= across.to; ++cy) {
            const float py = path::CentreY(cy);
            double lo = 0, hi = 0;
            if (py >= wall.MinY() && wall.MaxY() >= py && wall.SpanAcrossBand(py, py, lo, hi) &&
                hi >= box.x1 && lo <= box.x2)
                rowWalls_.Add(cy, w, lo, hi);
        }
    }
    rowWalls_.Finish();

    active_.assign((columnCount + 63) / 64, 0);
    for (int cy = inY.from; cy <= inY.to; ++cy) {
        for (int c = startingAt_[static_cast<std::size_t>(cy - inY.from)]; c >= 0;
             c = nextInRow_[static_cast<std::size_t>(c)])
            active_[static_cast<std::size_t>(c) / 64] |= std::uint64_t{1} << (c % 64);
        if (!rowWalls_.HasAny(cy))
            continue;
        path::CellSpan reach = inX;
        path::NarrowToColumns(rowWalls_.Lo(cy), rowWalls_.Hi(cy), reach);
        if (reach.IsEmpty())
            continue;
        const int lastSlot = reach.to - inX.from;
        // The row's columns are looked at 64 at a time.
        if (!Spend(1 + Length(reach) / 64))
            return;
        const float py = path::CentreY(cy);
        for (int slot = reach.from - inX.from; slot <= lastSlot;) {
            std::uint64_t& word = active_[static_cast<std::size_t>(slot) / 64];
            const std::uint64_t bits = word >> (slot % 64);
            if (bits == 0) {
                slot = (slot / 64 + 1) * 64;
                continue;
            }
            slot += std::countr_zero(bits);
            if (slot > lastSlot)
                break;
            const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
            if (rowsTo_[static_cast<std::size_t>(slot)] < cy) {
                word &= ~bit; // its rows are behind
            } else {
                const int cx = slot + inX.from;
                CPathNode* const node = grid_.GetNode(cx, cy);
                if (!Spend(1))
                    return;
                if (!node->blocked && IsEnclosed(path::CentreX(cx), py, cx, cy, box, walls))
                    node->blocked = 1;
                if (ranOut_)
                    return;
            }
            ++slot;
        }
    }
}

bool CBlockingPass::IsEnclosed(float px, float py, int column, int row, const CRendererBox& box,
                               const std::vector<CWallReach>& walls) {
    bool down = false, up = false, left = false, right = false;
    if (!Spend(columnWalls_.Count(column)))
        return false;
    for (const int* w = columnWalls_.WallsBegin(column); w != columnWalls_.WallsEnd(column); ++w) {
        const CWallReach& wall = walls[static_cast<std::size_t>(*w)];
        if (path::Crosses(px, py, px, box.y1, wall))
            down = true;
        else if (path::Crosses(px, py, px, box.y2, wall))
            up = true;
    }
    if (!down || !up || !Spend(rowWalls_.Count(row)))
        return false;
    for (const int* w = rowWalls_.WallsBegin(row); w != rowWalls_.WallsEnd(row); ++w) {
        const CWallReach& wall = walls[static_cast<std::size_t>(*w)];
        if (path::Crosses(px, py, box.x1, py, wall))
            left = true;
        else if (path::Crosses(px, py, box.x2, py, wall))
            right = true;
    }
    return left && right;
}
