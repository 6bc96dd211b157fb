// Integer arithmetic on the numbers of the game state. A saved game or a
// level may set any variable to any number the int range holds, and the
// rules add, multiply and negate them every tick: these work in 64 bits and
// hold the result at the nearer end of the int range (ClampToInt), so that
// every result the int range holds comes out exactly as plain int
// arithmetic gives it, and no result overflows.
#pragma once

#include "core/variables/numbers.h"

// a + b + ...
template <class... Ints> int SumToInt(Ints... values) {
    return ClampToInt((0LL + ... + static_cast<long long>(values)));
}

// a - b
inline int DifferenceToInt(long long a, long long b) { return ClampToInt(a - b); }

// a x b
inline int ProductToInt(int a, int b) { return ClampToInt(static_cast<long long>(a) * b); }

// a x b / divisor, the finished product divided and truncated toward zero;
// the divisor must not be 0.
inline int ScaledToInt(int a, int b, int divisor) {
    return ClampToInt(static_cast<long long>(a) * b / divisor);
}

// -a: the int range's lowest value turns into its highest.
inline int NegatedToInt(int a) { return ClampToInt(-static_cast<long long>(a)); }

// |a|: the int range's lowest value turns into its highest.
inline int MagnitudeToInt(int a) { return ClampToInt(a < 0 ? -static_cast<long long>(a) : a); }

// a x b + c: a level's worth of a tuning value and its base.
inline int MultiplyAddToInt(int a, int b, int c) { return ClampToInt(static_cast<long long>(a) * b + c); }
