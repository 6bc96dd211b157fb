// Entity world transforms. The upright billboard is built for every sprite
// of every frame, so it is worked out directly instead of as five 4x4
// products: most of the factors are zeros and ones, and only the sums that
// hold other values are formed. They are the same sums in the same order as
// the full products, so the matrix is the same to the last bit; the full
// products remain for values so large or undefined that a skipped 0 × value
// would not have been 0.
#include "runtime/graphics/entity_matrices.h"

#include "core/entities/entity.h"
#include "core/entities/process.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Below this no sum of the upright billboard can overflow (each is at most
// five terms of these values times sines and cosines).
constexpr float kDirectLimit = 1e30f;

// |value| <= limit; false for NaN.
bool Within(float value, float limit) { return std::fabs(value) <= limit; }

// The last rotation of one kind built, known by the bits of its angle: the
// camera's turns are the same for every entity of a scene, and sprites
// mostly share theirs. Each drawing thread keeps its own.
struct CRotationMemo {
    std::uint32_t bits = 0;
    bool known = false;
    bool finite = false; // a finite angle: sines and cosines within ±1
    Matrix4 matrix;

    const Matrix4& Get(float angle, Matrix4 (*make)(float)) {
        const auto angleBits = std::bit_cast<std::uint32_t>(angle);
        if (!known || angleBits != bits) {
            matrix = make(angle);
            bits = angleBits;
            known = true;
            finite = true;
            for (const auto& row : matrix.m)
                for (const float value : row)
                    finite = finite && Within(value, 1.0f);
        }
        return matrix;
    }
};

thread_local CRotationMemo t_entityTurn, t_cameraTilt, t_cameraFace;

} // namespace

Matrix4 BillboardMatrix(const CProcess& process, const CEntity& entity) {
    const float px = entity.GetDelayX(), py = entity.GetDelayY();
    return Matrix4::Scaling(entity.GetScaleX(), entity.GetScaleY(), entity.GetScaleZ()) *
           Matrix4::Translation(-px, -py, 0) * Matrix4::RotationY(process.GetRotationZ()) *
           Matrix4::RotationX(-kPi / 2) * Matrix4::RotationZ(process.GetRotationX()) *
           Matrix4::Translation(entity.GetPositionX() + px, entity.GetPositionY() + py,
                                entity.GetPositionZ());
}

Matrix4 UprightBillboardMatrix(const CProcess& process, const CEntity& entity) {
    const float sx = entity.GetScaleX(), sy = entity.GetScaleY(), sz = entity.GetScaleZ();
    const float px = entity.GetDelayX(), py = entity.GetDelayY();
    const float x = entity.GetPositionX() + px, y = entity.GetPositionY() + py, z = entity.GetPositionZ();
    const Matrix4& turn = t_entityTurn.Get(entity.GetRotationZ(), Matrix4::RotationZ);
    const Matrix4& tilt = t_cameraTilt.Get(process.GetRotationY(), Matrix4::RotationX);
    const Matrix4& face = t_cameraFace.Get(process.GetRotationX(), Matrix4::RotationZ);
    const auto& a = turn.m;
    const auto& b = tilt.m;
    const auto& c = face.m;
    const float limit = kDirectLimit;
    const bool direct = Within(sx, limit) & Within(sy, limit) & Within(sz, limit) & Within(px, limit) &
                        Within(py, limit) & Within(x, limit) & Within(y, limit) & Within(z, limit) &
                        t_entityTurn.finite & t_cameraTilt.finite & t_cameraFace.finite;
    if (!direct)
        return Matrix4::Scaling(sx, sy, sz) * Matrix4::Translation(-px, -py, 0) * turn * tilt * face *
               Matrix4::Translation(x, y, z);

    // Scaling · Translation(−pivot): the scales on the diagonal, the negated
    // pivot in the last row. Then each product keeps the terms whose factors
    // are not structural zeros (a term 0 × finite value adds nothing but
    // the sign of a zero, and a sum started from +0 never ends at −0).
    const float tx = -px, ty = -py;
    // · RotationZ(entity z)
    const float m00 = sx * a[0][0], m01 = sx * a[0][1];
    const float m10 = sy * a[1][0], m11 = sy * a[1][1];
    const float m30 = tx * a[0][0] + ty * a[1][0], m31 = tx * a[0][1] + ty * a[1][1];
    // · RotationX(camera y); the third row is (0, 0, sz, 0) until here.
    const float n01 = m01 * b[1][1], n02 = m01 * b[1][2];
    const float n11 = m11 * b[1][1], n12 = m11 * b[1][2];
    const float n21 = sz * b[2][1], n22 = sz * b[2][2];
    const float n31 = m31 * b[1][1], n32 = m31 * b[1][2];
    // · RotationZ(camera x) · Translation(position + pivot)
    Matrix4 r;
    // Each value + 0: the full products give +0 where these sums give −0.
    r.m[0][0] = (m00 * c[0][0] + n01 * c[1][0]) + 0.0f;
    r.m[0][1] = (m00 * c[0][1] + n01 * c[1][1]) + 0.0f;
    r.m[0][2] = n02 + 0.0f;
    r.m[1][0] = (m10 * c[0][0] + n11 * c[1][0]) + 0.0f;
    r.m[1][1] = (m10 * c[0][1] + n11 * c[1][1]) + 0.0f;
    r.m[1][2] = n12 + 0.0f;
    r.m[2][0] = n21 * c[1][0] + 0.0f;
    r.m[2][1] = n21 * c[1][1] + 0.0f;
    r.m[2][2] = n22 + 0.0f;
    r.m[3][0] = ((m30 * c[0][0] + n31 * c[1][0]) + x) + 0.0f;
    r.m[3][1] = ((m30 * c[0][1] + n31 * c[1][1]) + y) + 0.0f;
    r.m[3][2] = (n32 + z) + 0.0f;
    return r;
}

Matrix4 ModelMatrix(const CEntity& entity, float signY) {
    return Matrix4::Scaling(entity.GetScaleX(), entity.GetScaleY(), entity.GetScaleZ()) *
           Matrix4::RotationY(entity.GetRotationZ()) * Matrix4::RotationX(signY * entity.GetRotationY()) *
           Matrix4::RotationZ(entity.GetRotationX()) *
           Matrix4::Translation(entity.GetPositionX(), entity.GetPositionY(), entity.GetPositionZ());
}
