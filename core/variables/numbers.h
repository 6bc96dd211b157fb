// Number texts as the engine reads and writes them everywhere: in variables,
// scripts and data files. Reads behave like atoi/atof (leading blanks, an
// optional sign, decimal digits only, stop at the first character that does
// not fit, 0 when nothing fits) and writes use the C locale's "%d", "%g" and
// "%f" forms whatever the process locale is.
#pragma once

#include <string>
#include <string_view>

// Leading decimal integer; saturates at the 32-bit limits instead of overflowing.
int ParseInt(std::string_view text);

// Leading decimal number with optional fraction and exponent; no hex, inf or nan.
double ParseDouble(std::string_view text);
float ParseFloat(std::string_view text);

// Number of characters the leading decimal number (as ParseDouble reads it)
// takes, blanks before it included; 0 when the text does not start with one.
std::size_t ScanNumberLength(std::string_view text);

std::string FormatInt(long long value); // "%d"
std::string FormatFloatG(double value); // "%g"
std::string FormatFloatF(double value); // "%f"

// The engine's float text: "%d" when the value is whole and fits in 32 bits, else "%g".
std::string FormatFloat(float value);

// The same texts written into a buffer of at least kNumberTextSize bytes,
// not terminated; each returns the end of what it wrote.
constexpr std::size_t kNumberTextSize = 32;
char* WriteInt(char* out, int value);
char* WriteFloatG(char* out, double value);
// True, with the integer, when FormatFloat writes the value as "%d": the
// value survives the round trip through a 32-bit integer. Values outside
// that range (and NaN) are never cast, which would be undefined.
inline bool IsWholeInt(float value, int& whole) {
    if (!(value >= -2147483648.0f && value < 2147483648.0f))
        return false;
    whole = static_cast<int>(value);
    return static_cast<float>(whole) == value;
}

// Float to 32-bit integer, truncated toward zero, saturating; NaN gives 0.
int TruncateToInt(double value);
// A sum or product worked out in 64 bits, held at the nearer end of the
// 32-bit range.
int ClampToInt(long long value);
