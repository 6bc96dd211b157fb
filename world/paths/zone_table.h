// CZoneTable: the coarse routes of a level. The path grid is cut into
// zones of 15 x 15 cells; neighbouring zones are linked with the cost of a
// cell search between their representative cells, and ComputeRoutes turns
// the links into all-pairs routes (Floyd-Warshall), keeping for every pair
// the first zone to head for. Far targets are then reached one zone at a
// time.
//
// The matrices are kept row by row, entry [from * n + to] for n zones, so
// the route computation walks them in memory order; zone (zx, zy) has
// index zx + zy * columns. Zone coordinates given to the table are clamped into
// the table (negative ones to 0).
#pragma once

#include <cstddef>
#include <vector>

class CZoneTable {
public:
    CZoneTable(int columns, int rows);
    CZoneTable(const CZoneTable&) = delete;
    CZoneTable& operator=(const CZoneTable&) = delete;

    int GetColumns() const { return columns_; }
    int GetRows() const { return rows_; }
    int GetZoneCount() const { return count_; }
    bool AreRoutesComputed() const { return routesComputed_; }

    // The direct link a -> b with its cost; b is the next hop.
    void SetLink(int ax, int ay, int bx, int by, int cost);
    // The representative cell of the next zone on the way from a to b.
    // False when there is no route (or no zones).
    bool GetNextHop(int& cell, int ax, int ay, int bx, int by) const;
    bool IsDirect(int ax, int ay, int bx, int by) const;
    // The node index of the zone's representative cell.
    void SetCellZone(int zx, int zy, int cell);
    // -1 for a zone without a representative cell.
    int GetZoneCell(int zx, int zy) const;
    // 32767 (no route) once the routes are computed and the matrix freed.
    int GetDistance(int ax, int ay, int bx, int by) const;
    void ComputeRoutes();

private:
    int Index(int zx, int zy) const;
    std::size_t Entry(int from, int to) const {
        return static_cast<std::size_t>(from) * static_cast<std::size_t>(count_) +
               static_cast<std::size_t>(to);
    }

    int columns_, rows_, count_;
    bool routesComputed_ = false;
    std::vector<int> distance_;
    std::vector<int> next_;
    std::vector<int> cells_;
};
