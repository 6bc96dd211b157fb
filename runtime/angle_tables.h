// Sine and cosine of every whole degree, filled when the engine starts.
#pragma once

constexpr int kAngleTableSize = 360;

extern float g_sinTable[kAngleTableSize];
extern float g_cosTable[kAngleTableSize];

// Degree d is taken as d × 0.01745328 in single precision (not the exact
// π/180), so entry 90 of the sine table is just below 1.
void FillAngleTables();
