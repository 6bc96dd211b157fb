// The cells the path grid's build blocks, found from the walls: the same
// cells as testing every cell of every box (blocked_cells_reference.h), for
// walls of every slope and size, and a cost that follows the walls rather
// than the boxes, which levels and saved games may make as large as they
// like.
#include "tests/world/blocked_cells_reference.h"
#include "tests/world/path_fixture.h"

#include <cstdint>
#include <memory>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// One entity of a made-up renderer: its box and walls ("x1 y1 x2 y2"),
// its scale and its place.
struct Piece {
    std::string box;
    std::vector<std::string> walls;
    float scale = 1.0f;
    float x = 0.0f, y = 0.0f;
};

std::string Wall(float x1, float y1, float x2, float y2) {
    char text[128];
    std::snprintf(text, sizeof text, "%.9g %.9g %.9g %.9g 0", x1, y1, x2, y2);
    return text;
}

// The sides of a square of half-size h around (x, y).
std::vector<std::string> Square(float x, float y, float h) {
    return {Wall(x - h, y - h, x + h, y - h), Wall(x - h, y - h, x - h, y + h),
            Wall(x + h, y - h, x + h, y + h), Wall(x - h, y + h, x + h, y + h)};
}

std::vector<std::string> RoomWithMiddleWall() {
    std::vector<std::string> walls = Square(0, 0, 300);
    walls.push_back(Wall(0, -290, 0, 290));
    return walls;
}

class PathBlockingTest : public PathTest {
protected:
    // A level of 50 x 50 cells (by default) holding the pieces, keyed in
    // their order.
    std::unique_ptr<CGenericProcess> MakeLevel(const std::vector<Piece>& pieces, float bound = 2000.0f) {
        auto level = std::make_unique<CGenericProcess>();
        level->EnableCollisionList();
        level->GetVariable("boundx2")->SetFloat(bound);
        level->GetVariable("boundy1")->SetFloat(-bound);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Piece& piece = pieces[i];
            auto* const entity = new CEntity(level.get());
            entity->SetRenderer(MakeRenderer(WalledRenderer(piece.box, piece.walls)));
            entity->SetScale(piece.scale, piece.scale, piece.scale);
            entity->SetPosition(piece.x, piece.y, 0);
            level->AddEntity("piece" + std::to_string(i), entity);
        }
        return level;
    }

    // The level's grid's blocked cells are held to the plain way's. Returns
    // how many there are.
    int ExpectSameAsEveryCellTested(const std::vector<Piece>& pieces, float bound = 2000.0f) {
        const std::unique_ptr<CGenericProcess> level = MakeLevel(pieces, bound);
        CPathGrid built(*level);
        return reference::ExpectSameBlockedCells(built, *level);
    }
};

// The grid's blocked flags, cell (x, y) at index x * height + y.
std::vector<char> BlockedFlags(CPathGrid& grid) {
    std::vector<char> flags;
    for (int x = 0; x < grid.GetWidth(); ++x)
        for (int y = 0; y < grid.GetHeight(); ++y)
            flags.push_back(grid.GetNode(x, y)->blocked != 0 ? 1 : 0);
    return flags;
}

// Walls from the top edge of a grid of the side given to its bottom edge,
// all through its centre.
std::vector<std::string> Fan(int walls, float side) {
    std::vector<std::string> fan;
    for (int i = 0; i < walls; ++i) {
        const float x = side * (static_cast<float>(i) + 0.5f) / static_cast<float>(walls);
        fan.push_back(Wall(x, 0, side - x, -side));
    }
    return fan;
}

