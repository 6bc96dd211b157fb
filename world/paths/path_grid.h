// CPathGrid: the level's path grid, a lattice of 40-unit cells laid over the
// play area when the level starts, with its zone table. Movers ask it for a
// way to a point; it writes a short list of waypoints into the mover's own
// variables "num_waypoints", "waypoint_x" and "waypoint_y" (the index from 0
// appended), at most 12 of them.
//
// - FindPath: a bounded A* over the cells from the mover toward the target,
//   tested against the level's real collision walls with the mover itself
//   (path_search.cpp), the path then thinned by line of sight
//   (path_waypoints.cpp).
// - FindRoute: for targets more than 900 units away, the zone table picks
//   the next zone on the way and FindPath heads for its representative cell
//   (path_route.cpp).
// - The build (in the constructor): cells that the walls of the level's
//   collision entities cut or enclose are marked blocked, found from the
//   walls (path_blocking.cpp, path_enclosure.cpp); every 15 x 15 block of
//   cells becomes a zone with a representative clear cell, neighbouring
//   zones are weighed with a cheap cell search, and the zone routes are
//   computed (path_zones.cpp).
//
// The level's size comes from its variables "boundx2" and "boundy1", which
// levels and saved games supply: the grid and zone counts are capped so that
// no bound can make the grid allocate without limit. Their entities and
// walls come from there too, so the marking of blocked cells has a budget
// of work (path_blocking.cpp).
//
// Main thread only: the node fields and the two lists are shared by every
// search, so searches must not overlap.
#pragma once

#include "world/paths/path_list.h"
#include "world/paths/path_node.h"
#include "world/paths/zone_table.h"

#include <cstdint>
#include <memory>
#include <vector>

class CEntity;
class CProcess;

class CPathGrid {
public:
    static constexpr int kOpenCapacity = 512;
    static constexpr int kClosedCapacity = 256;
    // Cells per side of a zone.
    static constexpr int kZoneCells = 15;
    // Cells per side of the grid at most (40960 units), and zones per side
    // at most (19200 units: the zone routes grow with the cube of the zone
    // count). Beyond them points fall into the last cell or zone.
    static constexpr int kMaxGridSide = 1024;
    static constexpr int kMaxZoneSide = 32;
    // The most waypoints a path gets.
    static constexpr int kMaxWaypoints = 12;
    // The work the build may spend on marking blocked cells, in steps of
    // one wall looked at for one cell, column or row of the grid.
    static constexpr std::int64_t kBuildBudget = 1 << 24;

    // The work of building the grid of that level, in script steps
    // (world/work/work_prices.h), but for the marking of blocked cells,
    // whose work the walls decide and its budget bounds: the cells made,
    // and the zones' searches and routes (the routes grow with the cube of
    // the zone count).
    static std::int64_t GetBuildWork(CProcess& level);

    // Builds the grid of the level (any process with the variables
    // "boundx2" and "boundy1" and a collision table).
    explicit CPathGrid(CProcess& level, std::int64_t buildBudget = kBuildBudget);
    ~CPathGrid();
    CPathGrid(const CPathGrid&) = delete;
    CPathGrid& operator=(const CPathGrid&) = delete;

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    const CZoneTable& GetZoneTable() const { return *zones_; }
    const CPathList& GetOpenList() const { return open_; }
    const CPathList& GetClosedList() const { return closed_; }
    // The steps the build spent on marking blocked cells, at most its budget.
    std::int64_t GetBuildSteps() const { return buildSteps_; }

    // The cell, each coordinate clamped into the grid; null on an empty grid.
    CPathNode* GetNode(int x, int y);
    // The cell under a world point.
    CPathNode* GetCellAt(float x, float y);
    int GetCellIndex(const CPathNode& node) const { return node.x * height_ + node.y; }
    CPathNode* GetNodeAtIndex(int index);
    // Neither the cell nor any cell of the 5 x 5 block around it (inside
    // the grid) is blocked.
    bool IsCellClear(const CPathNode* node);
    // Every node's search fields and blocked flag cleared.
    void ResetNodes();

    // True when waypoints were written. The mover ends where it began.
    bool FindPath(CEntity* entity, float x, float y);
    bool FindRoute(CEntity* entity, float x, float y);
    // The number of steps of a cell path between two cells, or 32767 for
    // none; used while building, on the blocked flags.
    int SearchCells(int fromX, int fromY, int toX, int toY);

private:
    void Build();
    void MarkBlockedCells();
    void BuildZones();
    // Clears the search fields of the nodes written since the last reset.
    void ClearSearchState();
    void Touch(CPathNode& node);
    // The first clear cell on rings 1 to 5 around the node, or null.
    CPathNode* FindClearCellNear(const CPathNode& centre);
    // Writes the waypoints of the path that ends at the end node.
    void WriteWaypoints(CEntity& entity, CPathNode& start, CPathNode& end, float x, float y);

    CProcess* level_;
    const std::int64_t buildBudget_;
    std::int64_t buildSteps_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<CPathNode> nodes_; // cell (x, y) at index x * height + y
    CPathList open_{kOpenCapacity};
    CPathList closed_{kClosedCapacity};
    std::unique_ptr<CZoneTable> zones_;
    // Nodes whose search fields were written since the last reset.
    std::vector<CPathNode*> touched_;
    // Set by the build until the first FindPath resets every node.
    bool blockedFlagsSet_ = false;
};
