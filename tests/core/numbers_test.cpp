/*
 * Tests the number readers and writers. Reads accept decimal text only, stop at the first
 * character that does not fit and saturate or go to infinity when out of range. Writes use integer
 * form only for whole values and ignore the process locale.
 */
#include "core/variables/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cfloat>
#include <cmath>
#include <string>
#include <limits>

// Leading whitespace and one sign are skipped, then digits are read until the first other
// character. The int limits clamp instead of overflowing. The lowest value is written as
// −2147483647 − 1 because the literal 2147483648 does not fit an int.
TEST(Numbers, IntegerReadsStopAtFirstBadCharacterAndSaturate) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"  42x", 42},
        {"-7", -7},
        {"+8", 8},
        {"0x1f", 0},
        {"12.9", 12},
        {"\t\n 5", 5},
        {"- 5", 0},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-99999999999999999999", -2147483647 - 1},
        {"99999999999999999999999", 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseInt(c.text), c.value) << c.text;
}

// Hex, inf and nan read as 0. An exponent marker with no digits after it, as in "1e" or "1e+", is
// ignored and leaves the mantissa.
TEST(Numbers, FloatReadsAreDecimalOnly) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},    {"1.5", 1.5}, {" -2.25e1x", -22.5}, {".5", 0.5}, {"5.", 5},
        {".", 0},   {"inf", 0},   {"nan", 0},           {"0x10", 0}, {"1e", 1},
        {"1e+", 1}, {"3e2", 300}, {"-.5e-1", -0.05},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ParseDouble(c.text), c.value) << c.text;
    // Overflow gives infinity and underflow gives 0, and the float reader does the same above
    // FLT_MAX.
    EXPECT_TRUE(std::isinf(ParseDouble("1e999")));
    EXPECT_EQ(ParseDouble("1e-999"), 0.0);
    EXPECT_TRUE(std::isinf(ParseFloat("1e39")));
}

TEST(Numbers, OutOfRangeReadsGoByTheValueNotTheExponentsSign) {
    // Far too small without an exponent, and far too large with a negative one.
    EXPECT_EQ(ParseDouble("0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_EQ(ParseDouble("-0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_TRUE(std::isinf(ParseDouble("1" + std::string(400, '0') + "e-5")));
    EXPECT_LT(ParseDouble("-1" + std::string(400, '0') + "e-5"), 0.0);
    EXPECT_TRUE(std::isinf(ParseDouble("-1" + std::string(400, '0') + "e-5")));
    EXPECT_EQ(ParseDouble("0.0001e-99999999999999999999"), 0.0);
    EXPECT_TRUE(std::isinf(ParseDouble("0.0001e99999999999999999999")));
}

TEST(Numbers, FloatReadsRoundToTheNearestFloatLikeACastOfAtof) {
    // The usual spelling of the largest float lies just above it, and a cast
    // rounds it down; half a step past it is infinite.
    EXPECT_EQ(ParseFloat("3.4028235e38"), FLT_MAX);
    EXPECT_EQ(ParseFloat("-3.4028235e38"), -FLT_MAX);
    EXPECT_EQ(ParseFloat("3.40282356e38"), FLT_MAX);
    EXPECT_TRUE(std::isinf(ParseFloat("3.4028236e38")));
    // This lies below the smallest float subnormal, so it rounds to 0.
    EXPECT_EQ(ParseFloat("1e-50"), 0.0f);
}

TEST(Numbers, FloatTextUsesIntegerFormOnlyForWhole32BitValues) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {2.0f, "2"},     {0.5f, "0.5"},   {1234567.5f, "1.23457e+06"},     {-3.0f, "-3"},    {0.1f, "0.1"},
        {-0.5f, "-0.5"}, {3e9f, "3e+09"}, {-2147483648.0f, "-2147483648"}, {1e20f, "1e+20"}, {-0.0f, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(c.value), c.text) << c.value;
    EXPECT_EQ(FormatFloat(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(FormatFloat(std::numeric_limits<float>::quiet_NaN()), "nan");
    // The F writer gives six fixed decimals. The G writer switches to exponent form below 1e-4.
    EXPECT_EQ(FormatFloatF(2.5), "2.500000");
    EXPECT_EQ(FormatFloatG(0.0001), "0.0001");
    EXPECT_EQ(FormatFloatG(0.00001), "1e-05");
}

TEST(Numbers, WritesIgnoreTheProcessLocale) {
    // A locale with a decimal comma, when the machine has one.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(FormatFloat(0.5f), "0.5");
    EXPECT_DOUBLE_EQ(ParseDouble("0.5"), 0.5);
    // Puts the C locale back so later tests in the same process are unaffected; a failed EXPECT
    // still reaches this line.
    std::setlocale(LC_NUMERIC, "C");
}

// Values are cut toward zero, out-of-range values clamp to the int limits, and NaN gives 0.
TEST(Numbers, TruncationSaturates) {
    EXPECT_EQ(TruncateToInt(-2.9), -2);
    EXPECT_EQ(TruncateToInt(1e12), 2147483647);
    EXPECT_EQ(TruncateToInt(-1e12), -2147483647 - 1);
    EXPECT_EQ(TruncateToInt(std::nan("")), 0);
}
