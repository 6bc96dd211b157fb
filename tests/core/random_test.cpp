#include "core/maths/random.h"

#include <gtest/gtest.h>

TEST(Random, FollowsTheClassicSequence) {
    // The first draws after seeding with 1 and 42, as the classic generator
    // of this form gives them.
    SeedRandom(1);
    EXPECT_EQ(Random(), 41);
    EXPECT_EQ(Random(), 18467);
    EXPECT_EQ(Random(), 6334);
    SeedRandom(42);
    EXPECT_EQ(Random(), 175);
}

TEST(Random, StaysInRangeAndRepeatsAfterReseeding) {
    SeedRandom(12345);
    int first[100];
    for (int& value : first) {
        value = Random();
        EXPECT_GE(value, 0);
        EXPECT_LE(value, kRandomMax);
    }
    SeedRandom(12345);
    for (const int value : first)
        EXPECT_EQ(Random(), value);
}

TEST(Random, RndKeepsTheRemainderAndZeroDrawsNothing) {
    SeedRandom(7);
    const int a = Random(), b = Random(), c = Random();
    SeedRandom(7);
    EXPECT_EQ(rnd(0), 0);
    EXPECT_EQ(rnd(10), a % 10);
    // A negative divisor keeps the remainder's sign: 0 to 5.
    EXPECT_EQ(rnd(-6), b % 6);
    EXPECT_EQ(rnd(c + 1), c); // the third draw, so rnd(0) drew nothing
}
