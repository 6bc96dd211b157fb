// The movies of the game in the order the movies screen lists them, each
// with the engine variable that flags it unlocked (true once seen).
#pragma once

struct SMovieEntry {
    const char* file;
    const char* unlockVariable;
};

inline constexpr int kMovieCount = 13;
extern const SMovieEntry g_movieTable[kMovieCount];
