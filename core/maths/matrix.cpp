#include "core/maths/matrix.h"

#include <cmath>

Matrix4 Matrix4::Scaling(float sx, float sy, float sz) {
    Matrix4 r;
    r.m[0][0] = sx;
    r.m[1][1] = sy;
    r.m[2][2] = sz;
    return r;
}

Matrix4 Matrix4::Translation(float tx, float ty, float tz) {
    Matrix4 r;
    r.m[3][0] = tx;
    r.m[3][1] = ty;
    r.m[3][2] = tz;
    return r;
}

// Left-handed rotations for row vectors: looking down the axis toward the
// origin, positive angles turn clockwise.
Matrix4 Matrix4::RotationX(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Matrix4 r;
    r.m[1][1] = c;
    r.m[1][2] = s;
    r.m[2][1] = -s;
    r.m[2][2] = c;
    return r;
}

Matrix4 Matrix4::RotationY(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Matrix4 r;
    r.m[0][0] = c;
    r.m[0][2] = -s;
    r.m[2][0] = s;
    r.m[2][2] = c;
    return r;
}

Matrix4 Matrix4::RotationZ(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Matrix4 r;
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

// A row at a time, four lanes in one register, the four rows side by side:
// drawing builds several products for every entity of every frame. Each
// element still sums its four products in order, starting from 0, as a plain
// loop over the elements does, so the results are the same to the last bit.
Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    using Row = float __attribute__((vector_size(16)));
    Row b0, b1, b2, b3;
    __builtin_memcpy(&b0, b.m[0], sizeof(Row));
    __builtin_memcpy(&b1, b.m[1], sizeof(Row));
    __builtin_memcpy(&b2, b.m[2], sizeof(Row));
    __builtin_memcpy(&b3, b.m[3], sizeof(Row));
    // The four rows written out, so that their sums run side by side.
    const auto row = [&](const float(&ai)[4]) {
        const Row zero = {0.0f, 0.0f, 0.0f, 0.0f};
        return (((zero + ai[0] * b0) + ai[1] * b1) + ai[2] * b2) + ai[3] * b3;
    };
    const Row r0 = row(a.m[0]), r1 = row(a.m[1]), r2 = row(a.m[2]), r3 = row(a.m[3]);
    Matrix4 r;
    __builtin_memcpy(r.m[0], &r0, sizeof(Row));
    __builtin_memcpy(r.m[1], &r1, sizeof(Row));
    __builtin_memcpy(r.m[2], &r2, sizeof(Row));
    __builtin_memcpy(r.m[3], &r3, sizeof(Row));
    return r;
}

Vector3 TransformCoord(const Vector3& p, const Matrix4& t) {
    const float x = p.x * t.m[0][0] + p.y * t.m[1][0] + p.z * t.m[2][0] + t.m[3][0];
    const float y = p.x * t.m[0][1] + p.y * t.m[1][1] + p.z * t.m[2][1] + t.m[3][1];
    const float z = p.x * t.m[0][2] + p.y * t.m[1][2] + p.z * t.m[2][2] + t.m[3][2];
    const float w = p.x * t.m[0][3] + p.y * t.m[1][3] + p.z * t.m[2][3] + t.m[3][3];
    if (w == 0.0f)
        return {x, y, z};
    return {x / w, y / w, z / w};
}
