// CWallReach: where one wall of a collision entity can meet the path
// grid's test squares and rays. The grid build asks the segment test
// (SegmentsIntersect) about every cell near a wall; a wall can only be met
// near where it lies, so the build walks the cells along each wall instead
// of every cell of its entity's box.
//
// The segment test works in single precision, through slopes and
// intercepts: near a wall its answer may stray from the exact geometry by a
// small multiple of the float spacing at the wall's coordinates. The reach
// errs on the wide side by far more than that (the slack), and each cell it
// names is still decided by the segment test itself, so the cells blocked
// are exactly those that testing every cell would block. Walls with an
// end that is not a finite number are taken by their box alone, which the
// segment test checks exactly before anything else.
#pragma once

class CWallReach {
public:
    // The wall as the build places it: scaled and moved.
    CWallReach(float x1, float y1, float x2, float y2);

    float X1() const { return x1_; }
    float Y1() const { return y1_; }
    float X2() const { return x2_; }
    float Y2() const { return y2_; }
    // The wall's box as the segment test's first check takes it.
    float MinX() const { return minX_; }
    float MaxX() const { return maxX_; }
    float MinY() const { return minY_; }
    float MaxY() const { return maxY_; }

    // False when the segment test can meet nothing (a side of its box is
    // not a number, so every box comparison fails).
    bool CanMeetAnything() const { return canMeet_; }
    // The y values at which something within the strip of x from a to b
    // may meet the wall: false when nothing there can.
    bool SpanAcrossStrip(double a, double b, double& lo, double& hi) const;
    // The x values at which something within the band of y from a to b
    // may meet the wall: false when nothing there can.
    bool SpanAcrossBand(double a, double b, double& lo, double& hi) const;

private:
    // The wall's coordinates with u along the strip or band, v across it.
    struct Axes {
        float u1, v1, u2, v2, uMin, uMax, vMin, vMax;
    };
    bool SpanAcross(const Axes& axes, double a, double b, double& lo, double& hi) const;

    float x1_, y1_, x2_, y2_;
    float minX_, maxX_, minY_, maxY_;
    bool canMeet_ = false;
    bool finite_ = false;
    double slack_ = 0;
};
