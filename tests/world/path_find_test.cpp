// FindPath on small walled levels: the waypoints a mover gets, their
// thinning and cap, the goal and start rules, and failures.
#include "core/collision/collision_index.h"
#include "tests/world/path_fixture.h"

#include <random>

namespace {

// The goal is offset (-5, +3) from T's centre, yet the last waypoint equals that centre exactly,
// so a goal is snapped to the centre of its cell. With nothing between the two cells, the path is
// only the start and goal centres.
TEST_F(PathTest, OpenGroundGivesTheStartAndGoalCentres) {
    Build({
        "............",
        "............",
        ".S........T.",
        "............",
    });
    // A target off the centre of its cell: the path ends at the cell's centre.
    ASSERT_TRUE(grid->FindPath(mover, target.x - 5, target.y + 3));
    EXPECT_EQ(Waypoints(), (std::vector<Point>{start, target}));
    ExpectMoverAt(start);
}

// When the goal lies in the mover's own cell, the waypoints are that cell's centre followed by the
// exact point, offset (7, -9). The point is kept as given, not snapped as in the open-ground case.
TEST_F(PathTest, MoverInTheGoalCellGetsItsCentreAndTheTarget) {
    Build({
        "....",
        ".S..",
        "....",
    });
    const Point point{start.x + 7, start.y - 9};
    ASSERT_TRUE(grid->FindPath(mover, point.x, point.y));
    EXPECT_EQ(Waypoints(), (std::vector<Point>{start, point}));
}

TEST_F(PathTest, RoutesAroundAWall) {
    Build({
        "............",
        ".....#......",
        ".....#......",
        ".S...#...T..",
        ".....#......",
        ".....#......",
        "............",
    });
    // Guard: the straight leg from S to T must cross wall column 5, so the search has to route
    // around it rather than go direct.
    ASSERT_TRUE(Blocked(start, target));
    // A value set before the search; the last check shows FindPath leaves nth_waypoint as it found
    // it.
    mover->GetVariable("nth_waypoint")->SetInt(4);
    ASSERT_TRUE(grid->FindPath(mover, target.x, target.y));
    const std::vector<Point> points = Waypoints();
    ASSERT_GE(points.size(), 3u);
    EXPECT_LE(points.size(), 5u); // thinned: far fewer than the cells walked
    EXPECT_EQ(points.front(), start);
    EXPECT_EQ(points.back(), target);
    // ExpectWalkable starts from the mover's current place, which the next line confirms is still
    // S. So the first leg, S to the first waypoint, is checked too.
    ExpectWalkable(points);
    ExpectMoverAt(start);
    // The mover's own bookkeeping is left to the mover.
    EXPECT_EQ(mover->GetVariable("nth_waypoint")->GetInt(), 4);
}

TEST_F(PathTest, AMoverWalkingItsWaypointsGetsAroundTheWall) {
    Build({
        "..........",
        "....#.....",
        "....#.....",
        ".S..#..T..",
        "....####..",
        "..........",
    });
    ASSERT_TRUE(grid->FindPath(mover, target.x, target.y));
    // Each leg uses MoveTo at speed 5 with up to 100 updates and demands exact float equality with
    // the waypoint. A leg the L-shaped wall blocks would leave the mover short and fail the
    // assert.
    for (const Point& p : Waypoints()) {
        mover->MoveTo(p.x, p.y, mover->GetPositionZ(), 5.0f, 0);
        for (int tick = 0; tick < 100 && !(mover->GetPositionX() == p.x && mover->GetPositionY() == p.y);
             ++tick)
            mover->Update(true);
        ASSERT_EQ((Point{mover->GetPositionX(), mover->GetPositionY()}), p);
    }
}

TEST_F(PathTest, TargetInsideAnObstacleEndsAtItsFirstFreeNeighbour) {
    Build({
        "..........",
        "..........",
        ".S......#.",
        "..........",
    });
    const Point wall = CellCentre(8, 2);
    // The goal is the centre of the lone block cell (8, 2); the search still succeeds, ending on a
    // free neighbour.
    ASSERT_TRUE(grid->FindPath(mover, wall.x, wall.y));
    // Neighbours are tried column by column from the left, top first.
    EXPECT_EQ(Waypoints().back(), CellCentre(7, 1));
}

TEST_F(PathTest, UnreachableGoalFailsAndKeepsTheOldWaypoints) {
    // Cell (7, 2) is the middle of a solid 3 x 3 block, so every neighbour is blocked too and no
    // free neighbour can stand in for it.
    Build({
        "..........",
        "......###.",
        ".S....###.",
        "......###.",
        "..........",
    });
    // A marker old waypoint (count 1, x 123) shows that this failure leaves existing waypoints
    // untouched.
    mover->GetVariable("num_waypoints")->SetInt(1);
    mover->GetVariable("waypoint_x0")->SetInt(123);
    const Point inside = CellCentre(7, 2);
    EXPECT_FALSE(grid->FindPath(mover, inside.x, inside.y));
    EXPECT_EQ(mover->GetVariable("num_waypoints")->GetInt(), 1);
    EXPECT_EQ(mover->GetVariable("waypoint_x0")->GetInt(), 123);
    ExpectMoverAt(start);
}

TEST_F(PathTest, WalledInMoverFailsWithItsOldWaypointsRemoved) {
    Build({
        "..........",
        ".###......",
        ".#S#......",
        ".###....T.",
        "..........",
    });
    // Here the mover is boxed in on all eight sides, and the failure zeroes the count and deletes
    // the indexed waypoint variables outright.
    mover->GetVariable("num_waypoints")->SetInt(2);
    for (int i = 0; i < 2; ++i) {
        mover->GetVariable("waypoint_x", i)->SetInt(1);
        mover->GetVariable("waypoint_y", i)->SetInt(1);
    }
    EXPECT_FALSE(grid->FindPath(mover, target.x, target.y));
    EXPECT_EQ(mover->GetVariable("num_waypoints")->GetInt(), 0);
    EXPECT_EQ(mover->FindVariable("waypoint_x1"), nullptr);
    EXPECT_EQ(mover->FindVariable("waypoint_y0"), nullptr);
    ExpectMoverAt(start);
}

// The corridor is a one-cell staircase from (0, 0) to (15, 14). Every step turns, so thinning
// merges little and the path is cut at exactly 12 waypoints, short of T.
TEST_F(PathTest, AWindingCorridorIsCutAtTwelveWaypoints) {
    Build({
        "S.##############",
        "#..#############",
        "##..############",
        "###..###########",
        "####..##########",
        "#####..#########",
        "######..########",
        "#######..#######",
        "########..######",
        "#########..#####",
        "##########..####",
        "###########..###",
        "############..##",
        "#############..#",
        "##############.T",
    });
    ASSERT_TRUE(grid->FindPath(mover, target.x, target.y));
    const std::vector<Point> points = Waypoints();
    ASSERT_EQ(points.size(), 12u);
    EXPECT_NE(points.back(), target); // the mover searches again from there
    ExpectWalkable(points);
    ExpectMoverAt(start);
}

TEST_F(PathTest, ALongSearchStopsAfterFiftyExpansionsWithAPartialPath) {
    Build({
        "............................................................",
        "S..........................................................T",
        "............................................................",
    });
    // S is at column 0 and T at column 59 of an open row; the search gives up early but still
    // returns true.
    ASSERT_TRUE(grid->FindPath(mover, target.x, target.y));
    const std::vector<Point> points = Waypoints();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points.front(), start);
    // The partial end lies more than 40 cells (40 * 40 units) past S, yet short of T.
    EXPECT_GT(points.back().x, start.x + 40 * 40);
    EXPECT_LT(points.back().x, target.x);
    // The closed list holds at most 52 nodes, bounding the expansions near fifty.
    EXPECT_LE(grid->GetClosedList().GetCount(), 52);
}