TEST_F(PathBlockingTest, WallsOfEverySlopeBlockTheCellsThatTestingEveryCellWould) {
    const std::string wholeGrid = "0 -2000 2000 0";
    const struct Case {
        const char* name;
        std::vector<Piece> pieces;
        bool blocksSome;
    } cases[] = {
        {"a room", {{"-100 -100 100 100", Square(0, 0, 100), 1, 300, -300}}, true},
        {"walls just past the box", {{"-50 -50 50 50", Square(0, 0, 60), 2, 1000, -1000}}, true},
        {"three sides of a room",
         {{"-100 -100 100 100",
           {Wall(-100, -100, 100, -100), Wall(-100, -100, -100, 100), Wall(100, -100, 100, 100)},
           1,
           700,
           -700}},
         true},
        {"a room inside a room",
         {{"-400 -400 400 400", Square(0, 0, 400), 1, 1000, -1000},
          {"-100 -100 100 100", Square(0, 0, 100), 1, 1000, -1000}},
         true},
        {"a long diagonal", {{wholeGrid, {Wall(-40, 40, 2040, -2040)}}}, true},
        {"a steep wall and a shallow one",
         {{wholeGrid, {Wall(1000, 0, 1000.01f, -2000), Wall(0, -1000, 2000, -1000.01f)}}},
         true},
        // Cell (1, 1) has its centre at (60, -60): its square's right side
        // lies on x = 90 and its bottom on y = -90; the line y = x - 200
        // holds the diagonal of cell (2, 2).
        {"walls along the test squares",
         {{wholeGrid, {Wall(90, 0, 90, -2000), Wall(0, -90, 2000, -90), Wall(0, -200, 200, 0)}}},
         true},
        // Column 12 has its centres on x = 500: the wall meets both the
        // rays down and up from each of them.
        {"a wall through the centres inside a room",
         {{"-300 -300 300 300", RoomWithMiddleWall(), 1, 500, -500}},
         true},
        {"walls millions of units long",
         {{wholeGrid, {Wall(-999000, 1001000, 1001000, -1001000), Wall(-1e6f, -3500, 1e6f, 1500)}}},
         true},
        {"ends beyond the float range",
         {{wholeGrid,
           {"-1e39 -500 1e39 -500 0", "300 1e39 300 -1e39 0", "0 -1000 1e39 -1100 0",
            "-1e39 -1e39 1e39 1e39 0"}}},
         true},
        {"a box across the axes", {{"-300 -300 300 300", Square(0, 0, 250), 1, 100, -100}}, true},
        {"a mirrored room", {{"-100 -100 100 100", Square(0, 0, 100), -1.5f, 800, -800}}, false},
        // The box over the whole grid, the walls away from it.
        {"a huge tree", {{"-64 -9 64 160", Square(0, 0, 12), 50, 3200, -8000}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int blocked = ExpectSameAsEveryCellTested(c.pieces);
        EXPECT_EQ(blocked > 0, c.blocksSome) << blocked;
    }
}

// Far out, the segment test's single precision strays: it has this wall
// crossing the top of cell (990, 66)'s square, which the wall passes some
// 90 units away. The cells blocked are still the ones it names.
TEST_F(PathBlockingTest, CellsTheSegmentTestFindsAFarWallCrossingAreBlocked) {
    const Piece piece{"0 -41000 41000 0", {"1.9004361e+09 -5.84982118e+09 -550472768 1.69458957e+09 0"}};
    EXPECT_GT(ExpectSameAsEveryCellTested({piece}, 41000), 0);
    const float px = path::CentreX(990), py = path::CentreY(66);
    EXPECT_TRUE(SegmentsIntersect(px - 30, py + 30, px + 30, py + 30, 1.9004361e+09f, -5.84982118e+09f,
                                  -550472768.0f, 1.69458957e+09f));
}

// Walls at random, near the grid and far, of every slope (some within a
// hair of the axes), with ends on round numbers now and then, in boxes
// larger and smaller than themselves.
TEST_F(PathBlockingTest, RandomWallsBlockTheCellsThatTestingEveryCellWould) {
    std::mt19937 random(46);
    const auto uniform = [&](float a, float b) {
        return std::uniform_real_distribution<float>(a, b)(random);
    };
    const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    const auto round = [&](float v) { return chance(30) ? std::round(v / 10.0f) * 10.0f : v; };
    int blocked = 0;
    for (int level = 0; level < 40; ++level) {
        std::vector<Piece> pieces;
        for (int p = 0; p < 3; ++p) {
            Piece piece;
            float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
            const int walls = 1 + static_cast<int>(random() % 6);
            for (int w = 0; w < walls; ++w) {
                float x1, y1, x2, y2;
                if (chance(25)) {
                    // A long wall through a point of the grid.
                    const float px = uniform(0, 2000), py = uniform(-2000, 0);
                    const float length = std::pow(10.0f, uniform(2, 7));
                    float angle = uniform(0, 6.2831853f);
                    if (chance(30))
                        angle = static_cast<float>(random() % 4) * 1.5707963f + uniform(-1e-5f, 1e-5f);
                    x1 = px - length * std::cos(angle), y1 = py - length * std::sin(angle);
                    x2 = px + length * std::cos(angle), y2 = py + length * std::sin(angle);
                } else {
                    x1 = round(uniform(-300, 2300)), y1 = round(uniform(-2300, 300));
                    x2 = chance(20) ? x1 : round(x1 + uniform(-600, 600));
                    y2 = chance(20) ? y1 : round(y1 + uniform(-600, 600));
                }
                piece.walls.push_back(Wall(x1, y1, x2, y2));
                minX = std::min({minX, x1, x2}), maxX = std::max({maxX, x1, x2});
                minY = std::min({minY, y1, y2}), maxY = std::max({maxY, y1, y2});
            }
            // The cells tested are those between the box's distances
            // from the axes, so a box reaching across one is mostly cut
            // to the grid's side.
            const float margin = chance(70) ? uniform(0, 400) : -uniform(0, 400);
            float x1 = minX - margin, y2 = maxY + margin;
            if (chance(70)) {
                x1 = std::max(x1, uniform(-50, 200));
                y2 = std::min(y2, uniform(-200, 50));
            }
            char box[160];
            std::snprintf(box, sizeof box, "%.9g %.9g %.9g %.9g", x1, minY - margin, maxX + margin, y2);
            piece.box = box;
            pieces.push_back(piece);
        }
        SCOPED_TRACE(level);
        blocked += ExpectSameAsEveryCellTested(pieces);
    }
    EXPECT_GT(blocked, 1000);
}

// Before, every cell of an entity's box was tested against every wall: a
// level whose entities' boxes cover the grid and whose walls lie beyond it
// took minutes to start for a few hundred such entities. The work is
// counted: a few steps a wall (the walls across rows that no column's walls
// reach once took tens of millions).
TEST_F(PathBlockingTest, WallsBeyondTheGridCostNothingHoweverLargeTheBox) {
    // 1024 cells across, 256 down; the boxes reach further, the walls lie
    // right of the grid, the last two crossing it along one row.
    SetBounds(1e9f, -10240);
    std::vector<std::string> walls;
    for (int i = 0; i < 2046; ++i)
        walls.push_back(Wall(42000.0f + static_cast<float>(i) * 4, -100, 42002.0f + static_cast<float>(i) * 4,
                             -100 - static_cast<float>(i % 300) * 30));
    const std::string far = MakeRenderer(WalledRenderer("0 -60000 60000 0", walls));
    for (int i = 0; i < 128; ++i)
        Add("far" + std::to_string(i), far.c_str());
    walls.push_back(Wall(-10, -1000, 50000, -1000));
    walls.push_back(Wall(-10, -1001, 50000, -1001));
    Add("across", MakeRenderer(WalledRenderer("0 -60000 60000 0", walls)).c_str());

    grid = std::make_unique<CPathGrid>(*process);
    ASSERT_EQ(grid->GetWidth(), CPathGrid::kMaxGridSide);
    ASSERT_EQ(grid->GetHeight(), 256);
    EXPECT_LT(grid->GetBuildSteps(), 4 * (128 * 2046 + 2048));
    for (int x = 0; x < grid->GetWidth(); ++x)
        for (int y = 0; y < grid->GetHeight(); ++y)
            ASSERT_EQ(grid->GetNode(x, y)->blocked != 0, y == 24 || y == 25) << x << "," << y;
}

// A level's walls may cost the build any work: it spends at most its
// budget, on the cheapest entities first (the fewest walls over the fewest
// cells), whatever their keys; the cells found until then stay blocked,
// the rest of the costliest entity's stay open, and the log says so.
TEST_F(PathBlockingTest, ABuildStopsAtItsBudgetWithTheCostliestWallsLeftOut) {
    // The fan sorts first; the rooms are cheap.
    const std::vector<Piece> rooms = {{"-100 -100 100 100", Square(0, 0, 100), 1, 300, -300},
                                      {"-60 -60 60 60", Square(0, 0, 60), 1, 1500, -1500}};
    std::vector<Piece> pieces = {{"0 -2000 2000 0", Fan(300, 2000)}};
    pieces.insert(pieces.end(), rooms.begin(), rooms.end());
    const std::unique_ptr<CGenericProcess> level = MakeLevel(pieces);
    const std::vector<char> whole = reference::BlockedCells(*level, 50, 50);

    CPathGrid unlimited(*level);
    const std::int64_t needed = unlimited.GetBuildSteps();
    EXPECT_EQ(BlockedFlags(unlimited), whole);
    const std::unique_ptr<CGenericProcess> roomsOnly = MakeLevel(rooms);
    const std::vector<char> ofRooms = reference::BlockedCells(*roomsOnly, 50, 50);
    const std::int64_t roomSteps = CPathGrid(*roomsOnly).GetBuildSteps();
    ASSERT_LT(roomSteps * 10, needed);
    EXPECT_EQ(host.log.find("Path grid"), std::string::npos);

    // Enough for the fan's walls to be prepared and a good part of them walked.
    const std::int64_t budget = roomSteps + (needed - roomSteps) / 2;
    CPathGrid cut(*level, budget);
    EXPECT_LE(cut.GetBuildSteps(), budget);
    EXPECT_GT(cut.GetBuildSteps(), roomSteps);
    const std::vector<char> got = BlockedFlags(cut);
    int ofFan = 0, open = 0;
    for (std::size_t i = 0; i < got.size(); ++i) {
        ASSERT_TRUE(!got[i] || whole[i]) << "cell " << i << " blocked by no wall";
        if (ofRooms[i])
            ASSERT_TRUE(got[i]) << "a room's cell " << i << " left open";
        else if (whole[i])
            (got[i] ? ofFan : open) += 1;
    }
    EXPECT_GT(ofFan, 0);
    EXPECT_GT(open, 0);
    EXPECT_NE(host.log.find("Path grid: the build stopped at its limit of " + std::to_string(budget) +
                            " steps: 1 of 3 walled entities, from piece0 on"),
              std::string::npos)
        << host.log;

    // With nothing to spare it still stops; with what it needs it does not.
    EXPECT_EQ(CPathGrid(*level, 0).GetBuildSteps(), 0);
    CPathGrid enough(*level, needed);
    EXPECT_EQ(BlockedFlags(enough), whole);
}

} // namespace
