/*
 * Builds transforms for row vectors and multiplies and applies them; translation sits in the
 * bottom row, which a point picks up through an implied w of 1. Each builder overwrites only its
 * own elements of a default-made Matrix4.
 */
#include "core/matrix.h"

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

// Element i,j sums a's row i times b's column j from 0 in k order, so A * B applies A to a row
// vector first.
Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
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

Vector3 TransformCoord(const Vector3& p, const Matrix4& t) {
    const float x = p.x * t.m[0][0] + p.y * t.m[1][0] + p.z * t.m[2][0] + t.m[3][0];
    const float y = p.x * t.m[0][1] + p.y * t.m[1][1] + p.z * t.m[2][1] + t.m[3][1];
    const float z = p.x * t.m[0][2] + p.y * t.m[1][2] + p.z * t.m[2][2] + t.m[3][2];
    const float w = p.x * t.m[0][3] + p.y * t.m[1][3] + p.z * t.m[2][3] + t.m[3][3];
    // A w of exactly 0 returns the undivided coordinates rather than dividing by zero; for an
    // affine matrix w is 1 and the division changes nothing.
    if (w == 0.0f)
        return {x, y, z};
    return {x / w, y / w, z / w};
}
