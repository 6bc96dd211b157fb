// The path grid's blocked cells found the plain way: every cell of every
// visible collision entity's box tested against all of its walls, as the
// grid's build is defined. The grid finds its cells from the walls instead;
// the tests hold its flags to these.
#pragma once

#include "core/entities/entity.h"
#include "core/entities/process.h"
#include "core/maths/geometry.h"
#include "core/resources/renderer.h"
#include "world/paths/path_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace reference {

// A wall's end points, already scaled and moved into world space.
struct Wall {
    float x1, y1, x2, y2;
};

inline bool Meets(float x1, float y1, float x2, float y2, const Wall& w) {
    return SegmentsIntersect(x1, y1, x2, y2, w.x1, w.y1, w.x2, w.y2);
}

// A cell is a 60-unit square around its centre. It is blocked when a wall crosses any of its four
// edges. It is also blocked when it lies strictly inside the box and walls cross the rays from its
// centre to all four sides of the box, so that it is enclosed.
inline bool CellBlocked(float px, float py, const CRendererBox& box, const std::vector<Wall>& walls) {
    constexpr float h = 30.0f;
    // A cell clear of the box cannot touch any of its walls.
    if (!RectsOverlap(px - h, py - h, px + h, py + h, box.x1, box.y1, box.x2, box.y2))
        return false;
    for (const Wall& w : walls)
        if (Meets(px - h, py - h, px + h, py + h, w) || Meets(px - h, py + h, px + h, py + h, w) ||
            Meets(px + h, py - h, px + h, py + h, w) || Meets(px - h, py - h, px + h, py - h, w))
            return true;
    // A cell not wholly inside the box cannot be enclosed by its walls.
    if (!(box.x1 < px - h && box.x2 > px + h && box.y1 < py - h && box.y2 > py + h))
        return false;
    bool down = false, up = false, left = false, right = false;
    // Because of the else-if, one wall counts for only one of down or up, and for only one of left
    // or right.
    for (const Wall& w : walls) {
        if (Meets(px, py, px, box.y1, w))
            down = true;
        else if (Meets(px, py, px, box.y2, w))
            up = true;
        if (Meets(px, py, box.x1, py, w))
            left = true;
        else if (Meets(px, py, box.x2, py, w))
            right = true;
    }
    return down && up && left && right;
}

// Cell (x, y) at index x * height + y.
inline std::vector<char> BlockedCells(const CProcess& level, int width, int height) {
    // The sizes are multiplied as size_t so large grids do not overflow int.
    std::vector<char> blocked(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    // An empty grid returns at once, so the clamps below never get an upper bound of -1.
    if (blocked.empty())
        return blocked;
    for (int i = 0; i < level.GetCollisionEntityCount(); ++i) {
        const CEntity* const entity = level.GetCollisionEntity(i);
        if (!entity || !entity->IsVisible() || !entity->GetRenderer())
            continue;
        const float sx = entity->GetScaleX(), sy = entity->GetScaleY();
        const float ex = entity->GetPositionX(), ey = entity->GetPositionY();
        const CRendererBox& b = entity->GetRenderer()->GetBox();
        // The renderer's box is scaled and then moved by the entity's position.
        const CRendererBox box{b.x1 * sx + ex, b.y1 * sy + ey, b.x2 * sx + ex, b.y2 * sy + ey};
        std::vector<Wall> walls;
        for (const CRendererWall& w : entity->GetRenderer()->GetWalls())
            walls.push_back({w.x1 * sx + ex, w.y1 * sy + ey, w.x2 * sx + ex, w.y2 * sy + ey});
        // A coordinate's cell is its absolute value over 40, truncated: a = 100 and b = 250 give
        // cells 2 to 6. The clamp runs only when from ≤ to; otherwise the loops below do not run.
        const auto cells = [](float a, float b, int count, int& from, int& to) {
            from = path::TruncToInt(std::abs(a) / 40.0f);
            to = path::TruncToInt(std::abs(b) / 40.0f);
            if (from <= to) {
                from = std::clamp(from, 0, count - 1);
                to = std::clamp(to, 0, count - 1);
            }
        };
        int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        cells(box.x1, box.x2, width, x1, x2);
        // y2 is passed first, so after taking absolute values the range runs from y2's cell to
        // y1's.
        cells(box.y2, box.y1, height, y1, y2);
        for (int x = x1; x <= x2; ++x)
            for (int y = y1; y <= y2; ++y) {
                char& cell = blocked[static_cast<std::size_t>(x) * static_cast<std::size_t>(height) +
                                     static_cast<std::size_t>(y)];
                // A cell already blocked by an earlier entity is not tested again.
                if (!cell && CellBlocked(path::CentreX(x), path::CentreY(y), box, walls))
                    cell = 1;
            }
    }
    return blocked;
}

// The grid's flags (before its first search) against the plain way; the
// number of blocked cells, for the caller to see that there were some.
inline int ExpectSameBlockedCells(CPathGrid& grid, const CProcess& level) {
    const int width = grid.GetWidth(), height = grid.GetHeight();
    const std::vector<char> expected = BlockedCells(level, width, height);
    int blocked = 0, wrong = 0;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            const bool want = expected[static_cast<std::size_t>(x) * static_cast<std::size_t>(height) +
                                       static_cast<std::size_t>(y)] != 0;
            const bool got = grid.GetNode(x, y)->blocked != 0;
            blocked += want ? 1 : 0;
            // Every mismatch is counted, but only the first five are reported.
            if (want != got && ++wrong <= 5)
                ADD_FAILURE() << "cell " << x << "," << y
                              << (want ? " should be blocked" : " should be open");
        }
    EXPECT_EQ(wrong, 0);
    return blocked;
}

} // namespace reference
