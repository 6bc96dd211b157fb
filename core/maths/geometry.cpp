/*
 * Degree tables, angle wrapping, colour packing, and 2D segment and 3D line tests. The tables hold
 * zeros until FillDegreeTables runs, and angles index them through WrapDegree after being cut to
 * whole degrees. SegmentsIntersectAt rejects by bounding boxes, then picks its case by which
 * segments are vertical or horizontal and solves for the point with exact float comparisons.
 */
#include "core/maths/geometry.h"

#include "core/maths/matrix.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

constexpr float kDegreesPerRadian = 57.29577951f;

} // namespace

float g_sinTable[360];
float g_cosTable[360];

void FillDegreeTables() {
    for (int d = 0; d < 360; ++d) {
        // The constant is part of the tables' values, not an approximation to fix.
        const float angle = static_cast<float>(d) * 0.01745328f;
        g_sinTable[d] = std::sin(angle);
        g_cosTable[d] = std::cos(angle);
    }
}

int WrapDegree(int degree) {
    degree %= 360;
    // % keeps the sign of the dividend, so -30 stays -30 and becomes 330; -720 gives 0.
    return degree < 0 ? degree + 360 : degree;
}

int DegreeIndex(float degrees) {
    // Non-finite angles give 0; otherwise fmod keeps the sign and the cast cuts toward zero: 725.9
    // gives 5, and -370.7 gives -10.7, then -10, then 350.
    if (!std::isfinite(degrees))
        return 0;
    // The remainder first: a cut of the whole angle could overflow an int.
    return WrapDegree(static_cast<int>(std::fmod(degrees, 360.0f)));
}

int DegreeIndexOfRadians(float radians) { return DegreeIndex(radians * kDegreesPerRadian); }

float Fabs(float value) { return value < 0.0f ? -value : value; }

int Abs(int value) { return value < 0 ? -value : value; }

std::uint32_t MakeArgb(int r, int g, int b, int a) {
    const auto channel = [](int v) { return static_cast<std::uint32_t>(v > 255 ? 255 : v); };
    // (300, 0, 128, 255) gives 0xFFFF0080: red clamped to 255, alpha in the top byte.
    return channel(a) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
}

bool RectsOverlap(float ax1, float ay1, float ax2, float ay2, float bx1, float by1, float bx2, float by2) {
    // An axis overlaps when either interval's start lies inside the other; 0..2 and 2..5 touch at
    // 2 and count.
    const bool onX = (bx1 >= ax1 && bx1 <= ax2) || (ax1 >= bx1 && ax1 <= bx2);
    const bool onY = (by1 >= ay1 && by1 <= ay2) || (ay1 >= by1 && ay1 <= by2);
    return onX && onY;
}

namespace {

bool InRange(float v, float a, float b) { return v >= std::min(a, b) && v <= std::max(a, b); }

bool BoxesOverlap(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    return std::max(x1, x2) >= std::min(x3, x4) && std::max(x3, x4) >= std::min(x1, x2) &&
           std::max(y1, y2) >= std::min(y3, y4) && std::max(y3, y4) >= std::min(y1, y2);
}

// Where two collinear overlapping segments are said to meet: the lower
// corner of the segment that starts further along x.
void CollinearMeetingPoint(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                           float& px, float& py) {
    if (std::min(x1, x2) < std::min(x3, x4)) {
        px = std::min(x3, x4);
        py = std::min(y3, y4);
    } else {
        px = std::min(x1, x2);
        py = std::min(y1, y2);
    }
}

} // namespace

