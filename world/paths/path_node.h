// CPathNode: the search record of one 40-unit cell of the level's path
// grid, and the constants and conversions the path code shares.
//
// Cell (cx, cy) covers x in [40 cx, 40 cx + 40) and |y| in [40 cy, 40 cy + 40);
// the play area lies at y <= 0, so the centre of a cell is at
// x = (cx + 0.5) * 40, y = -(cy + 0.5) * 40.
#pragma once

#include "core/variables/numbers.h"

#include <cstdint>

struct CPathNode {
    std::uint8_t onOpen = 0;   // in the open list
    std::uint8_t onClosed = 0; // in the closed list
    std::uint8_t blocked = 0;  // set by the grid build, read only while building
    // Bookkeeping of the grid: the node's search fields were written since
    // the last reset, so the next reset has to clear them.
    std::uint8_t touched = 0;
    int parentX = 0, parentY = 0; // the cell from which the node was last reached
    int x = 0, y = 0;             // the node's own cell
    float f = 0, g = 0, h = 0;    // g: cost from the start, h: estimate to the goal, f = g + h
};

namespace path {

inline constexpr float kCellSize = 40.0f;
// The cost of a diagonal step; the value the searches have always used.
inline constexpr float kDiagonalStep = 56.569088f;
inline constexpr float kCentreOffset = 0.5f;
// The cost a zone search gives to "no route".
inline constexpr int kNoRoute = 32767;

inline float CentreX(int cx) { return (static_cast<float>(cx) + kCentreOffset) * kCellSize; }
inline float CentreY(int cy) { return -((static_cast<float>(cy) + kCentreOffset) * kCellSize); }
inline float CentreX(const CPathNode& node) { return CentreX(node.x); }
inline float CentreY(const CPathNode& node) { return CentreY(node.y); }

// Truncation toward zero of a float that may come from a level or saved
// game: NaN gives 0 and values beyond the int range stop at its ends, where
// a plain conversion would be undefined.
inline int TruncToInt(float value) { return TruncateToInt(value); }

} // namespace path
