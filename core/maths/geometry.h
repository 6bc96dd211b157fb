// Small shared geometry and colour operations used by collision, drawing and
// the game rules, with their exact float comparisons: callers depend on how
// touching, vertical, parallel and collinear cases come out.
#pragma once

#include <cstdint>

// Sine and cosine of every whole degree 0 to 359, filled by FillDegreeTables
// from degree x 0.01745328 in single precision (so entry 90 of the sine is
// not exactly 1).
extern float g_sinTable[360];
extern float g_cosTable[360];
void FillDegreeTables();

// A whole-degree angle brought into 0..359 for indexing the tables.
int WrapDegree(int degree);
// An angle in degrees cut toward zero to a whole degree and brought into
// 0..359, whatever its size; infinities and NaN give 0.
int DegreeIndex(float degrees);
// The same for an angle in radians.
int DegreeIndexOfRadians(float radians);

float Fabs(float value);
int Abs(int value);

// Each channel above 255 becomes 255 (no lower clamp); a<<24 | r<<16 | g<<8 | b.
std::uint32_t MakeArgb(int r, int g, int b, int a);

// Closed intervals on both axes; the first corner of each box is the smaller.
bool RectsOverlap(float ax1, float ay1, float ax2, float ay2, float bx1, float by1, float bx2, float by2);

// Segments A (x1,y1)-(x2,y2) and B (x3,y3)-(x4,y4). Touching counts; two
// vertical segments whose boxes overlap always meet; collinear overlapping
// segments meet.
bool SegmentsIntersect(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
// The same test, writing the meeting point when it is true.
bool SegmentsIntersectAt(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                         float* outX, float* outY);

// Scaling, then rotations about Y, X and Z, then translation, applied to the
// point in place (with the homogeneous divide).
void TransformPoint(float* x, float* y, float* z, float tx, float ty, float tz, float angleZ, float angleX,
                    float angleY, float sx, float sy, float sz);

// Where the infinite line through A and B meets the plane through the point
// with the normal. False, and nothing written, when the line is parallel.
bool IntersectLinePlane(float* outX, float* outY, float* outZ, const float planePoint[3],
                        const float planeNormal[3], const float a[3], const float b[3]);

double GetSeconds();
