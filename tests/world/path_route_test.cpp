// Far targets through the zone table, and the zone build with its cell search.
#include "tests/world/path_fixture.h"

namespace {

// 45 x 15 cells: three zones side by side.
std::vector<std::string> ThreeZones(char middleCentre) {
    std::vector<std::string> rows(15, std::string(45, '.'));
    rows[7][2] = 'S';
    rows[7][42] = 'T';
    rows[7][22] = middleCentre;
    return rows;
}

TEST_F(PathTest, AFarTargetIsApproachedThroughTheNextZonesCell) {
    Build(ThreeZones('.'));
    const CZoneTable& zones = grid->GetZoneTable();
    ASSERT_EQ(zones.GetColumns(), 3);
    ASSERT_EQ(zones.GetRows(), 1);
    EXPECT_EQ(zones.GetZoneCell(1, 0), grid->GetCellIndex(*grid->GetNode(22, 7)));
    EXPECT_TRUE(zones.IsDirect(0, 0, 1, 0));
    EXPECT_FALSE(zones.IsDirect(0, 0, 2, 0));

    ASSERT_TRUE(grid->FindRoute(mover, target.x, target.y));
    EXPECT_EQ(Waypoints().back(), CellCentre(22, 7));
    ExpectMoverAt(start);
}

TEST_F(PathTest, ANearTargetIsFoundDirectly) {
    Build(ThreeZones('.'));
    const Point near{start.x + 880, start.y};
    ASSERT_TRUE(grid->FindRoute(mover, near.x, near.y));
    EXPECT_EQ(Waypoints().back(), CellCentre(24, 7));
}

TEST_F(PathTest, AZoneWithABlockedCentreIsRepresentedByAClearCellNearby) {
    Build(ThreeZones('#'));
    const int cell = grid->GetZoneTable().GetZoneCell(1, 0);
    const CPathNode* const node = grid->GetNodeAtIndex(cell);
    ASSERT_NE(node, nullptr);
    EXPECT_NE(node, grid->GetNode(22, 7));
    // The first cell of the rings (x outer, y inner) whose 5 x 5 block is clear.
    EXPECT_EQ(node->x, 19);
    EXPECT_EQ(node->y, 4);
    // The route still heads there, and a mover can stand in it.
    ASSERT_TRUE(grid->FindRoute(mover, target.x, target.y));
    EXPECT_EQ(Waypoints().back(), CellCentre(19, 4));
}

TEST_F(PathTest, ALevelNarrowerThanAZoneFallsBackToTheSearch) {
    std::vector<std::string> rows(3, std::string(40, '.'));
    rows[1][1] = 'S';
    rows[1][38] = 'T';
    Build(rows);
    ASSERT_EQ(grid->GetZoneTable().GetZoneCount(), 0);
    ASSERT_TRUE(grid->FindRoute(mover, target.x, target.y));
    EXPECT_EQ(Waypoints().back(), target);
}

TEST_F(PathTest, AFarTargetWhoseNextZoneIsWalledInFails) {
    // The middle zone's representative cell, then every cell on three rings
    // around it, is taken by walls; the mover is not sent into them.
    std::vector<std::string> rows = ThreeZones('.');
    Build(rows);
    const CPathNode* const node = grid->GetNodeAtIndex(grid->GetZoneTable().GetZoneCell(1, 0));
    for (int x = node->x - 3; x <= node->x + 3; ++x)
        for (int y = node->y - 3; y <= node->y + 3; ++y)
            AddBlock(x, y);
    EXPECT_FALSE(grid->FindRoute(mover, target.x, target.y));
}

TEST_F(PathTest, ZonesWithoutARouteBetweenThemAreStillLinked) {
    std::vector<std::string> rows(15, std::string(30, '.'));
    for (std::string& row : rows)
        row[15] = '#';
    rows[7][2] = 'S';
    Build(rows);
    const CZoneTable& zones = grid->GetZoneTable();
    ASSERT_EQ(zones.GetZoneCount(), 2);
    EXPECT_EQ(grid->SearchCells(7, 7, 22, 7), path::kNoRoute);
    EXPECT_TRUE(zones.IsDirect(0, 0, 1, 0));
    EXPECT_TRUE(zones.IsDirect(1, 0, 0, 0));
}

TEST_F(PathTest, SearchCellsCountsStepsAndGivesUpOnWalledGoals) {
    Build({
        "S...........",
        "............",
        "........###.",
        "........#.#.",
        "........###.",
        "............",
    });
    EXPECT_EQ(grid->SearchCells(0, 0, 5, 0), 5);
    EXPECT_EQ(grid->SearchCells(0, 0, 4, 4), 4); // diagonal steps count one each
    EXPECT_EQ(grid->SearchCells(0, 0, 9, 3), path::kNoRoute);
    EXPECT_EQ(grid->SearchCells(2, 2, 2, 2), 0);
}

} // namespace
