// The 4x4 matrix the graphics device takes: row-major, for row vectors
// (a point p becomes p · M, so in A · B the transform A applies first),
// translation in the last row. This is the game's own convention; the
// device converts it for OpenGL.
#pragma once

namespace platform {

struct Matrix4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4 Identity() { return {}; }
};

// Each element is the sum of its four products in order, from 0
// ((((0 + a0·b0) + a1·b1) + a2·b2) + a3·b3), worked out a row at a time in
// four-lane registers.
inline Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    using Row = float __attribute__((vector_size(16)));
    Row b0, b1, b2, b3;
    __builtin_memcpy(&b0, b.m[0], sizeof(Row));
    __builtin_memcpy(&b1, b.m[1], sizeof(Row));
    __builtin_memcpy(&b2, b.m[2], sizeof(Row));
    __builtin_memcpy(&b3, b.m[3], sizeof(Row));
    Matrix4 r;
    for (int i = 0; i < 4; ++i) {
        const Row zero = {0.0f, 0.0f, 0.0f, 0.0f};
        const Row row = (((zero + a.m[i][0] * b0) + a.m[i][1] * b1) + a.m[i][2] * b2) + a.m[i][3] * b3;
        __builtin_memcpy(r.m[i], &row, sizeof(Row));
    }
    return r;
}

// p · M for the point (x, y, z, 1); out receives x, y, z, w.
inline void TransformPoint(const Matrix4& m, const float p[3], float out[4]) {
    for (int j = 0; j < 4; ++j)
        out[j] = p[0] * m.m[0][j] + p[1] * m.m[1][j] + p[2] * m.m[2][j] + m.m[3][j];
}

} // namespace platform
