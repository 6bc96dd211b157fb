// The second step of the grid build: the zones. Every whole 15 x 15 block
// of cells is a zone whose representative is its centre cell when that is
// clear (no blocked cell in the 5 x 5 block around it), else the first
// clear cell on the rings 1 to 5 around the centre. Each zone with a
// representative is linked both ways with its neighbouring zones (the
// eight around it) at the cost of a cell search between the two
// representatives; a link is kept even when that search finds no route.
// SearchCells is a cheaper A* than FindPath: it reads the blocked flags
// instead of the collision walls and gives up after 60 closed nodes.
#include "world/paths/path_grid.h"

#include <cmath>

namespace {

float Distance(const CPathNode& a, const CPathNode& b) {
    const float dx = path::CentreX(a) - path::CentreX(b);
    const float dy = path::CentreY(a) - path::CentreY(b);
    return std::sqrt(dx * dx + dy * dy);
}

constexpr int kMaxRing = 5;
constexpr int kMaxClosedInZoneSearch = 60;
constexpr float kZoneSearchCostRatio = 2.5f;

} // namespace

// x outer, y inner, only the cells on the ring's border; the cell lookup
// clamps, so near the grid's edge a cell may come up more than once.
CPathNode* CPathGrid::FindClearCellNear(const CPathNode& centre) {
    for (int r = 1; r <= kMaxRing; ++r)
        for (int x = centre.x - r; x <= centre.x + r; ++x)
            for (int y = centre.y - r; y <= centre.y + r; ++y)
                if (x == centre.x - r || x == centre.x + r || y == centre.y - r || y == centre.y + r) {
                    CPathNode* const node = GetNode(x, y);
                    if (IsCellClear(node))
                        return node;
                }
    return nullptr;
}

void CPathGrid::BuildZones() {
    const int columns = zones_->GetColumns(), rows = zones_->GetRows();
    std::vector<CPathNode*> representative(static_cast<std::size_t>(columns) *
                                           static_cast<std::size_t>(rows));
    for (int zx = 0; zx < columns; ++zx) {
        for (int zy = 0; zy < rows; ++zy) {
            CPathNode* cell = GetNode(kZoneCells * zx + kZoneCells / 2, kZoneCells * zy + kZoneCells / 2);
            if (!IsCellClear(cell))
                cell = FindClearCellNear(*cell);
            representative[zx + zy * columns] = cell && !cell->blocked ? cell : nullptr;
        }
    }
    for (int zx = 0; zx < columns; ++zx) {
        for (int zy = 0; zy < rows; ++zy) {
            const CPathNode* const from = representative[zx + zy * columns];
            if (!from)
                continue;
            zones_->SetCellZone(zx, zy, GetCellIndex(*from));
            for (int nx = zx - 1; nx <= zx + 1; ++nx) {
                for (int ny = zy - 1; ny <= zy + 1; ++ny) {
                    if (nx < 0 || ny < 0 || nx >= columns || ny >= rows || zones_->IsDirect(zx, zy, nx, ny))
                        continue;
                    const CPathNode* const to = representative[nx + ny * columns];
                    if (!to)
                        continue;
                    const int cost = SearchCells(from->x, from->y, to->x, to->y);
                    zones_->SetLink(zx, zy, nx, ny, cost);
                    zones_->SetLink(nx, ny, zx, zy, cost);
                }
            }
        }
    }
}

int CPathGrid::SearchCells(int fromX, int fromY, int toX, int toY) {
    CPathNode* const goal = GetNode(toX, toY);
    if (!goal)
        return path::kNoRoute;
    bool goalReachable = false;
    for (int x = goal->x - 1; x <= goal->x + 1 && !goalReachable; ++x)
        for (int y = goal->y - 1; y <= goal->y + 1; ++y)
            if (x >= 0 && y >= 0 && x < width_ && y < height_ && !(x == goal->x && y == goal->y) &&
                !GetNode(x, y)->blocked) {
                goalReachable = true;
                break;
            }
    if (!goalReachable)
        return path::kNoRoute;

    ClearSearchState(); // the blocked flags stay
    open_.Clear();
    closed_.Clear();

    CPathNode* const start = GetNode(fromX, fromY);
    Touch(*start);
    start->g = 0;
    start->h = Distance(*start, *goal);
    start->f = start->g + start->h;
    const float estimate = start->f;
    open_.AddOpen(start);

    for (;;) {
        if (open_.IsEmpty())
            return path::kNoRoute;
        CPathNode* const node = open_.PopBest();
        if (node == goal)
            break;
        const bool tooCostly = estimate > 0 ? node->f / estimate > kZoneSearchCostRatio : node->f > 0;
        for (int x = node->x - 1; x <= node->x + 1 && !tooCostly; ++x) {
            for (int y = node->y - 1; y <= node->y + 1; ++y) {
                if (x < 0 || y < 0 || x >= width_ || y >= height_ || (x == node->x && y == node->y))
                    continue;
                CPathNode* const next = GetNode(x, y);
                if (next->blocked && next != goal)
                    continue;
                const float g = node->g + (next->x != node->x && next->y != node->y ? path::kDiagonalStep
                                                                                    : path::kCellSize);
                if ((next->onOpen || next->onClosed) && next->g <= g)
                    continue;
                Touch(*next);
                next->parentX = node->x;
                next->parentY = node->y;
                next->g = g;
                next->h = Distance(*next, *goal);
                next->f = next->g + next->h;
                if (next->onClosed)
                    closed_.RemoveClosed(next);
                if (!next->onOpen)
                    open_.AddOpen(next);
            }
        }
        if (!node->onClosed)
            closed_.AddClosed(node);
        if (closed_.GetCount() > kMaxClosedInZoneSearch)
            return path::kNoRoute;
    }

    if (!goal->onClosed)
        closed_.AddClosed(goal);
    const int maxSteps = closed_.GetCount() + 3;
    int steps = 0;
    for (const CPathNode* node = goal; node != start && steps < maxSteps; ++steps)
        node = GetNode(node->parentX, node->parentY);
    return steps;
}
