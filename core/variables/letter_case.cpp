/*
 * Copies a text and changes its letter case, or compares two texts without regard to case, byte by
 * byte through std::tolower and std::toupper.
 */
#include "core/variables/letter_case.h"

#include <algorithm>
#include <cctype>

namespace {

// Bytes above 127 pass through the classification as unsigned values.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

} // namespace

std::string LowerCase(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), Lower);
    return result;
}

std::string UpperCase(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), Upper);
    return result;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Lengths are checked first because std::equal reads as many bytes of b as a holds; "Map1" and
    // "mAP1" then match.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}
