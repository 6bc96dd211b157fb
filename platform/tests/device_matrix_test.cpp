#include "platform/graphics/matrix.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using platform::Matrix4;

// The device's world × view product feeds every drawn vertex: it must round
// exactly as the sum of four products in order, zeros' signs included, or a
// sprite's edge moves by a pixel.
TEST(DeviceMatrix, ProductIsTheInOrderSumToTheLastBit) {
    std::mt19937 random(11);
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
        Matrix4 a, b, expected;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                a.m[i][j] = element();
                b.m[i][j] = element();
            }
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k)
                    sum += a.m[i][k] * b.m[k][j];
                expected.m[i][j] = sum;
            }
        const Matrix4 product = a * b;
        ASSERT_EQ(std::memcmp(&product, &expected, sizeof product), 0) << "round " << round;
    }
}
