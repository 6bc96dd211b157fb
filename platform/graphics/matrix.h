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

inline Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

// p · M for the point (x, y, z, 1); out receives x, y, z, w.
inline void TransformPoint(const Matrix4& m, const float p[3], float out[4]) {
    for (int j = 0; j < 4; ++j)
        out[j] = p[0] * m.m[0][j] + p[1] * m.m[1][j] + p[2] * m.m[2][j] + m.m[3][j];
}

} // namespace platform
