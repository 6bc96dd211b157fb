// Walking: speeds, the spot at a distance, walk-point circuits, and routes
// around walls on the level's path grid.
#include "characters/behaviour/npc_movement.h"

#include "characters/behaviour/npc_behaviours.h"
#include "tests/characters/npc_fixture.h"
#include "world/paths/path_grid.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Every movement test runs with these two globals. NpcTest's constructor runs first and has
// already entered the level, so they are set after it.
class NpcMovementTest : public NpcTest {
protected:
    NpcMovementTest() { SetGlobals({{"time_tic", "1001"}, {"part_torso_penalty", "0.5"}}); }
};

// The expected speeds: 6 with nothing set, the character's own 9 when given, and half of 6
// whenever legs health is 0 with a legs multiplier, spooked or not. Spook alone gives 4.8 without
// legs variables and 6 with sound legs. Each walks the same 200 units east with kOwnSpeed and must
// show animation 5.
TEST_F(NpcMovementTest, SpeedComesFromTheCharacterItsLegsAndSpook) {
    struct Case {
        const char* what;
        NamedValues values;
        float speed;
    };
    const Case cases[] = {
        {"no speed", {}, 6.0f},
        {"own speed", {{"speed", "9"}}, 9.0f},
        {"legs down", {{"health_legsmult", "8"}, {"health_legs", "0"}}, 3.0f},
        {"legs down, spooked", {{"health_legsmult", "8"}, {"health_legs", "0"}, {"state_spook", "5"}}, 3.0f},
        {"legs fine, spooked", {{"health_legsmult", "8"}, {"health_legs", "2"}, {"state_spook", "5"}}, 6.0f},
        {"no legs, spooked", {{"state_spook", "5"}}, 4.8f},
    };
    int index = 0;
    for (const Case& c : cases) {
        // The running index gives every case a fresh key, so the characters of earlier cases stay
        // on the level beside the new one.
        CEntity& npc = AddNpc("npc_case" + std::to_string(index++), 500, -500, c.values);
        WalkNpc(*level, npc, 700, -500, kOwnSpeed);
        EXPECT_FLOAT_EQ(npc.GetPlanarSpeed(), c.speed) << c.what;
        EXPECT_EQ(npc.GetAnimation(), 5) << c.what;
    }
}

// A goal equal to its position puts it back on animation 1. The far goal at 5000 must leave its
// target at its own x of 500.
TEST_F(NpcMovementTest, WalkingToItsOwnPlaceStandsAndOutsideTheAreaStops) {
    CEntity& npc = AddNpc("npc_a", 500, -500);
    npc.SetAnimation(5);
    WalkNpc(*level, npc, 500, -500, kOwnSpeed);
    EXPECT_EQ(npc.GetAnimation(), 1);
    WalkNpc(*level, npc, 5000, -500, kOwnSpeed);
    EXPECT_EQ(npc.GetTargetX(), 500.0f); // stopped where it stands
}

// At 540 it lies on the +x side of the point (500, -500), so the spot 100 away on that side is
// (600, -500).
TEST_F(NpcMovementTest, KeepingADistanceBacksOffOnItsOwnSide) {
    CEntity& npc = AddNpc("npc_a", 540, -500);
    MoveNpcTo(*level, npc, 500, -500, 100, true, false);
    EXPECT_NEAR(npc.GetTargetX(), 600.0f, 0.01f);
    EXPECT_NEAR(npc.GetTargetY(), -500.0f, 0.01f);
    // Without the hold flag a character inside the circle stands.
    CEntity& near = AddNpc("npc_b", 1040, -1000);
    MoveNpcTo(*level, near, 1000, -1000, 100, false, false);
    EXPECT_EQ(near.GetTargetX(), 1040.0f);
}

