/*
 * Tests the free geometry helpers: segment and rectangle intersection, ARGB packing, the global
 * degree tables and their index helpers, point transforms and line-plane intersection. Most cases
 * sit in tables walked by loops, with each failure tagged by the case name or input.
 */
#include "core/maths/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Geometry, SegmentCases) {
    const struct {
        const char* name;
        float s[8];
        bool hit;
        float x, y; // the meeting point when hit
    } cases[] = {
        {"crossing diagonals", {0, 0, 10, 10, 0, 10, 10, 0}, true, 5, 5},
        {"parallel distinct", {0, 0, 10, 0, 0, 1, 10, 1}, false, 0, 0},
        {"collinear overlapping", {0, 0, 10, 0, 5, 0, 15, 0}, true, 5, 0},
        {"collinear overlapping, B first", {5, 0, 15, 0, 0, 0, 10, 0}, true, 5, 0},
        {"collinear apart", {0, 0, 4, 0, 5, 0, 9, 0}, false, 0, 0},
        {"touching at an end", {0, 0, 10, 0, 10, 0, 10, 5}, true, 10, 0},
        {"both vertical with overlapping boxes", {3, 0, 3, 10, 3, 5, 3, 20}, true, 3, 5},
        {"vertical against horizontal", {5, -5, 5, 5, 0, 0, 10, 0}, true, 5, 0},
        {"horizontal against vertical", {0, 2, 10, 2, 4, -5, 4, 5}, true, 4, 2},
        {"vertical against sloped", {5, 0, 5, 10, 0, 0, 10, 10}, true, 5, 5},
        {"vertical beside sloped", {5, 0, 5, 3, 0, 4, 10, 14}, false, 0, 0},
        {"boxes apart", {0, 0, 1, 1, 2, 2, 3, 3.5f}, false, 0, 0},
        {"crossing lines, segments apart", {0, 0, 10, 1, 20, 0, 11, 9}, false, 0, 0},
    };
    for (const auto& c : cases) {
        const float* s = c.s;
        EXPECT_EQ(SegmentsIntersect(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]), c.hit) << c.name;
        // -99 marks an untouched output, so on a miss SegmentsIntersectAt must not write x.
        float x = -99, y = -99;
        EXPECT_EQ(SegmentsIntersectAt(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], &x, &y), c.hit)
            << c.name;
        if (c.hit) {
            EXPECT_FLOAT_EQ(x, c.x) << c.name;
            EXPECT_FLOAT_EQ(y, c.y) << c.name;
        } else {
            EXPECT_EQ(x, -99) << c.name;
        }
    }
}

TEST(Geometry, RectsOverlapOnClosedIntervals) {
    // The intervals are closed, so boxes sharing only the corner (10, 10) overlap, while a gap of
    // 0.5 on one axis keeps them apart.
    EXPECT_TRUE(RectsOverlap(0, 0, 10, 10, 10, 10, 20, 20));
    EXPECT_TRUE(RectsOverlap(0, 0, 10, 10, 2, 2, 3, 3));
    EXPECT_TRUE(RectsOverlap(2, 2, 3, 3, 0, 0, 10, 10));
    EXPECT_FALSE(RectsOverlap(0, 0, 10, 10, 10.5f, 0, 20, 10));
    EXPECT_FALSE(RectsOverlap(0, 0, 10, 10, 0, -5, 10, -0.5f));
}

TEST(Geometry, ColourChannelsClampOnlyAbove) {
    // The fourth argument lands in the top byte and the first three follow it, so (1, 2, 3, 4)
    // packs to 0x04010203. 300 and 999 clamp to 0xFF.
    EXPECT_EQ(MakeArgb(1, 2, 3, 4), 0x04010203u);
    EXPECT_EQ(MakeArgb(300, 0, 255, 999), 0xFFFF00FFu);
}

TEST(Geometry, DegreeTablesUseTheEnginesConstant) {
    FillDegreeTables();
    EXPECT_EQ(g_sinTable[0], 0.0f);
    EXPECT_EQ(g_cosTable[0], 1.0f);
    EXPECT_EQ(g_sinTable[90], std::sin(90 * 0.01745328f));
    // The table holds the float product of sin and cos, not values set by hand, so cos at 90 is
    // near zero but not zero.
    EXPECT_NE(g_cosTable[90], 0.0f);
    EXPECT_EQ(WrapDegree(-90), 270);
    EXPECT_EQ(WrapDegree(725), 5);
}

TEST(Geometry, DegreeIndexCutsTowardZeroAndWrapsAnyAngle) {
    const struct {
        float degrees;
        int index;
    } cases[] = {{0.0f, 0},    {359.9f, 359},      {360.0f, 0},   {-0.5f, 0},     {-1.5f, 359}, {725.9f, 5},
                 {-360.5f, 0}, {std::nanf(""), 0}, {INFINITY, 0}, {-INFINITY, 0}, {1e30f, -1},  {-3e9f, -1}};
    for (const auto& c : cases) {
        // The degrees are cut toward zero before wrapping: -0.5 cuts to 0, while -1.5 cuts to -1
        // and wraps to 359.
        const int index = DegreeIndex(c.degrees);
        // -1 leaves the exact index of 1e30 and -3e9 open, and only the range is checked.
        if (c.index >= 0) {
            EXPECT_EQ(index, c.index) << c.degrees;
        }
        EXPECT_GE(index, 0) << c.degrees;
        EXPECT_LE(index, 359) << c.degrees;
    }
    EXPECT_EQ(DegreeIndexOfRadians(3.14159274f), 180);
    EXPECT_EQ(DegreeIndexOfRadians(-0.01f), 0);
}

TEST(Geometry, TransformScalesThenRotatesThenTranslates) {
    float x = 1, y = 0, z = 0;
    // Scale by 2, turn a quarter about Z, then move by (10, 0, 0).
    TransformPoint(&x, &y, &z, 10, 0, 0, 1.5707964f, 0, 0, 2, 2, 2);
    // (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and moved to (10, 2, 0). The first of
    // the three angles turns about Z.
    EXPECT_NEAR(x, 10, 1e-5);
    EXPECT_NEAR(y, 2, 1e-5);
    EXPECT_NEAR(z, 0, 1e-5);
}

TEST(Geometry, LineMeetsPlaneUnlessParallel) {
    const float point[3] = {0, 0, 5}, normal[3] = {0, 0, 1};
    const float a[3] = {1, 2, 0}, b[3] = {1, 2, 1};
    float x, y, z;
    // The line through a and b is unbounded: a and b lie at z 0 and 1, yet the line meets the
    // plane z = 5 at (1, 2, 5).
    ASSERT_TRUE(IntersectLinePlane(&x, &y, &z, point, normal, a, b));
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_FLOAT_EQ(y, 2);
    EXPECT_FLOAT_EQ(z, 5);
    const float c[3] = {0, 0, 0}, d[3] = {1, 0, 0};
    x = -1;
    // c to d runs along x, parallel to the plane, so the call fails and x keeps its -1.
    EXPECT_FALSE(IntersectLinePlane(&x, &y, &z, point, normal, c, d));
    EXPECT_EQ(x, -1);
}
