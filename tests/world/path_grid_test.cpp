// The path grid's build: its size from the level's bounds (which come from
// level files and saved games), and the cells its walls block.
#include "tests/world/path_fixture.h"

#include <cmath>
#include <limits>

namespace {

// The bounds as a level file gives them.
TEST_F(PathTest, GridSizeComesFromTheBoundsAndStaysWithinItsLimits) {
    constexpr int kSide = CPathGrid::kMaxGridSide, kZones = CPathGrid::kMaxZoneSide;
    struct Case {
        const char *x2, *y1;
        int width, height, columns, rows;
    } const cases[] = {
        {"79", "-200", 1, 5, 0, 0},     // partial cells are not part of the grid
        {"-400.7", "120", 10, 3, 0, 0}, // the sign of a bound does not matter
        {"1200", "-600", 30, 15, 2, 1},
        {"0", "-600", 0, 15, 0, 1},
        {"nan", "-80", 0, 2, 0, 0}, // not a number: 0
        {"junk", "", 0, 0, 0, 0},
        {"1e30", "-80", kSide, 2, kZones, 0},
        {"-1e39", "-80", kSide, 2, kZones, 0}, // beyond the float range
        {"80", "-2147483648", 2, kSide, 0, kZones},
    };
    for (const Case& c : cases) {
        process->GetVariable("boundx2")->SetString(c.x2);
        process->GetVariable("boundy1")->SetString(c.y1);
        CPathGrid built(*process);
        SCOPED_TRACE(testing::Message() << c.x2 << " " << c.y1);
        EXPECT_EQ(built.GetWidth(), c.width);
        EXPECT_EQ(built.GetHeight(), c.height);
        EXPECT_EQ(built.GetZoneTable().GetColumns(), c.columns);
        EXPECT_EQ(built.GetZoneTable().GetRows(), c.rows);
    }
}

TEST_F(PathTest, AnEmptyGridFindsNothingAndTouchesNothing) {
    SetBounds(std::numeric_limits<float>::quiet_NaN(), -400);
    grid = std::make_unique<CPathGrid>(*process);
    mover = AddMover({20, -20});
    mover->GetVariable("num_waypoints")->SetInt(1);
    EXPECT_EQ(grid->GetNode(3, 3), nullptr);
    EXPECT_EQ(grid->GetCellAt(100, -100), nullptr);
    EXPECT_FALSE(grid->FindPath(mover, 100, -100));
    EXPECT_FALSE(grid->FindRoute(mover, 5000, -100));
    EXPECT_EQ(grid->SearchCells(0, 0, 1, 1), path::kNoRoute);
    EXPECT_EQ(mover->GetVariable("num_waypoints")->GetInt(), 1);
}

TEST_F(PathTest, FarAndBrokenPointsFallIntoTheGrid) {
    Build({"S...", "...."});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(grid->GetCellAt(1e30f, -1e30f), grid->GetNode(3, 1));
    EXPECT_EQ(grid->GetCellAt(nan, nan), grid->GetNode(0, 0));
    EXPECT_EQ(grid->GetNode(-5, 99), grid->GetNode(0, 1));
    EXPECT_EQ(grid->GetNodeAtIndex(8), nullptr);
    EXPECT_EQ(grid->GetNodeAtIndex(-1), nullptr);
    EXPECT_TRUE(grid->FindPath(mover, 1e30f, nan));
    EXPECT_TRUE(grid->FindRoute(mover, -1e30f, 1e30f));
}

TEST_F(PathTest, CellsAreStoredColumnByColumn) {
    Build({"S....", "....."});
    const CPathNode* const node = grid->GetNode(3, 1);
    EXPECT_EQ(node->x, 3);
    EXPECT_EQ(node->y, 1);
    EXPECT_EQ(grid->GetCellIndex(*node), 3 * 2 + 1);
    EXPECT_EQ(grid->GetNodeAtIndex(7), node);
}

TEST_F(PathTest, WallsBlockTheCellsOfTheirBoxThatTheyCross) {
    Build({
        "S.......",
        "........",
        "...#....",
        "........",
        "........",
    });
    // The block spans x 120 to 160 and y -120 to -80, so its box covers the
    // cells 3 and 4 across and 2 and 3 down (its far edges lie on their
    // borders); the test squares of all four meet its walls.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 5; ++y)
            EXPECT_EQ(grid->GetNode(x, y)->blocked, x >= 3 && x <= 4 && y >= 2 && y <= 3) << x << "," << y;
    EXPECT_FALSE(grid->IsCellClear(grid->GetNode(6, 2)));
    EXPECT_TRUE(grid->IsCellClear(grid->GetNode(7, 2)));
    EXPECT_FALSE(grid->IsCellClear(grid->GetNode(1, 1)));
    EXPECT_TRUE(grid->IsCellClear(grid->GetNode(0, 0)));
}

// A short wall at y = -90 from x1 to x2, in a box from boxX1 to boxX2 (the
// cells a box covers are the ones tested). Cell (2, 2) has its centre at
// (100, -100) and its test square spans 70 to 130 and -130 to -70.
std::string ShortWall(int x1, int x2, int boxX1, int boxX2) {
    const std::string a = std::to_string(x1), b = std::to_string(x2);
    return "1 1\n\"data/textures/test.png\" 32 32 32 32 1 32 32\n0 0\n3\n1\n0 0 0 0 0 0 32 32\n1\n1 0 "
           "\"still\"\n"
           "1 0 0\n" +
           std::to_string(boxX1) + " -91 " + std::to_string(boxX2) + " -89\n1\n" + a + " -90 " + b +
           " -90 1\n";
}

TEST_F(PathTest, AWallThroughTheLeftSideOnlyLeavesTheCellOpen) {
    SetBounds(320, -320);
    Add("left", MakeRenderer(ShortWall(65, 75, 65, 100)).c_str());
    Add("right", MakeRenderer(ShortWall(245, 255, 200, 255)).c_str()); // across the right side of cell (5, 2)
    grid = std::make_unique<CPathGrid>(*process);
    EXPECT_FALSE(grid->GetNode(2, 2)->blocked);
    EXPECT_TRUE(grid->GetNode(1, 2)->blocked); // the wall crosses that cell's diagonal
    EXPECT_TRUE(grid->GetNode(5, 2)->blocked);
}

// A room 200 units square (walls along its box) centred at (300, -300).
std::string Room() {
    return "1 1\n\"data/textures/test.png\" 32 32 32 32 1 32 32\n0 0\n3\n1\n0 0 0 0 0 0 32 32\n1\n1 0 "
           "\"still\"\n"
           "1 0 0\n-100 -100 100 100\n4\n-100 -100 100 -100 1\n-100 -100 -100 100 1\n100 -100 100 100 1\n"
           "-100 100 100 100 1\n";
}

TEST_F(PathTest, CellsEnclosedByAnOutlineAreBlocked) {
    SetBounds(640, -640);
    CEntity* const room = Add("room", MakeRenderer(Room()).c_str());
    room->SetPosition(300, -300, 0);
    grid = std::make_unique<CPathGrid>(*process);
    EXPECT_TRUE(grid->GetNode(7, 7)->blocked); // the centre, 100 units from every wall
    EXPECT_FALSE(grid->GetNode(12, 7)->blocked);
    room->SetVisible(false);
    CPathGrid hidden(*process);
    EXPECT_FALSE(hidden.GetNode(7, 7)->blocked);
}

TEST_F(PathTest, TheFirstSearchClearsTheBuildsBlockedFlags) {
    Build({"S...#...T"});
    ASSERT_TRUE(grid->GetNode(4, 0)->blocked);
    grid->FindPath(mover, target.x, target.y);
    for (int x = 0; x < grid->GetWidth(); ++x)
        EXPECT_FALSE(grid->GetNode(x, 0)->blocked);
}

} // namespace
