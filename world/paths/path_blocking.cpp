// The first step of the grid build: marks the cells that the walls of the
// level's collision entities cut or enclose. Each cell is tested with a
// square of half-size 30 around its centre, larger than the cell, and four
// segments of that square: the diagonal and the top, right and bottom
// sides (not the left one). A cell is blocked when one of them crosses a
// wall of an entity whose box overlaps the square, or when the square lies
// inside the entity's box and rays from the centre to all four sides of
// the box cross its walls. Groups play no part here, and neither does
// rotation: boxes and walls are only scaled and moved.
//
// Only the cells of an entity's box are tested, but the box may be far
// larger than its walls (a level or saved game may scale and place an
// entity as it likes), so the cells are found from the walls: those along
// each wall (CWallReach), and those whose rays may meet walls on all four
// sides (path_enclosure.cpp). The work follows what the walls can block;
// the cells blocked are the same as if every cell of the box were tested.
#include "world/paths/path_blocking.h"

#include "core/entity.h"
#include "core/geometry.h"
#include "core/process.h"
#include "core/renderer.h"
#include "world/paths/path_grid.h"

#include <algorithm>
#include <cmath>

namespace {

using path::kHalfSquare;

struct Segment {
    float x1, y1, x2, y2;
};

// Relative to the cell centre, in the order tried.
constexpr Segment kTestSegments[] = {
    {-kHalfSquare, -kHalfSquare, kHalfSquare, kHalfSquare},  // diagonal
    {-kHalfSquare, kHalfSquare, kHalfSquare, kHalfSquare},   // top
    {kHalfSquare, -kHalfSquare, kHalfSquare, kHalfSquare},   // right
    {-kHalfSquare, -kHalfSquare, kHalfSquare, -kHalfSquare}, // bottom
};

// The cell range of one box coordinate pair, both ends clamped into the
// grid as the cell lookup would clamp them (an empty range stays empty).
path::CellSpan CellRange(float a, float b, int cells) {
    const int from = path::TruncToInt(std::abs(a) / path::kCellSize);
    const int to = path::TruncToInt(std::abs(b) / path::kCellSize);
    if (from > to)
        return {};
    return {std::clamp(from, 0, cells - 1), std::clamp(to, 0, cells - 1)};
}

bool SquareCrossesWall(float px, float py, const CWallReach& wall) {
    for (const Segment& test : kTestSegments)
        if (path::Crosses(px + test.x1, py + test.y1, px + test.x2, py + test.y2, wall))
            return true;
    return false;
}

// A cell index worked out in doubles (of any size, infinities included),
// brought to within two cells of the span so that it converts safely.
int CellIndexNear(double v, const path::CellSpan& span) {
    if (std::isnan(v))
        return span.from;
    return static_cast<int>(
        std::clamp(v, static_cast<double>(span.from) - 2, static_cast<double>(span.to) + 2));
}

} // namespace

namespace path {

void NarrowToColumns(double a, double b, CellSpan& span) {
    if (span.IsEmpty() || !(a <= b)) {
        span = {};
        return;
    }
    // Column cx has its centre at (cx + 0.5) * 40.
    const int first = CellIndexNear(std::ceil(a / kCellSize - kCentreOffset) - 1, span);
    const int last = CellIndexNear(std::floor(b / kCellSize - kCentreOffset) + 1, span);
    span = {std::max(span.from, first), std::min(span.to, last)};
}

void NarrowToRows(double a, double b, CellSpan& span) {
    if (span.IsEmpty() || !(a <= b)) {
        span = {};
        return;
    }
    // Row cy has its centre at -(cy + 0.5) * 40.
    const int first = CellIndexNear(std::ceil(-b / kCellSize - kCentreOffset) - 1, span);
    const int last = CellIndexNear(std::floor(-a / kCellSize - kCentreOffset) + 1, span);
    span = {std::max(span.from, first), std::min(span.to, last)};
}

bool Crosses(float x1, float y1, float x2, float y2, const CWallReach& wall) {
    return SegmentsIntersect(x1, y1, x2, y2, wall.X1(), wall.Y1(), wall.X2(), wall.Y2());
}

} // namespace path

void CBlockingPass::MarkEntity(const CRendererBox& box, const std::vector<CWallReach>& walls) {
    if (walls.empty())
        return;
    const path::CellSpan columns = CellRange(box.x1, box.x2, grid_.GetWidth());
    const path::CellSpan rows = CellRange(box.y2, box.y1, grid_.GetHeight());
    if (columns.IsEmpty() || rows.IsEmpty())
        return;
    MarkCrossedCells(box, walls, columns, rows);
    MarkEnclosedCells(box, walls, columns, rows);
}

// The cells along each wall whose square overlaps the box and whose test
// segments the wall crosses.
void CBlockingPass::MarkCrossedCells(const CRendererBox& box, const std::vector<CWallReach>& walls,
                                     path::CellSpan columns, path::CellSpan rows) {
    for (const CWallReach& wall : walls) {
        path::CellSpan near = columns;
        path::NarrowToColumns(static_cast<double>(wall.MinX()) - kHalfSquare,
                              static_cast<double>(wall.MaxX()) + kHalfSquare, near);
        for (int cx = near.from; cx <= near.to; ++cx) {
            const float px = path::CentreX(cx);
            double lo = 0, hi = 0;
            if (!wall.SpanAcrossStrip(px - kHalfSquare, px + kHalfSquare, lo, hi))
                continue;
            path::CellSpan along = rows;
            path::NarrowToRows(lo - kHalfSquare, hi + kHalfSquare, along);
            for (int cy = along.from; cy <= along.to; ++cy) {
                CPathNode* const node = grid_.GetNode(cx, cy);
                if (node->blocked)
                    continue;
                const float py = path::CentreY(cy);
                if (RectsOverlap(px - kHalfSquare, py - kHalfSquare, px + kHalfSquare, py + kHalfSquare,
                                 box.x1, box.y1, box.x2, box.y2) &&
                    SquareCrossesWall(px, py, wall))
                    node->blocked = 1;
            }
        }
    }
}

void CPathGrid::MarkBlockedCells() {
    if (nodes_.empty())
        return;
    CBlockingPass pass(*this);
    std::vector<CWallReach> walls;
    for (int i = 0; i < level_->GetCollisionEntityCount(); ++i) {
        const CEntity* const entity = level_->GetCollisionEntity(i);
        if (!entity || !entity->IsVisible() || !entity->GetRenderer())
            continue;
        const CRenderer& renderer = *entity->GetRenderer();
        const float sx = entity->GetScaleX(), sy = entity->GetScaleY();
        const float ex = entity->GetPositionX(), ey = entity->GetPositionY();
        const CRendererBox& local = renderer.GetBox();
        const CRendererBox box{local.x1 * sx + ex, local.y1 * sy + ey, local.x2 * sx + ex,
                               local.y2 * sy + ey};
        walls.clear();
        for (const CRendererWall& wall : renderer.GetWalls())
            walls.emplace_back(wall.x1 * sx + ex, wall.y1 * sy + ey, wall.x2 * sx + ex, wall.y2 * sy + ey);
        pass.MarkEntity(box, walls);
    }
}