// Holding a distance, the old goal is kept while it lies within 10 of the
// circle: for a distance under 10 that is no nearer to the point than
// 10 - distance, so a goal right by the point is given up for the circle.
TEST_F(NpcMovementTest, HoldingASmallDistanceGivesUpAGoalRightByThePoint) {
    // Worked for distance 5: a goal at 503 lies 3 from the point, nearer than 10 - 5, so it
    // becomes the circle spot 505. A goal at 512 lies 7 outside the circle, within 10, so 512
    // stays.
    struct Case {
        float goalX;
        float targetX;
    };
    float y = -500.0f;
    for (const Case c : {Case{503.0f, 505.0f}, Case{512.0f, 512.0f}}) {
        SCOPED_TRACE(c.goalX);
        // Rows at -800 and -1100, with the key taken from the row, so each case has its own name
        // and place.
        y -= 300.0f; // a row of its own
        CEntity& npc = AddNpc("npc_at" + std::to_string(static_cast<int>(-y)), 540, y);
        npc.GetVariable("targetx")->SetFloat(c.goalX);
        npc.GetVariable("targety")->SetFloat(y);
        MoveNpcTo(*level, npc, 500, y, 5, true, false);
        EXPECT_NEAR(Float(npc, "targetx"), c.targetX, 0.01f);
        EXPECT_NEAR(npc.GetTargetX(), c.targetX, 0.01f);
    }
}

// The crate at (700, -500) is exactly the spot 200 east of the point on the character's side.
TEST_F(NpcMovementTest, ABlockedSpotIsPassedForTheNextAroundTheCircle) {
    // A crate on the near spot: the next, 15 degrees on, is taken.
    CEntity& crate = *AddEntity(*level, "struc_block");
    crate.SetRenderer("data/models/test_crate.rs");
    level->RefreshCollisionEntry("struc_block");
    crate.SetPosition(700, -500, 0);
    CEntity& npc = AddNpc("npc_a", 540, -500);
    MoveNpcTo(*level, npc, 500, -500, 200, true, false);
    const float x = Float(npc, "targetx"), y = Float(npc, "targety");
    EXPECT_NEAR(std::hypot(x - 500.0f, y + 500.0f), 200.0f, 0.01f);
    // fabs accepts the next spot on either side, +15 or -15 degrees.
    EXPECT_NEAR(std::fabs(std::atan2(y + 500.0f, x - 500.0f)) * 180.0f / 3.14159265f, 15.0f, 0.01f);
}

