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
//
// What the walls can block is still up to the level: a renderer may hold
// thousands of walls across the whole grid, and a level thousands of such
// entities. So the build has a budget of steps (CPathGrid::kBuildBudget),
// thousands of times what the largest shipped level takes, and it marks the
// entities in the order of their likely cost, the fewest walls over the
// fewest cells first. A build that reaches the budget stops there and says
// so in the log: the cells it found blocked stay blocked, and the rest of
// the costliest entities' cells stay open. An open cell only misleads the
// zones (a representative cell or a zone link may then lie over a wall);
// the searches themselves still test every move against the real walls.
#include "world/paths/path_blocking.h"

#include "core/entities/entity.h"
#include "core/entities/process.h"
#include "core/maths/geometry.h"
#include "core/resources/renderer.h"
#include "core/services.h"
#include "world/paths/path_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

bool CBlockingPass::Spend(std::int64_t steps) {
    if (ranOut_ || steps > budget_ - spent_) {
        ranOut_ = true;
        return false;
    }
    spent_ += steps;
    return true;
}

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
            if (!Spend(1))
                return;
            const float px = path::CentreX(cx);
            double lo = 0, hi = 0;
            if (!wall.SpanAcrossStrip(px - kHalfSquare, px + kHalfSquare, lo, hi))
                continue;
            path::CellSpan along = rows;
            path::NarrowToRows(lo - kHalfSquare, hi + kHalfSquare, along);
            if (!along.IsEmpty() && !Spend(along.to - along.from + 1))
                return;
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

namespace {

// A walled entity of the level as the build takes it.
struct WalledEntity {
    int index;               // in the level's collision table
    std::int64_t likelyCost; // its walls times the columns and rows of its box
    CRendererBox box;        // scaled and moved
    const CRenderer* renderer;
    float sx, sy, ex, ey; // its scale and place
};

} // namespace

void CPathGrid::MarkBlockedCells() {
    if (nodes_.empty())
        return;
    std::vector<WalledEntity> entities;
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
        const path::CellSpan columns = CellRange(box.x1, box.x2, width_);
        const path::CellSpan rows = CellRange(box.y2, box.y1, height_);
        const auto walls = static_cast<std::int64_t>(renderer.GetWalls().size());
        if (walls == 0 || columns.IsEmpty() || rows.IsEmpty())
            continue;
        const std::int64_t lines = (columns.to - columns.from + 1) + (rows.to - rows.from + 1);
        entities.push_back({i, walls * lines, box, &renderer, sx, sy, ex, ey});
    }
    // The order changes nothing when the budget suffices: a cell is blocked
    // when any entity blocks it.
    std::stable_sort(entities.begin(), entities.end(), [](const WalledEntity& a, const WalledEntity& b) {
        return a.likelyCost < b.likelyCost;
    });

    CBlockingPass pass(*this, buildBudget_);
    std::vector<CWallReach> walls;
    std::size_t done = 0;
    for (; done < entities.size(); ++done) {
        const WalledEntity& e = entities[done];
        const std::vector<CRendererWall>& local = e.renderer->GetWalls();
        if (!pass.Spend(static_cast<std::int64_t>(local.size())))
            break;
        walls.clear();
        for (const CRendererWall& wall : local)
            walls.emplace_back(wall.x1 * e.sx + e.ex, wall.y1 * e.sy + e.ey, wall.x2 * e.sx + e.ex,
                               wall.y2 * e.sy + e.ey);
        pass.MarkEntity(e.box, walls);
        if (pass.HasRunOut())
            break;
    }
    buildSteps_ = pass.GetSpent();
    if (done < entities.size())
        LogPrintf("Path grid: the build stopped at its limit of %lld steps: %d of %d walled entities, "
                  "from %s on (the most walls over the most cells), are marked in part or not at all\n",
                  static_cast<long long>(buildBudget_), static_cast<int>(entities.size() - done),
                  static_cast<int>(entities.size()),
                  level_->GetCollisionList()->GetKey(entities[done].index));
}