TEST_F(PathTest, NoMoverNoPath) {
    Build({"S..T"});
    EXPECT_FALSE(grid->FindPath(nullptr, target.x, target.y));
    EXPECT_FALSE(grid->FindRoute(nullptr, target.x, target.y));
}

TEST_F(PathTest, AHugeOldWaypointCountIsRemovedInBoundedTime) {
    Build({"S..T"});
    // The count is INT_MAX with a stray waypoint_x5. Removal must still delete waypoint_x5 without
    // walking every index, and the new count is 2.
    mover->GetVariable("num_waypoints")->SetInt(2147483647);
    mover->GetVariable("waypoint_x5")->SetInt(1);
    ASSERT_TRUE(grid->FindPath(mover, target.x, target.y));
    EXPECT_EQ(mover->FindVariable("waypoint_x5"), nullptr);
    EXPECT_EQ(mover->GetVariable("num_waypoints")->GetInt(), 2);
}

TEST_F(PathTest, SearchesAmongManyBlocksGiveTheSameWaypointsWithOrWithoutTheIndex) {
    // A 40 x 40 level, one cell in five a block.
    std::mt19937 random(7);
    std::vector<std::string> rows(40, std::string(40, '.'));
    for (std::string& row : rows)
        for (char& cell : row)
            if (random() % 5 == 0)
                cell = '#';
    rows[0][0] = 'S';
    Build(rows);
    CCollisionIndex& index = *process->GetCollisionIndex();
    ASSERT_GT(process->GetCollisionEntityCount(), 250);
    int found = 0;
    // There are 60 searches from random cell centres to random points in the 1600 x 1600 area,
    // even i using FindPath and odd i FindRoute. Each runs with the collision index's grid on,
    // then off, and the result and waypoints must match exactly.
    for (int i = 0; i < 60; ++i) {
        const Point from = CellCentre(random() % 40, random() % 40);
        const Point to{static_cast<float>(random() % 1600), -static_cast<float>(random() % 1600)};
        // Height 7 matches AddMover's, which ExpectMoverAt also checks.
        mover->SetPosition(from.x, from.y, 7.0f);
        const bool route = i % 2 == 1;
        auto search = [&] {
            return route ? grid->FindRoute(mover, to.x, to.y) : grid->FindPath(mover, to.x, to.y);
        };
        index.SetGridEnabled(true);
        const bool withIndex = search();
        const std::vector<Point> indexed = Waypoints();
        index.SetGridEnabled(false);
        EXPECT_EQ(search(), withIndex) << from << " -> " << to;
        EXPECT_EQ(Waypoints(), indexed) << from << " -> " << to;
        found += withIndex;
    }
    // More than 20 successes keep the comparison from passing on failures alone.
    EXPECT_GT(found, 20);
}

} // namespace
