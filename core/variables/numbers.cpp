#include "core/variables/numbers.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return i;
}

std::string Chars(const char* begin, const char* end) { return std::string(begin, end); }

// For decimal digits out of a double's range (too large or too small, never
// zero): whether the value is 1 or more, from the place of its first
// significant digit and the exponent, which may have any number of digits.
bool IsAtLeastOne(std::string_view number) {
    const std::size_t e = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, e);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos)
        return false;
    // The power of ten of the first significant digit.
    long long power =
        first < point ? static_cast<long long>(point - first) - 1 : -static_cast<long long>(first - point);
    if (e != std::string_view::npos) {
        std::string_view exponent = number.substr(e + 1);
        const bool negative = !exponent.empty() && exponent.front() == '-';
        if (!exponent.empty() && (exponent.front() == '-' || exponent.front() == '+'))
            exponent.remove_prefix(1);
        long long value = 0;
        for (const char c : exponent)
            value = std::min(value * 10 + (c - '0'), 1000000000LL); // far past any double
        power += negative ? -value : value;
    }
    return power >= 0;
}

} // namespace

int ParseInt(std::string_view text) {
    std::size_t i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1; // keeps going through the digits, saturated
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

std::size_t ScanNumberLength(std::string_view text) {
    std::size_t i = SkipBlanks(text);
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

double ParseDouble(std::string_view text) {
    const std::size_t end = ScanNumberLength(text);
    if (end == 0)
        return 0.0;
    std::size_t start = SkipBlanks(text);
    bool negative = false;
    if (text[start] == '+' || text[start] == '-') {
        negative = text[start] == '-';
        ++start;
    }
    double value = 0.0;
    const auto result = std::from_chars(text.data() + start, text.data() + end, value);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone on range errors; atof gives
        // infinity for overflow and zero for underflow.
        value = IsAtLeastOne(text.substr(start, end - start)) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

float ParseFloat(std::string_view text) {
    const double value = ParseDouble(text);
    // Rounded to the nearest float, as a cast of atof's double is: half a
    // step past the largest float or more is infinite, less is the largest
    // float (a cast of such a value would be undefined).
    constexpr double kHalfStepPastLargest = 0x1.ffffffp127;
    constexpr float kLargest = std::numeric_limits<float>::max();
    if (std::fabs(value) >= kHalfStepPastLargest)
        return value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    if (std::fabs(value) > kLargest)
        return value < 0 ? -kLargest : kLargest;
    return static_cast<float>(value);
}

std::string FormatInt(long long value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return Chars(buffer, result.ptr);
}

char* WriteInt(char* out, int value) { return std::to_chars(out, out + kNumberTextSize, value).ptr; }

char* WriteFloatG(char* out, double value) {
    if (std::isnan(value)) {
        const std::string_view text = std::signbit(value) ? "-nan" : "nan";
        return std::copy(text.begin(), text.end(), out);
    }
    // to_chars with a precision is defined as printf in the C locale.
    return std::to_chars(out, out + kNumberTextSize, value, std::chars_format::general, 6).ptr;
}

std::string FormatFloatG(double value) {
    char buffer[kNumberTextSize];
    return Chars(buffer, WriteFloatG(buffer, value));
}

std::string FormatFloatF(double value) {
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    char buffer[400]; // the largest double has 309 integer digits
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return Chars(buffer, result.ptr);
}

int ClampToInt(long long value) {
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

int TruncateToInt(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return INT_MAX;
    if (value <= -2147483648.0)
        return INT_MIN;
    return static_cast<int>(value);
}

std::string FormatFloat(float value) {
    int whole = 0;
    if (IsWholeInt(value, whole))
        return FormatInt(whole);
    return FormatFloatG(value);
}
