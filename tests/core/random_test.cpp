#include "core/random.h"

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
