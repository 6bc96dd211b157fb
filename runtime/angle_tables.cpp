/*
 * Fills the shared sine and cosine tables once, one entry per whole degree from 0 to 359.
 */
#include "runtime/angle_tables.h"

#include <cmath>

float g_sinTable[kAngleTableSize];
float g_cosTable[kAngleTableSize];

void FillAngleTables() {
    for (int degree = 0; degree < kAngleTableSize; ++degree) {
        const float angle = static_cast<float>(degree) * 0.01745328f;
        g_sinTable[degree] = std::sin(angle);
        g_cosTable[degree] = std::cos(angle);
    }
}
