// The waypoints of a found path, written into the mover's variables
// "num_waypoints", "waypoint_x" and "waypoint_y" (the index appended).
// A path of one or two cells gives their centres and then the target point
// itself. A longer one is thinned by line of sight: standing at the last
// waypoint, the mover looks at each next cell of the path; when the way
// there is blocked, the cell before it becomes a waypoint. After 11
// waypoints the cell reached is the last one, so a long path ends at a
// cell on the way and the mover searches again when it gets there.
#include "world/paths/path_grid.h"

#include "core/entities/entity.h"

namespace {

class WaypointWriter {
public:
    explicit WaypointWriter(CEntity& entity) : entity_(entity) {}
    void Write(float x, float y) {
        entity_.GetVariable("waypoint_x", count_)->SetFloat(x);
        entity_.GetVariable("waypoint_y", count_)->SetFloat(y);
        entity_.GetVariable("num_waypoints")->SetInt(count_ + 1);
        ++count_;
    }
    void Write(const CPathNode& node) { Write(path::CentreX(node), path::CentreY(node)); }
    int GetCount() const { return count_; }

private:
    CEntity& entity_;
    int count_ = 0;
};

} // namespace

void CPathGrid::WriteWaypoints(CEntity& entity, CPathNode& start, CPathNode& end, float x, float y) {
    // The path from the end back to the start; the steps are bounded in
    // case the parents ever ran in a circle.
    const int maxSteps = closed_.GetCount() + 3;
    CPathList path(maxSteps);
    CPathNode* node = &end;
    for (int steps = 0; steps < maxSteps && node; ++steps) {
        path.Add(node);
        if (node == &start)
            break;
        node = GetNode(node->parentX, node->parentY);
    }

    const float z = entity.GetPositionZ();
    auto placeAt = [&](const CPathNode& cell) {
        entity.SetPosition(path::CentreX(cell), path::CentreY(cell), z);
    };
    WaypointWriter waypoints(entity);
    if (path.GetCount() < 3) {
        while (!path.IsEmpty())
            waypoints.Write(*path.RemoveAt(-1));
        waypoints.Write(x, y);
        return;
    }

    const CPathNode* const first = path.RemoveAt(-1);
    placeAt(*first);
    if (!entity.TestMoveTo(path::CentreX(*first), path::CentreY(*first), true))
        waypoints.Write(*first);
    const CPathNode* anchor = path.RemoveAt(-1);
    const CPathNode* current = anchor;
    while (!path.IsEmpty()) {
        current = path.RemoveAt(-1);
        if (entity.IsPathBlocked(path::CentreX(*current), path::CentreY(*current), false)) {
            placeAt(*anchor);
            waypoints.Write(*anchor);
        }
        anchor = current;
        if (waypoints.GetCount() >= kMaxWaypoints - 1)
            break;
    }
    waypoints.Write(*current);
}
