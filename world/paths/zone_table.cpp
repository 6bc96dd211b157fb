// The zone route table: direct links between neighbouring zones and the
// all-pairs routes computed from them.
#include "world/paths/zone_table.h"

#include "world/paths/path_node.h"

#include <algorithm>

// Negative sizes become 0. Every pair starts with no route and no next hop (-1), and each zone
// reaches itself at cost 0 through itself. Each matrix has count squared entries: 10 x 10 zones
// make 100 zones and 10,000 entries.
CZoneTable::CZoneTable(int columns, int rows)
    : columns_(std::max(columns, 0)), rows_(std::max(rows, 0)), count_(columns_ * rows_) {
    const std::size_t n = static_cast<std::size_t>(count_);
    distance_.assign(n * n, path::kNoRoute);
    next_.assign(n * n, -1);
    cells_.assign(n, -1);
    for (int i = 0; i < count_; ++i) {
        distance_[Entry(i, i)] = 0;
        next_[Entry(i, i)] = i;
    }
}

int CZoneTable::Index(int zx, int zy) const {
    // The max with 0 keeps the clamp's bounds in order when a side is 0; callers check count_
    // first.
    zx = std::clamp(zx, 0, std::max(columns_ - 1, 0));
    zy = std::clamp(zy, 0, std::max(rows_ - 1, 0));
    return zx + zy * columns_;
}

void CZoneTable::SetLink(int ax, int ay, int bx, int by, int cost) {
    if (count_ == 0)
        return;
    const int a = Index(ax, ay), b = Index(bx, by);
    const std::size_t entry = Entry(a, b);
    // Once the routes are computed the distance matrix is freed, so a later link only sets the
    // next hop.
    if (!routesComputed_)
        distance_[entry] = cost;
    next_[entry] = b;
}

bool CZoneTable::GetNextHop(int& cell, int ax, int ay, int bx, int by) const {
    if (count_ == 0)
        return false;
    const int next = next_[Entry(Index(ax, ay), Index(bx, by))];
    if (next < 0)
        return false;
    cell = cells_[next];
    return true;
}

bool CZoneTable::IsDirect(int ax, int ay, int bx, int by) const {
    if (count_ == 0)
        return false;
    const int b = Index(bx, by);
    // Also true for a zone and itself, since the constructor gives each zone itself as next hop.
    return next_[Entry(Index(ax, ay), b)] == b;
}

void CZoneTable::SetCellZone(int zx, int zy, int cell) {
    if (count_ > 0)
        cells_[Index(zx, zy)] = cell;
}

int CZoneTable::GetZoneCell(int zx, int zy) const { return count_ > 0 ? cells_[Index(zx, zy)] : -1; }

int CZoneTable::GetDistance(int ax, int ay, int bx, int by) const {
    // After ComputeRoutes the distance matrix is empty, so no distance can be read.
    if (count_ == 0 || routesComputed_)
        return path::kNoRoute;
    return distance_[Entry(Index(ax, ay), Index(bx, by))];
}

// Floyd-Warshall. A pair only improves on a strictly shorter route, so of
// two equal routes the one found through the lower intermediate zone stays.
void CZoneTable::ComputeRoutes() {
    if (routesComputed_)
        return;
    const std::size_t n = static_cast<std::size_t>(count_);
    for (std::size_t k = 0; k < n; ++k) {
        const int* const fromK = &distance_[k * n];
        for (std::size_t i = 0; i < n; ++i) {
            const int toK = distance_[i * n + k];
            if (toK >= path::kNoRoute) // no sum through k can be below "no route"
                continue;
            const int hop = next_[i * n + k];
            int* const fromI = &distance_[i * n];
            int* const nextI = &next_[i * n];
            for (std::size_t j = 0; j < n; ++j) {
                // A sum at or above kNoRoute counts as no route and is never stored.
                const int d = toK + fromK[j];
                if (d < path::kNoRoute && d < fromI[j]) {
                    fromI[j] = d;
                    // The first hop from i towards k is also the first hop towards j through k.
                    // Example: if i links to k directly (hop k) and k reaches j, then i now heads
                    // for k on the way to j.
                    nextI[j] = hop;
                }
            }
        }
    }
    // The distance matrix is freed once the next hops are known.
    distance_.clear();
    distance_.shrink_to_fit();
    routesComputed_ = true;
}
