// FindRoute: the way to a point that may be far off. Within 900 units it is
// FindPath to the point. Farther, the zone table gives the next zone on
// the way from the mover's zone to the target's (zones of 600 units), and
// the mover is sent by FindPath toward that zone's representative cell, or
// the first free cell on the three rings around it; the mover searches
// again when it gets there. The zone step and the search share one
// allowance of collision work.
#include "world/paths/path_grid.h"

#include "core/collision/collision_work.h"
#include "core/entities/entity.h"

namespace {

constexpr float kNearDistanceSquared = 810000.0f; // 900 units
constexpr int kZoneUnits = 600;
constexpr int kMaxRing = 3;

int ZoneOf(float coordinate) { return path::TruncToInt(coordinate) / kZoneUnits; }

} // namespace

bool CPathGrid::FindRoute(CEntity* entity, float x, float y) {
    if (!entity)
        return false;
    const CCollisionAllowance allowance(ECollisionAllowance::Search);
    if (entity->DistanceSquared(x, y) <= kNearDistanceSquared)
        return FindPath(entity, x, y);

    // Negative zone coordinates (points left of 0 or above 0) are clamped
    // to the first zone by the table.
    int cell = -1;
    if (!zones_->GetNextHop(cell, ZoneOf(entity->GetPositionX()), ZoneOf(-entity->GetPositionY()), ZoneOf(x),
                            ZoneOf(-y)))
        return FindPath(entity, x, y);

    CPathNode* target = GetNodeAtIndex(cell);
    if (!target)
        return false;
    if (entity->TestMoveTo(path::CentreX(*target), path::CentreY(*target), true)) {
        const CPathNode centre = *target;
        target = nullptr;
        for (int r = 1; r <= kMaxRing && !target; ++r)
            for (int cx = centre.x - r; cx <= centre.x + r && !target; ++cx)
                for (int cy = centre.y - r; cy <= centre.y + r; ++cy) {
                    if (cx != centre.x - r && cx != centre.x + r && cy != centre.y - r && cy != centre.y + r)
                        continue;
                    CPathNode* const node = GetNode(cx, cy);
                    if (!entity->TestMoveTo(path::CentreX(*node), path::CentreY(*node), true)) {
                        target = node;
                        break;
                    }
                }
        if (!target)
            return false;
    }
    if (allowance.IsSpent())
        return false;
    return FindPath(entity, path::CentreX(*target), path::CentreY(*target));
}