bool SegmentsIntersectAt(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                         float* outX, float* outY) {
    float px = 0.0f, py = 0.0f;
    bool hit = false;
    // For two vertical segments, overlapping boxes already mean the same x and a shared span.
    if (!BoxesOverlap(x1, y1, x2, y2, x3, y3, x4, y4))
        return false;
    if (x1 == x2 && x3 == x4) {
        hit = true;
        px = x1;
        // The upper of the two lower ends: (0,0)-(0,4) and (0,2)-(0,9) meet at (0,2).
        py = std::max(std::min(y1, y2), std::min(y3, y4));
    } else if (x1 == x2 || x3 == x4) {
        // With one segment vertical, a horizontal A is taken to cross at B's x, a horizontal B at
        // A's x.
        if (y1 == y2) {
            hit = true;
            px = x3;
            py = y1;
        } else if (y3 == y4) {
            hit = true;
            px = x1;
            py = y3;
        } else {
            // x as a function of y.
            const float kA = (x2 - x1) / (y2 - y1), cA = x1 - kA * y1;
            const float kB = (x4 - x3) / (y4 - y3), cB = x3 - kB * y3;
            // Neither segment is horizontal here, so both slopes are finite; equal slopes hit only
            // on one shared line.
            if (kA == kB) {
                hit = cA == cB;
                CollinearMeetingPoint(x1, y1, x2, y2, x3, y3, x4, y4, px, py);
            } else {
                // Both x are functions of y, so a y inside both y-ranges is on both segments: A
                // (1,0)-(1,4) and B (0,0)-(2,4) give kA 0, cA 1, kB 0.5, cB 0, y 2, point (1,2).
                const float y = (cB - cA) / (kA - kB);
                hit = InRange(y, y1, y2) && InRange(y, y3, y4);
                px = kA * y + cA;
                py = y;
            }
        }
    } else {
        // y as a function of x.
        const float kA = (y2 - y1) / (x2 - x1), cA = y1 - kA * x1;
        const float kB = (y4 - y3) / (x4 - x3), cB = y3 - kB * x3;
        if (kA == kB) {
            hit = cA == cB;
            CollinearMeetingPoint(x1, y1, x2, y2, x3, y3, x4, y4, px, py);
        } else {
            // A (0,0)-(4,4) and B (0,4)-(4,0) give kA 1, cA 0, kB -1, cB 4, so x = 4 / 2 = 2 and
            // the point is (2,2).
            const float x = (cB - cA) / (kA - kB);
            hit = InRange(x, x1, x2) && InRange(x, x3, x4);
            px = x;
            py = kA * x + cA;
        }
    }
    if (hit) {
        if (outX)
            *outX = px;
        if (outY)
            *outY = py;
    }
    return hit;
}

bool SegmentsIntersect(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    return SegmentsIntersectAt(x1, y1, x2, y2, x3, y3, x4, y4, nullptr, nullptr);
}

void TransformPoint(float* x, float* y, float* z, float tx, float ty, float tz, float angleZ, float angleX,
                    float angleY, float sx, float sy, float sz) {
    const Matrix4 world = Matrix4::Scaling(sx, sy, sz) * Matrix4::RotationY(angleY) *
                          Matrix4::RotationX(angleX) * Matrix4::RotationZ(angleZ) *
                          Matrix4::Translation(tx, ty, tz);
    const Vector3 p = TransformCoord({*x, *y, *z}, world);
    *x = p.x;
    *y = p.y;
    *z = p.z;
}

bool IntersectLinePlane(float* outX, float* outY, float* outZ, const float planePoint[3],
                        const float planeNormal[3], const float a[3], const float b[3]) {
    // Plane: n . p + d = 0 with d = -n . point.
    const float d =
        -(planeNormal[0] * planePoint[0] + planeNormal[1] * planePoint[1] + planeNormal[2] * planePoint[2]);
    const float dir[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const float denominator = planeNormal[0] * dir[0] + planeNormal[1] * dir[1] + planeNormal[2] * dir[2];
    if (denominator == 0.0f)
        return false;
    // t is not clamped, so the point may lie beyond A or B: plane z = 0 through the origin with
    // normal (0,0,1), A (0,0,2) and B (0,0,1) give t = 2 and (0,0,0).
    const float t =
        -(planeNormal[0] * a[0] + planeNormal[1] * a[1] + planeNormal[2] * a[2] + d) / denominator;
    *outX = a[0] + t * dir[0];
    *outY = a[1] + t * dir[1];
    *outZ = a[2] + t * dir[2];
    return true;
}

double GetSeconds() {
    using Clock = std::chrono::steady_clock;
    // steady_clock never goes back, but its epoch is unspecified, so only differences between
    // calls mean anything.
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}
