// FindPath: the bounded A* search of a mover's way to a point. Every step
// between neighbouring cells is tested with the mover's own walls against
// the level's collision walls (the mover is placed at the cell it steps
// from), so the grid's blocked flags play no part here. The heuristic is
// twice the straight distance, which favours cells near the target over
// the shortest way. The search is bounded so that many movers can search
// in one tick: it stops after 50 expansions, when the lists are nearly
// full, or when the best cost grows past 4 times the first estimate (once
// beyond 1000); a stopped search ends at the best open cell left and the
// mover gets the path toward it. Only an empty open list fails, and a
// search that spends its allowance of collision work
// (core/collision/collision_work.h): it fails as one that finds no way, and
// the mover stands and asks again later. (A single test cut short by its own
// allowance only counts as blocked.)
#include "world/paths/path_grid.h"

#include "core/collision/collision_work.h"
#include "core/entities/entity.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaxExpansions = 50;
constexpr float kCostRatioLimit = 4.0f;
constexpr float kCostRatioFloor = 1000.0f;
constexpr float kHeuristicWeight = 2.0f;

float WeightedDistance(const CPathNode& node, float x, float y) {
    const float dx = path::CentreX(node) - x;
    const float dy = path::CentreY(node) - y;
    return kHeuristicWeight * std::sqrt(dx * dx + dy * dy);
}

// Puts the mover back where it stood whenever the search returns.
class PositionKeeper {
public:
    explicit PositionKeeper(CEntity& entity)
        : entity_(entity), x_(entity.GetPositionX()), y_(entity.GetPositionY()), z_(entity.GetPositionZ()) {}
    ~PositionKeeper() { Restore(); }
    PositionKeeper(const PositionKeeper&) = delete;
    PositionKeeper& operator=(const PositionKeeper&) = delete;
    void Restore() { entity_.SetPosition(x_, y_, z_); }
    void PlaceAt(const CPathNode& node) { entity_.SetPosition(path::CentreX(node), path::CentreY(node), z_); }

private:
    CEntity& entity_;
    float x_, y_, z_;
};

} // namespace

bool CPathGrid::FindPath(CEntity* entity, float x, float y) {
    if (!entity)
        return false;
    const CCollisionAllowance allowance(ECollisionAllowance::Search);
    PositionKeeper keeper(*entity);

    // The goal: the target's cell, or when that is occupied its first free
    // neighbour. A goal without any free neighbour fails.
    CPathNode* goal = GetCellAt(x, y);
    if (!goal)
        return false;
    const bool goalOccupied = entity->TestMoveTo(path::CentreX(*goal), path::CentreY(*goal), true);
    CPathNode* freeNeighbour = nullptr;
    for (int cx = goal->x - 1; cx <= goal->x + 1 && !freeNeighbour; ++cx) {
        for (int cy = goal->y - 1; cy <= goal->y + 1; ++cy) {
            if (cx < 0 || cy < 0 || cx >= width_ || cy >= height_ || (cx == goal->x && cy == goal->y))
                continue;
            if (!entity->TestMoveTo(path::CentreX(cx), path::CentreY(cy), true)) {
                freeNeighbour = GetNode(cx, cy);
                break;
            }
        }
    }
    if (!freeNeighbour || allowance.IsSpent())
        return false;
    if (goalOccupied)
        goal = freeNeighbour;
    keeper.Restore();

    ResetNodes();
    open_.Clear();
    closed_.Clear();
    // At most as many as a table of entity variables can hold: the count
    // may come from a saved game.
    const int oldWaypoints =
        std::min(entity->GetVariable("num_waypoints")->GetInt(), CEntity::kVariableCapacity);
    for (int i = 0; i < oldWaypoints; ++i) {
        entity->RemoveVariable("waypoint_x", i);
        entity->RemoveVariable("waypoint_y", i);
    }
    entity->GetVariable("num_waypoints")->SetInt(0);

    // The start: the mover's cell, or the first neighbour it can walk to.
    CPathNode* start = GetCellAt(entity->GetPositionX(), entity->GetPositionY());
    if (entity->IsPathBlocked(path::CentreX(*start), path::CentreY(*start), false)) {
        CPathNode* reachable = nullptr;
        for (int cx = start->x - 1; cx <= start->x + 1 && !reachable; ++cx) {
            for (int cy = start->y - 1; cy <= start->y + 1; ++cy) {
                if (cx < 0 || cy < 0 || cx >= width_ || cy >= height_ || (cx == start->x && cy == start->y))
                    continue;
                if (!entity->IsPathBlocked(path::CentreX(cx), path::CentreY(cy), false)) {
                    reachable = GetNode(cx, cy);
                    break;
                }
            }
        }
        if (!reachable)
            return false;
        start = reachable;
    }
    if (allowance.IsSpent())
        return false;

    Touch(*start);
    start->g = 0;
    start->h = WeightedDistance(*start, x, y);
    start->f = start->h;
    const float estimate = start->f;
    open_.AddOpen(start);
    int expansions = 0;
    bool stop = false;

    CPathNode* end = nullptr;
    while (!end) {
        if (open_.IsEmpty())
            return false;
        ++expansions;
        CPathNode* const node = open_.PopBest();
        if (node == goal || stop) {
            end = node;
            break;
        }
        const bool overRatio = estimate > 0 ? node->f / estimate > kCostRatioLimit : node->f > 0;
        if ((overRatio && node->f > kCostRatioFloor) || expansions > kMaxExpansions) {
            stop = true; // the node is dropped: neither expanded nor closed
            continue;
        }
        keeper.PlaceAt(*node);
        for (int cx = node->x - 1; cx <= node->x + 1; ++cx) {
            for (int cy = node->y - 1; cy <= node->y + 1; ++cy) {
                if (cx < 0 || cy < 0 || cx >= width_ || cy >= height_ || (cx == node->x && cy == node->y))
                    continue;
                CPathNode* const next = GetNode(cx, cy);
                if (entity->IsPathBlocked(path::CentreX(*next), path::CentreY(*next), false))
                    continue;
                const float g = node->g + (next->x != node->x && next->y != node->y ? path::kDiagonalStep
                                                                                    : path::kCellSize);
                if ((next->onOpen || next->onClosed) && next->g <= g)
                    continue;
                Touch(*next);
                next->parentX = node->x;
                next->parentY = node->y;
                next->g = g;
                next->h = WeightedDistance(*next, x, y);
                next->f = next->g + next->h;
                if (next->onClosed)
                    closed_.RemoveClosed(next);
                if (!next->onOpen && open_.GetCount() < kOpenCapacity)
                    open_.AddOpen(next); // on a full list the node stays on none
            }
        }
        if (allowance.IsSpent())
            return false;
        if (!node->onClosed)
            closed_.AddClosed(node);
        if (closed_.GetCount() == kClosedCapacity - 1 || open_.GetCount() == kOpenCapacity - 1)
            stop = true;
    }

    if (!end->onClosed)
        closed_.AddClosed(end);
    keeper.Restore();
    WriteWaypoints(*entity, *start, *end, x, y);
    return true;
}