TEST_F(NpcMovementTest, WalkerCirclesItsPointsStandingATickAtEach) {
    // An L of three corners, each marked by an entity that a walk_pointN variable names.
    const std::vector<std::pair<float, float>> points = {{500, -500}, {560, -500}, {560, -560}};
    for (std::size_t i = 0; i < points.size(); ++i)
        AddEntity(*level, "mark_point" + std::to_string(i))
            ->SetPosition(points[i].first, points[i].second, 0);
    CEntity& npc = AddNpc("npc_walker", 500, -500,
                          {{"walk_num_points", "3"},
                           {"walk_point0", "mark_point0"},
                           {"walk_point1", "mark_point1"},
                           {"walk_point2", "mark_point2"}});
    std::vector<int> reached;
    // Stops after four arrivals or 80 ticks. The index held before each change is the point
    // reached, so 0, 1, 2, 0 shows the wrap after the last point.
    for (int tick = 0; tick < 80 && reached.size() < 4; ++tick) {
        const int before = Int(npc, "current_walkpoint");
        NpcWalkPoints(*level, npc, true, 1);
        if (Int(npc, "current_walkpoint") != before) {
            reached.push_back(before);
            EXPECT_EQ(npc.GetTargetX(), npc.GetPositionX()); // stands this tick
        }
        npc.Update(true);
    }
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(NpcMovementTest, AWalkerWithoutItsPointsStands) {
    // 3 names two points never set and a mark_gone that is never added; 0, 101 and -2 are the
    // counts tried. Each must leave it standing at 500.
    for (const char* count : {"3", "0", "101", "-2"}) {
        CEntity& npc =
            AddNpc("npc_lost", 500, -500, {{"walk_num_points", count}, {"walk_point0", "mark_gone"}});
        npc.SetAnimation(5);
        NpcWalkPoints(*level, npc, true, 1);
        EXPECT_EQ(npc.GetAnimation(), 1) << count;
        EXPECT_EQ(npc.GetTargetX(), 500.0f) << count;
    }
}

// Crates in a row between the character and its goal, the grid built over them.
class NpcRouteTest : public LevelTest {
protected:
    // Crates go in after LoadLevel and before populating and starting the level, the order the
    // grid over them relies on.
    NpcRouteTest() {
        dir.Write("data/npc/body.rs", NpcRendererText(kNpcAnimations));
        SetGlobals({{"time_tic", "1001"}});
        level = LoadLevel();
        // Nine crates at x 1000 from y -820 to -1140, 40 apart: a wall across the straight line
        // from (900, -980) to (1100, -980).
        for (int i = 0; i < 9; ++i)
            AddCrate("struc_wall" + std::to_string(i), 1000, -820 - 40.0f * i);
        // A solid block of them on the cells around (1420, -1020).
        int block = 0;
        // 25 crates from x 1340 to 1500 and y -1100 to -940. Their centre, (1420, -1020), is the
        // unreachable goal below.
        for (int dx = -2; dx <= 2; ++dx) {
            for (int dy = -2; dy <= 2; ++dy)
                AddCrate("struc_block" + std::to_string(block++), 1420.0f + 40.0f * dx,
                         -1020.0f + 40.0f * dy);
        }
        level->SpawnPlayerAndPopulate();
        level->StartLevel();
    }
    void AddCrate(const std::string& key, float x, float y) {
        CEntity& crate = *AddEntity(*level, key, {{"light_showbyday", "1"}, {"light_showbynight", "1"}});
        crate.SetRenderer("data/models/test_crate.rs");
        level->RefreshCollisionEntry(key);
        crate.SetScale(1.25f, 1.25f, 1.25f);
        crate.SetPosition(x, y, 0);
    }
    CEntity& AddWalker(float x, float y) {
        CEntity& npc = *AddEntity(*level, "npc_walker");
        npc.SetRenderer("data/npc/body.rs");
        level->RefreshCollisionEntry("npc_walker");
        npc.SetPosition(x, y, 0);
        return npc;
    }
    int Int(CEntity& npc, const char* name) { return npc.GetVariable(name)->GetInt(); }
    CLevel* level = nullptr;
};

TEST_F(NpcRouteTest, GoesAroundAWallAlongThePlannedRoute) {
    CEntity& npc = AddWalker(900, -980);
    // The straight line must be blocked, or reaching the goal would prove nothing about the route.
    ASSERT_TRUE(npc.IsPathBlocked(1100, -980, false));
    for (int tick = 0; tick < 200; ++tick) {
        FollowWaypoints(*level, npc, 1100, -980);
        npc.Update(true);
    }
    EXPECT_NEAR(npc.GetPositionX(), 1100.0f, 1.0f);
    EXPECT_NEAR(npc.GetPositionY(), -980.0f, 1.0f);
}

TEST_F(NpcRouteTest, FailedRoutesAreNotAskedAgainUntilTheGoalMoves) {
    // A goal inside the block has no route.
    CEntity& npc = AddWalker(1200, -1000);
    for (int tick = 0; tick < 10; ++tick)
        FollowWaypoints(*level, npc, 1420, -1020);
    // Ten calls at one goal leave five recorded failures.
    EXPECT_EQ(Int(npc, "pathfailed_cnt"), 5);
    FollowWaypoints(*level, npc, 1420, -1060); // moved by 40: still not asked
    EXPECT_EQ(Int(npc, "pathfailed_cnt"), 5);
    // -960 is 60 from -1020, the last goal asked. The -1060 call was not a request, so the gap
    // that starts a new one lies above 40 and at most 60.
    FollowWaypoints(*level, npc, 1420, -960); // 60 from the last request
    EXPECT_EQ(Int(npc, "pathfailed_cnt"), 6);
}

} // namespace
