#include "core/maths/matrix.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

// Each element as the sum of its four products in order, from 0: the figures
// the world transforms of drawing have always had.
Matrix4 ElementByElement(const Matrix4& a, const Matrix4& b) {
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

} // namespace

TEST(Matrix, ProductAppliesTheLeftTransformFirst) {
    const Vector3 p = TransformCoord({1, 2, 3}, Matrix4::Scaling(2, 2, 2) * Matrix4::Translation(10, 0, 0));
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, 4);
    EXPECT_FLOAT_EQ(p.z, 6);
}

// Pictures are compared pixel for pixel: a product that rounds otherwise (or
// turns the sign of a zero) would move a sprite's edge.
TEST(Matrix, ProductIsTheInOrderSumToTheLastBit) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> value(-5000.0f, 5000.0f);
    const auto element = [&]() -> float {
        switch (random() % 6) {
        case 0:
            return 0.0f;
        case 1:
            return -0.0f;
        case 2:
            return 1.0f;
        default:
            return value(random) / static_cast<float>(1 + random() % 1000);
        }
    };
    for (int round = 0; round < 20000; ++round) {
        Matrix4 a, b;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                a.m[i][j] = element();
                b.m[i][j] = element();
            }
        const Matrix4 product = a * b, expected = ElementByElement(a, b);
        ASSERT_EQ(std::memcmp(&product, &expected, sizeof product), 0) << "round " << round;
    }
    const Matrix4 turn =
        Matrix4::RotationZ(0.3f) * Matrix4::RotationX(-1.2f) * Matrix4::Translation(3, -4, 5);
    const Matrix4 expected =
        ElementByElement(ElementByElement(Matrix4::RotationZ(0.3f), Matrix4::RotationX(-1.2f)),
                         Matrix4::Translation(3, -4, 5));
    EXPECT_EQ(std::memcmp(&turn, &expected, sizeof turn), 0);
}
