// Reading the numbers of process and entity state records: each read skips
// white space and takes one decimal number; after the first mismatch every
// further read fails too, so a short or broken record stops where it broke
// and what was read before stays.
#pragma once

#include "core/variables/text_scan.h"

#include <cstdio>
#include <limits>
#include <string>

class CStateReader {
public:
    explicit CStateReader(std::FILE* file) : file_(file) {}

    bool Int(int& value) { return ok_ = ok_ && ScanInt(file_, value); }
    bool Float(float& value) { return ok_ = ok_ && ScanFloat(file_, value); }
    bool Flag(bool& value) {
        int read = 0;
        if (!Int(read))
            return false;
        value = read != 0;
        return true;
    }
    template <class... Values> bool Floats(Values&... values) { return (Float(values) && ...); }

    bool Ok() const { return ok_; }
    std::FILE* File() const { return file_; }

private:
    std::FILE* file_;
    bool ok_ = true;
};

// A motion tick phase read from a file: a phase beyond the divisor, or one
// that the next tick could not count up from, starts over at 0.
inline int CheckedTickPhase(int phase, int divisor) {
    const int last = divisor > 1 ? divisor : 1;
    return phase < 0 || phase > last || phase == std::numeric_limits<int>::max() ? 0 : phase;
}

// "%g" and "%d" in the C locale, as state files write them.
void WriteStateFloat(std::FILE* file, float value, const char* after = " ");
void WriteStateInt(std::FILE* file, int value, const char* after = " ");
