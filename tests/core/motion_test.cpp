/*
 * Tests CMotion, which holds a position, rotation and scale that step toward their targets on each
 * Update, with a speed divisor that shrinks every step and a tick phase that counts through it. A
 * setter or Update that changes something calls the OnMoved hook, and the updating flag stays on
 * until an Update finds nothing left to do.
 */
#include "core/entities/motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Counts OnMoved calls so a test can tell which Updates and setters reported a move.
class CCountingMotion : public CMotion {
public:
    void OnMoved() override { ++moves; }
    int moves = 0;
};

} // namespace

TEST(Motion, StartsStillWithUnitScale) {
    const CMotion motion;
    EXPECT_FALSE(motion.IsUpdating());
    EXPECT_EQ(motion.GetScaleX(), 1.0f);
    EXPECT_EQ(motion.GetScaleTargetZ(), 1.0f);
    EXPECT_EQ(motion.GetSpeedDivisor(), 1);
    EXPECT_EQ(motion.GetTickPhase(), 0);
    EXPECT_EQ(motion.GetPositionX(), 0.0f);
}

TEST(Motion, WrapsRotationsIntoOneTurn) {
    CMotion motion;
    motion.SetRotation(7.0f, -1.0f, 0.0f);
    // One turn is added or taken away: 7 − 2π ≈ 0.7168 and −1 + 2π ≈ 5.2832.
    EXPECT_NEAR(motion.GetRotationX(), 0.7168f, 1e-4);
    EXPECT_NEAR(motion.GetRotationY(), 5.2832f, 1e-4);
    EXPECT_EQ(motion.GetRotationZ(), 0.0f);
    EXPECT_EQ(motion.GetRotationTargetY(), motion.GetRotationY());
}

// Every input must land in [0, kTwoPi), and NaN and infinity map to 0. The tiny negative angle is
// included because adding one turn to it can round up to the full turn itself.
TEST(Motion, WrappingHugeInfiniteAndNanAnglesEnds) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float angle : {1e30f, -1e30f, 3.0e9f, -7.5e6f, inf, -inf, nan, -1e-12f}) {
        const float wrapped = WrapAngle(angle);
        EXPECT_GE(wrapped, 0.0f) << angle;
        EXPECT_LT(wrapped, kTwoPi) << angle;
    }
    EXPECT_EQ(WrapAngle(nan), 0.0f);
    EXPECT_EQ(WrapAngle(inf), 0.0f);

    CMotion motion;
    // Targets that cannot be wrapped sensibly must still leave the rotation inside one turn after
    // many steps.
    motion.RotateTo(nan, inf, 1e38f, 0.1f, 0.1f, 0.1f);
    for (int i = 0; i < 100; ++i)
        motion.Update();
    EXPECT_LT(motion.GetRotationZ(), kTwoPi);
}

TEST(Motion, RotationTakesTheShorterWayThroughZero) {
    CMotion motion;
    motion.SetRotation(0.1f, 0, 0);
    // From 0.1 to 6.2, going down through zero is about 0.18 but going up is about 6.1, so the
    // steps go down: 0.1 → 0.0, then the remaining ≈ 0.083 is less than one step and snaps onto
    // 6.2.
    motion.RotateTo(6.2f, 0, 0, 0.1f, 0, 0);
    motion.Update();
    EXPECT_FLOAT_EQ(motion.GetRotationX(), 0.0f);
    motion.Update();
    EXPECT_FLOAT_EQ(motion.GetRotationX(), 6.2f);
    EXPECT_TRUE(motion.IsUpdating());
    motion.Update();
    EXPECT_FALSE(motion.IsUpdating());

    // And upward through zero from the other side.
    motion.RotateTo(0.05f, 0, 0, 0.1f, 0, 0);
    motion.Update();
    // 6.2 + 0.1 passes 2π and wraps to 6.3 − 2π ≈ 0.0168. The remaining 0.033 snaps on the next
    // step.
    EXPECT_NEAR(motion.GetRotationX(), 6.3f - kTwoPi, 1e-5);
    motion.Update();
    EXPECT_FLOAT_EQ(motion.GetRotationX(), 0.05f);
}

