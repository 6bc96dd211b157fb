// The first step of the grid build: marks the cells that the walls of the
// level's collision entities cut or enclose. Each cell is tested with a
// square of half-size 30 around its centre, larger than the cell, and four
// segments of that square: the diagonal and the top, right and bottom
// sides (not the left one). A cell is blocked when one of them crosses a
// wall of an entity whose box overlaps the square, or when the square lies
// inside the entity's box and rays from the centre to all four sides of
// the box cross its walls. Groups play no part here, and neither does
// rotation: boxes and walls are only scaled and moved.
#include "world/paths/path_grid.h"

#include "core/entity.h"
#include "core/geometry.h"
#include "core/process.h"
#include "core/renderer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kHalfSquare = 30.0f;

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

bool Crosses(float x1, float y1, float x2, float y2, const Segment& wall) {
    return SegmentsIntersect(x1, y1, x2, y2, wall.x1, wall.y1, wall.x2, wall.y2);
}

// The cell range of one box coordinate pair, both ends clamped into the
// grid as the cell lookup would clamp them (an empty range stays empty), so
// a huge box costs no more than the grid.
void CellRange(float a, float b, int cells, int& from, int& to) {
    from = path::TruncToInt(std::abs(a) / path::kCellSize);
    to = path::TruncToInt(std::abs(b) / path::kCellSize);
    if (from > to) {
        from = 1;
        to = 0;
        return;
    }
    from = std::clamp(from, 0, cells - 1);
    to = std::clamp(to, 0, cells - 1);
}

bool IsCellBlocked(float px, float py, const CRendererBox& box, const std::vector<Segment>& walls) {
    if (!RectsOverlap(px - kHalfSquare, py - kHalfSquare, px + kHalfSquare, py + kHalfSquare, box.x1, box.y1,
                      box.x2, box.y2))
        return false;
    for (const Segment& test : kTestSegments)
        for (const Segment& wall : walls)
            if (Crosses(px + test.x1, py + test.y1, px + test.x2, py + test.y2, wall))
                return true;
    const bool inside = box.x1 < px - kHalfSquare && box.x2 > px + kHalfSquare && box.y1 < py - kHalfSquare &&
                        box.y2 > py + kHalfSquare;
    if (!inside)
        return false;
    bool down = false, up = false, left = false, right = false;
    for (const Segment& wall : walls) {
        if (Crosses(px, py, px, box.y1, wall))
            down = true;
        else if (Crosses(px, py, px, box.y2, wall))
            up = true;
        if (Crosses(px, py, box.x1, py, wall))
            left = true;
        else if (Crosses(px, py, box.x2, py, wall))
            right = true;
    }
    return down && up && left && right;
}

} // namespace

void CPathGrid::MarkBlockedCells() {
    if (nodes_.empty())
        return;
    std::vector<Segment> walls;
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
            walls.push_back({wall.x1 * sx + ex, wall.y1 * sy + ey, wall.x2 * sx + ex, wall.y2 * sy + ey});

        int x1, x2, y1, y2;
        CellRange(box.x1, box.x2, width_, x1, x2);
        CellRange(box.y2, box.y1, height_, y1, y2);
        for (int cx = x1; cx <= x2; ++cx) {
            for (int cy = y1; cy <= y2; ++cy) {
                CPathNode* const node = GetNode(cx, cy);
                if (node->blocked)
                    continue;
                if (IsCellBlocked(path::CentreX(*node), path::CentreY(*node), box, walls))
                    node->blocked = 1;
            }
        }
    }
}
