// The collision tests' work, counted in wall steps, and the allowances that
// bound it: walls far from a test cost it nothing, and a test that would
// look at more walls than its allowance counts as a collision.
#include "core/collision/collision_work.h"
#include "core/collision/wall_index.h"
#include "tests/core/entity_fixture.h"
#include "tests/support/text_count.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

class CollisionWorkTest : public CollisionFieldTest {
protected:
    // The steps spent by what the function does.
    template <class Work> static std::int64_t Spent(Work work) {
        const std::int64_t before = CCollisionWork::GetSpent();
        work();
        return CCollisionWork::GetSpent() - before;
    }

    // Lines of the log that hold the text.
    int Reports(const std::string& text) const { return static_cast<int>(CountOf(host.log, text)); }

    void SetUp() override {
        CollisionFieldTest::SetUp();
        CCollisionWork::ForgetReports();
    }
};

// 60 square rooms round the centre, 8 units apart: 240 walls, the largest
// room 984 units a side; the box reaches to within the play area (a box
// reaching beyond it on all sides would hold everything).
std::string NestedRooms() { return WalledRenderer("-975 -975 975 975", NestedRoomWalls(60, 20, 8)); }

TEST_F(CollisionWorkTest, MovesBesideAnEntityOfManyWallsLookOnlyAtTheWallsNearThem) {
    const std::string rooms = MakeRenderer(NestedRooms());
    for (int i = 0; i < 4; ++i)
        Add("rooms" + std::to_string(i), rooms.c_str());
    CEntity* mover = Add("mover", kCrateRenderer);

    // Along the play area's edge, outside the rooms and inside their boxes,
    // with a path test ahead each tick; then into the largest room's wall.
    auto walk = [&] {
        std::vector<float> places;
        mover->SetPosition(-950, 950, 0);
        mover->MoveTo(950, 950, 0, 20, 0);
        for (int tick = 0; tick < 100; ++tick) {
            places.push_back(mover->IsPathBlocked(mover->GetPositionX() + 40, 950, false));
            mover->Update(true);
            places.push_back(mover->GetPositionX());
        }
        mover->MoveTo(0, 0, 0, 20, 0);
        for (int tick = 0; tick < 40; ++tick) {
            mover->Update(true);
            places.push_back(mover->GetPositionX());
            places.push_back(mover->GetPositionY());
        }
        return places;
    };
    std::vector<float> indexed;
    const std::int64_t near = Spent([&] { indexed = walk(); });
    EXPECT_EQ(indexed[199], 950); // walked the whole way
    // Stopped by the largest room.
    EXPECT_TRUE(indexed[278] > 492 + 16 || indexed[279] > 492 + 16) << indexed[278] << ", " << indexed[279];

    CWallIndex::SetEnabled(false);
    std::vector<float> everyWall;
    const std::int64_t all = Spent([&] { everyWall = walk(); });
    CWallIndex::SetEnabled(true);
    EXPECT_EQ(everyWall, indexed);
    EXPECT_GT(all, 500'000);
    EXPECT_LT(near, 50'000);
}

// Walls of one direction, a unit apart across a square of 100: none meets
// another, but every box meets every other.
std::string ParallelWalls(int count, float shift) {
    std::vector<std::string> walls;
    for (int i = 0; i < count; ++i) {
        const float x = -50 + shift + 100.0f * i / count;
        walls.push_back(std::to_string(x) + " -50 " + std::to_string(x + 100) + " 50 0");
    }
    return WalledRenderer("-100 -100 100 100", walls);
}

TEST_F(CollisionWorkTest, ATestPastItsAllowanceCountsAsACollisionAndIsLoggedOnce) {
    Add("lines", MakeRenderer(ParallelWalls(1000, 0)).c_str());
    CEntity* mover = Add("mover", MakeRenderer(ParallelWalls(1000, 0.05f)).c_str());
    mover->SetPosition(300, 0, 0);
    EXPECT_FALSE(mover->CollidesWithBounds());

    // Moving onto the other's walls would look at a million pairs.
    mover->MoveTo(0, 0, 0, 300, 0);
    const std::int64_t spent = Spent([&] { mover->Update(true); });
    EXPECT_EQ(mover->GetPositionX(), 300);
    EXPECT_LE(spent, CCollisionAllowance::kTestSteps + 4000);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(mover->TestMoveTo(0, 0, true));
    const std::string line = "Collision work: a collision test stopped at its limit of 262144 wall steps";
    EXPECT_EQ(Reports(line), 1) << host.log;

    // A new level says it again.
    CCollisionWork::ForgetReports();
    EXPECT_TRUE(mover->TestMoveTo(0, 0, false));
    EXPECT_EQ(Reports(line), 2);
}

TEST_F(CollisionWorkTest, AllowancesEndWhereTheOneAroundThemEndsButThePlayersHisOwn) {
    const std::int64_t start = CCollisionWork::GetSpent();
    {
        const CCollisionAllowance tick(ECollisionAllowance::Tick, 100);
        {
            const CCollisionAllowance test(ECollisionAllowance::Test, 1000);
            EXPECT_TRUE(CCollisionWork::Take(60));
            EXPECT_TRUE(CCollisionWork::Take(60)); // the last step taken may go past
            EXPECT_FALSE(CCollisionWork::Take(1));
            EXPECT_TRUE(test.IsSpent());
        }
        EXPECT_TRUE(tick.IsSpent());
        {
            const CCollisionAllowance player(ECollisionAllowance::Player, 50);
            EXPECT_FALSE(player.IsSpent());
            const CCollisionAllowance test(ECollisionAllowance::Test, 1000);
            EXPECT_TRUE(CCollisionWork::Take(49));
            EXPECT_TRUE(CCollisionWork::Take(1));
            EXPECT_FALSE(CCollisionWork::Take(1));
            EXPECT_EQ(player.GetSpent(), 50);
        }
        EXPECT_FALSE(CCollisionWork::Take(1));
        EXPECT_EQ(tick.GetSpent(), 170);
    }
    // Only the allowance that ran out says so.
    EXPECT_EQ(Reports("Collision work: the level's tick stopped at its limit of 100 wall steps"), 1);
    EXPECT_EQ(Reports("Collision work: the player's part of the tick stopped at its limit of 50 wall steps"),
              1);
    EXPECT_EQ(Reports("a collision test"), 0);
    // Without an allowance nothing is refused.
    EXPECT_TRUE(CCollisionWork::Take(std::int64_t{1} << 40));
    EXPECT_FALSE(CCollisionWork::IsSpent());
    EXPECT_GT(CCollisionWork::GetSpent() - start, std::int64_t{1} << 40);
}

// A path test's test of the place it goes to is part of the path test:
// within another test a test ends where the outer one ends, not at its own
// size, and only the outer one tells the log that it ran out.
TEST_F(CollisionWorkTest, ATestWithinATestEndsWhereTheOuterEnds) {
    constexpr std::int64_t kSize = CCollisionAllowance::kTestSteps;
    {
        const CCollisionAllowance outer(ECollisionAllowance::Test, 2 * kSize);
        {
            const CCollisionAllowance inner(ECollisionAllowance::Test);
            EXPECT_TRUE(CCollisionWork::Take(kSize));
            EXPECT_TRUE(CCollisionWork::Take(kSize / 2));
            EXPECT_TRUE(CCollisionWork::Take(kSize / 2));
            EXPECT_FALSE(CCollisionWork::Take(1));
            EXPECT_EQ(inner.GetSpent(), 2 * kSize);
        }
        EXPECT_TRUE(outer.IsSpent());
        // One given its own size is bounded by the outer one still.
        const CCollisionAllowance sized(ECollisionAllowance::Test, 1000);
        EXPECT_FALSE(CCollisionWork::Take(1));
    }
    EXPECT_EQ(Reports("Collision work: a collision test stopped at its limit of 524288 wall steps"), 1)
        << host.log;
    EXPECT_EQ(Reports("a collision test"), 1);
    EXPECT_FALSE(CCollisionWork::IsSpent());
}

} // namespace
