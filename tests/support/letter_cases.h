// One file named in many letter cases, as a player's folder or a script
// may spell it: the tests and benchmarks of the lookups that fold case.
#pragma once

#include <cctype>
#include <string>

// The name with its letters in upper case where the bits of n say so, the
// lowest bit for the first letter.
inline std::string SpelledByBits(std::string name, unsigned n) {
    for (char& c : name)
        if (std::isalpha(static_cast<unsigned char>(c))) {
            if (n & 1)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            n >>= 1;
        }
    return name;
}
