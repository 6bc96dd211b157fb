/*
 * Checks that UprightBillboardMatrix gives, bit for bit, the same matrix as multiplying out its
 * six transforms. A generator with a fixed seed drives 20000 rounds of positions, scales, pivots
 * and turns. Every fourth round draws more often from zeros of both signs, a denormal, huge
 * values, infinity and NaN, and the camera turn changes every 50 rounds.
 */
#include "runtime/graphics/entity_matrices.h"

#include "core/entities/entity.h"
#include "core/entities/process.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

// The upright billboard as the product of its six transforms.
Matrix4 UprightByProducts(const CProcess& process, const CEntity& entity) {
    // The pivot is moved to the origin before the entity's own Z turn and added back with the
    // position afterwards.
    const float px = entity.GetDelayX(), py = entity.GetDelayY();
    return Matrix4::Scaling(entity.GetScaleX(), entity.GetScaleY(), entity.GetScaleZ()) *
           Matrix4::Translation(-px, -py, 0) * Matrix4::RotationZ(entity.GetRotationZ()) *
           Matrix4::RotationX(process.GetRotationY()) * Matrix4::RotationZ(process.GetRotationX()) *
           Matrix4::Translation(entity.GetPositionX() + px, entity.GetPositionY() + py,
                                entity.GetPositionZ());
}

// Appends (-) after each value whose sign bit is set, so a failure shows each sign next to the
// six-decimal text.
std::string Show(const Matrix4& m) {
    std::string text;
    for (const auto& row : m.m)
        for (const float value : row)
            text += std::to_string(value) + (std::signbit(value) ? "(-) " : " ");
    return text;
}

} // namespace

// Pictures are compared pixel for pixel: the sprite's transform must be the
// product's to the last bit, zeros of both signs and extreme values included.
TEST(EntityMatrices, UprightBillboardIsTheProductToTheLastBit) {
    CProcess process;
    CEntity entity(&process);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> value(-2000.0f, 2000.0f);
    const float inf = std::numeric_limits<float>::infinity();
    const float special[] = {0.0f, -0.0f, 1.0f, -1.0f, 1e-40f, 3e38f, -3e38f, inf, std::nanf("")};
    const auto pick = [&](bool extremes) {
        // With extremes, 9 of the 12 kinds pick a special value, otherwise 9 of 24; the rest
        // divide a uniform value in ±2000 by 1 to 50.
        const unsigned kind = random() % (extremes ? 12 : 24);
        return kind < std::size(special) ? special[kind]
                                         : value(random) / static_cast<float>(1 + random() % 50);
    };
    const float angles[] = {0.0f, -0.0f, 1.5707964f, 3.1415927f, -0.7853982f};
    const auto angle = [&] {
        // A third of the time an angle comes from the list, otherwise it is a uniform value up to
        // ±2000/300, about ±6.67 radians.
        return random() % 3 == 0 ? angles[random() % std::size(angles)] : value(random) / 300.0f;
    };
    for (int round = 0; round < 20000; ++round) {
        // Mostly ordinary sprites (a shared camera, zero turns), some with
        // zeros, huge and undefined values.
        const bool extremes = round % 4 == 0;
        if (round % 50 == 0)
            process.SetRotation(angle(), angle(), 0);
        entity.SetPosition(pick(extremes), pick(extremes), pick(extremes));
        entity.SetScale(pick(extremes), pick(extremes), pick(extremes));
        entity.SetDelay(pick(extremes), pick(extremes));
        entity.SetRotation(angle(), 0, random() % 2 ? 0.0f : angle());
        const Matrix4 direct = UprightBillboardMatrix(process, entity);
        const Matrix4 expected = UprightByProducts(process, entity);
        // memcmp compares raw bytes, so −0 against +0 fails where == would pass, and equal NaN
        // bits pass where == would always fail.
        ASSERT_EQ(std::memcmp(&direct, &expected, sizeof direct), 0)
            << "round " << round << "\n got      " << Show(direct) << "\n expected " << Show(expected);
    }
}
