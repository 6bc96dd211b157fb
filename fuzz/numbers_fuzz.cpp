// Number texts are read and written everywhere (variables, scripts, data
// files, saved games) under one contract: read like the C library's
// atoi/atof in the C locale, but decimal only (no hex, "inf" or "nan") and
// saturating instead of overflowing; written like printf's "%d", "%g" and
// "%f" in the C locale, whatever the process locale is. Any text and any
// value must keep to it, checked against the C library itself.
//
// The input is read as a text, and its first bytes as the values written.
// The process runs in the locale its environment names (LC_ALL=de_DE.UTF-8
// fuzzes a comma locale where one is installed); the library is asked in
// the C locale.
#include "core/variables/numbers.h"

#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>
#include <string_view>

namespace {

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

void Fail(const char* what, std::string_view text, const std::string& ours, const std::string& theirs) {
    std::fprintf(stderr, "%s of \"%.*s\": ours %s, the C library's %s\n", what, static_cast<int>(text.size()),
                 text.data(), ours.c_str(), theirs.c_str());
    std::abort();
}

std::string Printed(const char* format, double value) {
    const locale_t previous = uselocale(CLocale());
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, format, value);
    uselocale(previous);
    return buffer;
}

std::string PrintedInt(long long value) {
    const locale_t previous = uselocale(CLocale());
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld", value);
    uselocale(previous);
    return buffer;
}

std::string Exact(double value) { return Printed("%a", value); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Where the decimal number the contract reads ends in the text (0: none),
// and its value, as strtod in the C locale reads the text cut there. The
// C library would also read "0x", "inf" and "nan": those stop the contract
// before they start.
std::size_t LibraryNumber(const std::string& text, double& value) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    std::size_t digitsAt = i;
    if (digitsAt < text.size() && (text[digitsAt] == '+' || text[digitsAt] == '-'))
        ++digitsAt;
    std::string cut = text.substr(0, text.find('\0'));
    if (digitsAt + 1 < cut.size() && cut[digitsAt] == '0' &&
        (cut[digitsAt + 1] == 'x' || cut[digitsAt + 1] == 'X'))
        cut.resize(digitsAt + 1); // "0x..." is read as 0
    const bool starts = digitsAt < cut.size() && ((cut[digitsAt] >= '0' && cut[digitsAt] <= '9') ||
                                                  (cut[digitsAt] == '.' && digitsAt + 1 < cut.size() &&
                                                   cut[digitsAt + 1] >= '0' && cut[digitsAt + 1] <= '9'));
    value = 0.0;
    if (!starts)
        return 0;
    char* end = nullptr;
    value = strtod_l(cut.c_str(), &end, CLocale());
    return static_cast<std::size_t>(end - cut.c_str());
}

// atof's double made a float as the hardware rounds it: past the largest
// float by half a step or more is infinite.
float Narrowed(double value) {
    constexpr double kHalfStepPastMax = 0x1.ffffffp127;
    if (std::fabs(value) >= kHalfStepPastMax)
        return value < 0 ? -INFINITY : INFINITY;
    if (std::fabs(value) > FLT_MAX)
        return value < 0 ? -FLT_MAX : FLT_MAX;
    return static_cast<float>(value);
}

void CheckReading(std::string_view text) {
    const std::string copy(text);
    // ParseInt: strtoll's digits, saturated at 32 bits.
    const long long wide = strtoll(copy.c_str(), nullptr, 10);
    const int expectedInt = wide > INT_MAX ? INT_MAX : wide < INT_MIN ? INT_MIN : static_cast<int>(wide);
    if (ParseInt(text) != expectedInt)
        Fail("ParseInt", text, FormatInt(ParseInt(text)), FormatInt(expectedInt));

    double expected = 0.0;
    const std::size_t length = LibraryNumber(copy, expected);
    if (ScanNumberLength(text) != length)
        Fail("ScanNumberLength", text, FormatInt(static_cast<long long>(ScanNumberLength(text))),
             FormatInt(static_cast<long long>(length)));
    const double ours = ParseDouble(text);
    if (std::memcmp(&ours, &expected, sizeof ours) != 0)
        Fail("ParseDouble", text, Exact(ours), Exact(expected));
    const float oursFloat = ParseFloat(text);
    const float expectedFloat = Narrowed(expected);
    if (std::memcmp(&oursFloat, &expectedFloat, sizeof oursFloat) != 0)
        Fail("ParseFloat", text, Exact(oursFloat), Exact(expectedFloat));
}

void CheckWriting(double value, float single, long long integer) {
    if (FormatInt(integer) != PrintedInt(integer))
        Fail("FormatInt", {}, FormatInt(integer), PrintedInt(integer));
    char buffer[kNumberTextSize];
    const int narrow = static_cast<int>(integer);
    if (std::string(buffer, WriteInt(buffer, narrow)) != PrintedInt(narrow))
        Fail("WriteInt", {}, std::string(buffer, WriteInt(buffer, narrow)), PrintedInt(narrow));
    if (FormatFloatG(value) != Printed("%g", value))
        Fail("FormatFloatG", Exact(value), FormatFloatG(value), Printed("%g", value));
    if (std::string(buffer, WriteFloatG(buffer, value)) != Printed("%g", value))
        Fail("WriteFloatG", Exact(value), std::string(buffer, WriteFloatG(buffer, value)),
             Printed("%g", value));
    if (FormatFloatF(value) != Printed("%f", value))
        Fail("FormatFloatF", Exact(value), FormatFloatF(value), Printed("%f", value));

    int whole = 0;
    const bool isWhole = IsWholeInt(single, whole);
    const std::string expected = isWhole ? PrintedInt(whole) : Printed("%g", single);
    if (FormatFloat(single) != expected)
        Fail("FormatFloat", Exact(single), FormatFloat(single), expected);
    if (isWhole && (static_cast<float>(whole) != single || std::trunc(single) != single))
        Fail("IsWholeInt", Exact(single), std::to_string(whole), "not whole");

    const double truncated = std::trunc(value);
    const int expectedTrunc = std::isnan(value)            ? 0
                              : truncated >= 2147483647.0  ? INT_MAX
                              : truncated <= -2147483648.0 ? INT_MIN
                                                           : static_cast<int>(truncated);
    if (TruncateToInt(value) != expectedTrunc)
        Fail("TruncateToInt", Exact(value), std::to_string(TruncateToInt(value)),
             std::to_string(expectedTrunc));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool localeSet = std::setlocale(LC_ALL, "") != nullptr;
    (void)localeSet;
    CheckReading(std::string_view(reinterpret_cast<const char*>(data), size));

    std::uint8_t bytes[8] = {};
    std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    double value = 0.0;
    float single = 0.0f;
    long long integer = 0;
    std::memcpy(&value, bytes, sizeof value);
    std::memcpy(&single, bytes, sizeof single);
    std::memcpy(&integer, bytes, sizeof integer);
    CheckWriting(value, single, integer);
    // Texts the game writes read back to what was written.
    if (ParseInt(FormatInt(static_cast<int>(integer))) != static_cast<int>(integer))
        Fail("ParseInt of FormatInt", FormatInt(static_cast<int>(integer)), "", "");
    CheckReading(FormatFloatG(value));
    CheckReading(FormatFloat(single));
    return 0;
}
