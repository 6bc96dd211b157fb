// 3D vectors and 4x4 matrices in the engine's convention: row vectors
// multiplied on the left (v' = v * M), left-handed axes, angles in radians.
// In a product A * B * C the transform A applies first, so world transforms
// read scaling * rotations * translation.
#pragma once

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

struct Matrix4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4 Identity() { return {}; }
    static Matrix4 Scaling(float sx, float sy, float sz);
    static Matrix4 Translation(float tx, float ty, float tz);
    static Matrix4 RotationX(float angle);
    static Matrix4 RotationY(float angle);
    static Matrix4 RotationZ(float angle);
};

Matrix4 operator*(const Matrix4& a, const Matrix4& b);

// The point times the matrix, divided by the resulting w.
Vector3 TransformCoord(const Vector3& point, const Matrix4& matrix);