// With a speed of 10 and a divisor of 2, each Update moves 5, so four Updates reach 20. The phase
// runs 1, 2 and then starts again.
TEST(Motion, DivisorSlowsEveryStepAndCountsThePhase) {
    CMotion motion;
    motion.SetSpeedDivisor(2);
    motion.MoveTo(100, 0, 0, 10, 0);
    int phases[4];
    for (int& phase : phases) {
        motion.Update();
        phase = motion.GetTickPhase();
    }
    EXPECT_FLOAT_EQ(motion.GetPositionX(), 20.0f);
    EXPECT_EQ(phases[0], 1);
    EXPECT_EQ(phases[1], 2);
    EXPECT_EQ(phases[2], 1);
    EXPECT_EQ(phases[3], 2);
}

TEST(Motion, EachPartSnapsOntoItsTargetAndStopsTheTickAfter) {
    CCountingMotion motion;
    motion.MoveTo(3, 4, 2.5f, 10, 1);
    motion.ScaleTo(1.25f, 1, 1, 0.1f, 0, 0);
    motion.Update(); // planar rest 5 < 10: snaps; z 1 of 2.5; scale 1.1
    EXPECT_EQ(motion.GetPositionX(), 3.0f);
    EXPECT_EQ(motion.GetPositionY(), 4.0f);
    EXPECT_FLOAT_EQ(motion.GetPositionZ(), 1.0f);
    EXPECT_FLOAT_EQ(motion.GetScaleX(), 1.1f);
    motion.Update();
    motion.Update(); // z snaps from 2 to 2.5, scale from 1.2 to 1.25
    EXPECT_EQ(motion.GetPositionZ(), 2.5f);
    EXPECT_EQ(motion.GetScaleX(), 1.25f);
    // OnMoved fires once per Update that changed anything, not once per part that moved.
    EXPECT_EQ(motion.moves, 3);
    motion.Update(); // nothing left to do: clears the flag, no OnMoved
    EXPECT_FALSE(motion.IsUpdating());
    EXPECT_EQ(motion.moves, 3);
}

// The direction to (30, 40) has length 50, so a step of 5 is (0.6, 0.8) × 5 = (3, 4), which is 25
// squared from the origin.
TEST(Motion, PlanarMoveFollowsTheDirectionToTheTarget) {
    CMotion motion;
    motion.MoveTo(30, 40, 0, 5, 0);
    motion.Update();
    EXPECT_FLOAT_EQ(motion.GetPositionX(), 3.0f);
    EXPECT_FLOAT_EQ(motion.GetPositionY(), 4.0f);
    EXPECT_FLOAT_EQ(motion.DistanceSquared(0, 0), 25.0f);
}

// A target that is never reached keeps the flag on, even though nothing moves.
TEST(Motion, ZeroSpeedKeepsUpdatingWithoutMoving) {
    CMotion motion;
    motion.MoveTo(10, 0, 0, 0, 0);
    for (int i = 0; i < 3; ++i)
        motion.Update();
    EXPECT_EQ(motion.GetPositionX(), 0.0f);
    EXPECT_TRUE(motion.IsUpdating());
}

// SetPosition reports a move, puts the targets on the new point and zeroes both speeds. The next
// Update then has nothing to do and clears the flag.
TEST(Motion, SetPositionCancelsAMove) {
    CCountingMotion motion;
    motion.MoveTo(10, 10, 10, 1, 1);
    motion.SetPosition(2, 3, 4);
    EXPECT_EQ(motion.moves, 1);
    EXPECT_EQ(motion.GetTargetX(), 2.0f);
    EXPECT_EQ(motion.GetTargetZ(), 4.0f);
    EXPECT_EQ(motion.GetPlanarSpeed(), 0.0f);
    EXPECT_EQ(motion.GetVerticalSpeed(), 0.0f);
    EXPECT_TRUE(motion.IsUpdating()); // left as it was
    motion.Update();
    EXPECT_EQ(motion.GetPositionX(), 2.0f);
    EXPECT_FALSE(motion.IsUpdating());
}

// A divisor of 0 behaves as 1: the full speed of 2 is taken and the phase reads 1.
TEST(Motion, ZeroDivisorMovesAsDivisorOne) {
    CMotion motion;
    motion.SetSpeedDivisor(0);
    motion.MoveTo(10, 0, 0, 2, 0);
    motion.Update();
    EXPECT_FLOAT_EQ(motion.GetPositionX(), 2.0f);
    EXPECT_EQ(motion.GetTickPhase(), 1);
}
