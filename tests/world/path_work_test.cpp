// The collision work of the searches on levels of many walls, counted in
// wall steps (core/collision/collision_work.h): walls far from the mover cost
// nothing, and walls that every move meets cost at most the search's
// allowance, after which the mover stands as when no way is found.
#include "core/collision/collision_work.h"
#include "core/collision/wall_index.h"
#include "tests/world/path_fixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A level of 60 x 60 cells (2,400 units a side).
constexpr int kCells = 60;
constexpr float kSide = kCells * path::kCellSize;

class PathWorkTest : public PathTest {
protected:
    void SetUp() override {
        PathTest::SetUp();
        CCollisionWork::ForgetReports();
    }

    // A renderer whose box covers the level from its centre to within the
    // play area (a box reaching beyond it on all sides would hold everything),
    // with the walls given ("x1 y1 x2 y2 group", relative to the centre).
    std::string LevelWide(const std::vector<std::string>& walls) {
        const std::string half = std::to_string(static_cast<int>(kSide / 2) - 30);
        return MakeRenderer(WalledRenderer("-" + half + " -" + half + " " + half + " " + half, walls));
    }

    // Entities of the renderer at the level's centre, the grid built, and
    // the mover on its cell.
    void Build(const std::string& renderer, int entities, Point moverAt) {
        SetBounds(kSide, -kSide);
        for (int i = 0; i < entities; ++i)
            Add("struc" + std::to_string(i), renderer.c_str())->SetPosition(kSide / 2, -kSide / 2, 0);
        grid = std::make_unique<CPathGrid>(*process);
        start = moverAt;
        mover = AddMover(start);
    }

    // The steps a search spends, and whether it found a way.
    std::int64_t Search(Point to, bool& found) {
        const std::int64_t before = CCollisionWork::GetSpent();
        found = grid->FindPath(mover, to.x, to.y);
        return CCollisionWork::GetSpent() - before;
    }
};

// 100 square rooms around the level's centre, each 8 units wider on each
// side than the one inside it: 400 walls, the largest room reaching to
// within 388 units of the level's edges.
std::vector<std::string> NestedRooms() { return NestedRoomWalls(100, 20, 8); }

TEST_F(PathWorkTest, ASearchBesideRoomsOfManyWallsLooksOnlyAtTheWallsNearTheMover) {
    // Four entities of the rooms: 1,600 walls, whose boxes hold the mover.
    Build(LevelWide(NestedRooms()), 4, CellCentre(1, 1));
    const Point to = CellCentre(40, 2);
    bool found = false;
    const std::int64_t indexed = Search(to, found);
    ASSERT_TRUE(found);
    const std::vector<Point> points = Waypoints();
    EXPECT_EQ(points.back(), to);
    ExpectMoverAt(start);

    // Looking at every wall, the same search spends its whole allowance and
    // fails; a short one finds the same way both ways.
    const Point near = CellCentre(6, 2);
    ASSERT_TRUE(grid->FindPath(mover, near.x, near.y));
    const std::vector<Point> short_ = Waypoints();
    CWallIndex::SetEnabled(false);
    const std::int64_t everyWall = Search(to, found);
    EXPECT_FALSE(found);
    EXPECT_TRUE(grid->FindPath(mover, near.x, near.y));
    CWallIndex::SetEnabled(true);
    EXPECT_EQ(Waypoints(), short_);
    EXPECT_GE(everyWall, CCollisionAllowance::kSearchSteps);
    EXPECT_LT(indexed, 100'000);
}

// Walls from the top of the level down beyond the float range (infinite
// once read): no cell is cut, and nothing ever meets them, but their boxes
// cover the level, so every test looks at each of them.
std::vector<std::string> WallsBeyondTheFloats(int count) {
    std::vector<std::string> walls;
    for (int i = 0; i < count; ++i) {
        const float x = kSide * (i + 0.5f) / count - kSide / 2;
        walls.push_back(std::to_string(x) + " " + std::to_string(kSide / 2) + " " + std::to_string(-x) +
                        " -1e39 0");
    }
    return walls;
}

TEST_F(PathWorkTest, ASearchThatEveryWallMeetsStopsAtItsAllowanceAndTheMoverStands) {
    Build(LevelWide(WallsBeyondTheFloats(1000)), 4, CellCentre(1, 1));
    for (int i = 0; i < 2; ++i)
        mover->GetVariable("waypoint_x", i)->SetInt(1);
    mover->GetVariable("num_waypoints")->SetInt(2);
    bool found = true;
    for (int search = 0; search < 2; ++search) {
        const std::int64_t spent = Search(CellCentre(40, 30), found);
        EXPECT_FALSE(found);
        EXPECT_LE(spent, CCollisionAllowance::kSearchSteps + CCollisionAllowance::kTestSteps);
        EXPECT_EQ(mover->GetVariable("num_waypoints")->GetInt(), 0);
        EXPECT_EQ(mover->FindVariable("waypoint_x1"), nullptr);
        ExpectMoverAt(start);
    }
    // Said once, however often it happens.
    const std::string line = "Collision work: a path search stopped at its limit of 1048576 wall steps";
    EXPECT_NE(host.log.find(line), std::string::npos) << host.log;
    EXPECT_EQ(host.log.find(line), host.log.rfind(line));
}

} // namespace
