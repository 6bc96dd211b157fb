// The peaceful behaviours run for many ticks on a seeded draw.
#include "characters/behaviour/npc_behaviours.h"

#include "characters/behaviour/npc_animation.h"
#include "tests/characters/npc_fixture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

class NpcBehavioursTest : public NpcTest {
protected:
    // Every test in this file runs with the global time_tic at 1001.
    NpcBehavioursTest() { SetGlobals({{"time_tic", "1001"}}); }
};

TEST_F(NpcBehavioursTest, IdlersStartAnIdleThenWaitTheirLag) {
    CEntity& npc = AddNpc("npc_a", 500, -500, {{"behavior", "idle"}});
    std::vector<int> starts;
    for (int tick = 0; tick < 1500; ++tick) {
        Tick("npc_a");
        // Resetting to standing lets the next idle start. The checks below then require at least
        // 150 ticks between starts.
        if (npc.GetAnimation() == npc_anim::kIdleStart) {
            starts.push_back(tick);
            npc.SetAnimation(npc_anim::kStand); // as if the idle had played out
        }
    }
    // At least two starts are needed before any gap can be measured.
    ASSERT_GE(starts.size(), 2u);
    for (std::size_t i = 1; i < starts.size(); ++i)
        EXPECT_GE(starts[i] - starts[i - 1], 150);
}

TEST_F(NpcBehavioursTest, WalkerWithoutPausesStillHonoursAStop) {
    AddEntity(*level, "mark_p0")->SetPosition(500, -500, 0);
    AddEntity(*level, "mark_p1")->SetPosition(900, -500, 0);
    CEntity& npc = AddNpc("npc_w", 500, -500,
                          {{"behavior", "walker_slow"},
                           {"walk_lag", "-1"},
                           {"walk_length", "20"},
                           {"walk_num_points", "2"},
                           {"walk_point0", "mark_p0"},
                           {"walk_point1", "mark_p1"}});
    Ticks("npc_w", 5);
    EXPECT_EQ(Var(npc, "is_walking"), "1");
    // The stop flag is raised between ticks and must end the walk on the next one.
    npc.GetVariable("stop_walk")->SetBool(true);
    Tick("npc_w");
    EXPECT_EQ(Var(npc, "is_walking"), "0");
    EXPECT_EQ(npc.GetAnimation(), npc_anim::kIdle); // "walker..." pauses idling
    Tick("npc_w");
    EXPECT_EQ(Var(npc, "is_walking"), "1"); // the lag of -1 walks on
}

TEST_F(NpcBehavioursTest, FollowerWalksOntoAPointThenTakesItsNextBehaviour) {
    AddEntity(*level, "mark_meet")->SetPosition(700, -500, 0);
    CEntity& npc = AddNpc("npc_f", 500, -500,
                          {{"behavior", "follow"},
                           {"follow_entity", "mark_meet"},
                           {"follow_next_behavior", "idle"},
                           {"follow_next_talkcutscene", "greet"}});
    // The loop stops as soon as the behaviour changes or after 100 ticks, with the meeting point
    // 200 units away.
    for (int tick = 0; tick < 100 && Var(npc, "behavior") == "follow"; ++tick)
        Tick("npc_f");
    EXPECT_EQ(Var(npc, "behavior"), "idle");
    EXPECT_EQ(Var(npc, "talk_cutscene"), "greet");
    EXPECT_EQ(Var(npc, "follow_next_talkcutscene"), "");
    // 625 is 25 squared, so the npc must end within 25 units of the point.
    EXPECT_LE(npc.DistanceSquared(700, -500), 625.0f);
}

TEST_F(NpcBehavioursTest, FireflyStaysInsideTheLevelBounds) {
    CEntity& npc = AddNpc("npc_fly", 100, -100, {{"behavior", "firefly"}});
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    int flights = 0;
    for (int tick = 0; tick < 3000; ++tick) {
        // A flight starts whenever the curve parameter t is back at 0.
        if (Float(npc, "t") == 0.0f)
            ++flights;
        Tick("npc_fly");
        minX = std::min(minX, Float(npc, "MX3") + Float(npc, "MX2") + Float(npc, "MX1") + Float(npc, "MX0"));
        maxX = std::max(maxX, Float(npc, "MX3") + Float(npc, "MX2") + Float(npc, "MX1") + Float(npc, "MX0"));
        minY = std::min(minY, Float(npc, "MY3") + Float(npc, "MY2") + Float(npc, "MY1") + Float(npc, "MY0"));
        maxY = std::max(maxY, Float(npc, "MY3") + Float(npc, "MY2") + Float(npc, "MY1") + Float(npc, "MY0"));
    }
    // The curve's end (t = 1) is the flight's target.
    EXPECT_GE(minX, -0.01f);
    // The target is expected to stay within 0 to 2048 on x and -2048 to 0 on y, with 0.01 to
    // spare.
    EXPECT_LE(maxX, 2048.01f);
    EXPECT_GE(minY, -2048.01f);
    EXPECT_LE(maxY, 0.01f);
    // 3000 ticks at 500 ticks a flight gives 6 flights, and at 112 gives about 26.8, so 27.
    EXPECT_GE(flights, 6); // each 112 to 500 ticks
    EXPECT_LE(flights, 27);
}

TEST_F(NpcBehavioursTest, AFireflyLostAtInfinityStillPlansItsFlights) {
    // A level's bounds and place at infinity leave no direction to fly in.
    CEntity& npc = AddNpc("npc_lost", 100, -100, {{"behavior", "firefly"}, {"firefly_boundx2", "1e999"}});
    // With an infinite x, one tick must still set the flight angle, which is expected to read 0.
    npc.SetPosition(std::numeric_limits<float>::infinity(), -100, 0);
    Tick("npc_lost");
    EXPECT_EQ(Int(npc, "Angle"), 0);
}

TEST_F(NpcBehavioursTest, RunnerFleesFromTheNearestEnemy) {
    // The brute stands 100 units away, inside the coward's sight of 350.
    AddNpc("npc_brute", 600, -500, {{"side", "hostile"}});
    CEntity& npc = AddNpc(
        "npc_coward", 500, -500,
        {{"behavior", "run"}, {"side", "ally"}, {"sight_distance", "350"}, {"target_entity", "npc_brute"}});
    for (int tick = 0; tick < 200; ++tick)
        Tick("npc_coward");
    EXPECT_EQ(Var(npc, "target_entity"), "");
    // After 200 ticks the coward has dropped its target and is more than 290 units from the brute.
    EXPECT_GT(std::sqrt(npc.DistanceSquared(600, -500)), 290.0f);
}

} // namespace
