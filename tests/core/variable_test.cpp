/*
 * Checks that a variable's text, the numbers read from it and its truth always agree, whichever
 * way it was last written, and how a table of variables creates, finds, joins and refuses names.
 * CVariable keeps its text beside numbers already read from it, so the tests mix writes with reads
 * to reach both the remembered and the freshly parsed numbers. CVariableTable tests run against a
 * CTestHost, which records the log lines, the fatal error boxes and the quitting flag that a full
 * table produces. A table may hold a CNameReserve, which keeps part of its capacity for the game's
 * own names.
 */
#include "core/variables/hot_name.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "core/variables/name_reserve.h"
#include "core/variables/variable_table.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// Truth is decided on the text, not its value: only the empty text and exactly "0" are false, so
// "0.0", " 0" and "00" are all true.
TEST(CVariable, TruthIsNotEmptyAndNotExactlyZero) {
    const struct {
        const char* text;
        bool isTrue;
    } cases[] = {{"", false},  {"0", false},    {"0.0", true}, {" 0", true},
                 {"00", true}, {"false", true}, {"1", true}};
    for (const auto& c : cases)
        EXPECT_EQ(CVariable(c.text).IsTrue(), c.isTrue) << '"' << c.text << '"';
}

TEST(CVariable, ArithmeticWritesItsOwnForms) {
    // "abc" reads as the integer 0, so AddInt(1) gives "1" and SubInt(3) then gives "-2".
    CVariable v("abc");
    v.AddInt(1);
    EXPECT_STREQ(v.GetString(), "1");
    v.SubInt(3);
    EXPECT_STREQ(v.GetString(), "-2");

    // Float arithmetic writes six decimals ("0.500000"), while SetFloat of a whole number writes
    // it bare ("2").
    CVariable f;
    f.AddFloat(0.5f);
    EXPECT_STREQ(f.GetString(), "0.500000");
    f.SubFloat(2.0f);
    EXPECT_STREQ(f.GetString(), "-1.500000");
    f.SetFloat(2.0f);
    EXPECT_STREQ(f.GetString(), "2");
    f.SetBool(false);
    EXPECT_STREQ(f.GetString(), "0");
    f.SetInt(-12);
    EXPECT_EQ(f.GetInt(), -12);
    EXPECT_FLOAT_EQ(CVariable("2.5abc").GetFloat(), 2.5f);
}

TEST(CVariable, IntegerSumsWrapLikeThe32BitMachine) {
    // The sum is kept to 32 bits: 2147483647 + 1 wraps to -2147483648 rather than widening.
    CVariable v("2147483647");
    v.AddInt(1);
    EXPECT_STREQ(v.GetString(), "-2147483648");
}

TEST(CVariable, StoredTextHasNoDoubleQuotesAndAtMost511Characters) {
    CVariable v;
    // Double quotes are turned into single quotes, so a stored value can always be written back
    // between the quotes of a variable block.
    v.SetString("say \"hi\"");
    EXPECT_STREQ(v.GetString(), "say 'hi'");
    v.SetString(std::string(2000, 'x'));
    EXPECT_EQ(std::string(v.GetString()), std::string(511, 'x'));
    // The source points 10 characters into the variable's own 511-character text, so source and
    // destination overlap; 511 - 10 leaves 501 characters.
    v.SetString(v.GetString() + 10); // from its own text
    EXPECT_EQ(std::string(v.GetString()), std::string(501, 'x'));
    v.Clear();
    EXPECT_TRUE(v.IsEmpty());
}

// A variable remembers its text's length and the numbers its text reads as;
// whatever was done to it, and whether or not it was read before, the text
// and numbers it gives must be the ones its text reads as.
TEST(CVariable, LengthAndNumbersAlwaysAreWhatTheTextReadsAs) {
    // Edge texts: values just past the int range, exponents past the float range, an underflowing
    // exponent, 16777217, which a float cannot hold exactly, and leading signs, spaces and
    // trailing letters.
    const char* const texts[] = {"",           "0",           "007",     "-3",       " 5",
                                 ".5",         "1e5",         "1.5e3",   "abc",      "3.5abc",
                                 "2147483648", "-2147483649", "-0",      "0.1",      "99999999999999999999",
                                 "1e39",       "-1e39",       "1.5e-50", "16777217", "+4"};
    const float floats[] = {0.0f,
                            -0.0f,
                            1.0f,
                            -7.0f,
                            0.5f,
                            1.0f / 3.0f,
                            16777216.0f,
                            2e10f,
                            -2147483648.0f,
                            2147483648.0f,
                            1e-30f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(),
                            1234567.5f,
                            -0.25f};
    const int ints[] = {0, 1, -1, 42, 2147483647, -2147483647 - 1, 16777217, -100};

    // A linear congruential generator with a fixed seed makes every run take the same steps; the
    // shift drops the low bits, whose cycles are short.
    std::uint32_t seed = 7;
    const auto next = [&seed](std::uint32_t bound) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    // Each text is prepared once and reused across steps, including one with quotes and one longer
    // than the others.
    std::vector<CVariable::Prepared> prepared;
    for (const char* text :
         {"", "7", "-2.5", "a \"quoted\" word", "a text longer than the sixteen bytes of a head"})
        prepared.push_back(CVariable::Prepare(text));
    CVariable value;
    CVariable other("12");
    for (int step = 0; step < 20000; ++step) {
        // The target is the second variable in about a quarter of steps; the source is always
        // whichever variable the target is not.
        CVariable& target = next(4) == 0 ? other : value;
        const CVariable& source = &target == &value ? other : value;
        // The values 0 to 11 pick a write; 12 falls to the default and writes nothing, so some
        // steps only check.
        switch (next(13)) {
        case 0:
            target.SetString(texts[next(std::size(texts))]);
            break;
        case 1:
            target.SetFloat(floats[next(std::size(floats))]);
            break;
        case 2:
            target.SetInt(ints[next(std::size(ints))]);
            break;
        case 3:
            target.SetBool(next(2) == 1);
            break;
        case 4:
            target.AddInt(ints[next(std::size(ints))]);
            break;
        case 5:
            target.SubInt(3);
            break;
        case 6:
            target.AddFloat(0.5f);
            break;
        case 7:
            target.SubFloat(floats[next(std::size(floats))]);
            break;
        case 8:
            target.Clear();
            break;
        case 9:
            target.CopyFrom(source);
            break;
        case 10:
            // Half the appends take the variable's own text, which must be read before it is
            // grown.
            target.Append(next(2) ? source : target);
            break;
        case 11:
            target.SetPrepared(prepared[next(static_cast<std::uint32_t>(prepared.size()))]);
            break;
        default:
            break;
        }
        // The remembered length must match the C string after every step, read or not.
        for (const CVariable* v : {&value, &other})
            ASSERT_EQ(v->GetStringView(), std::string_view(v->GetString())) << "step " << step;
        // Reads in some steps only, so that both remembered and unread numbers are met.
        if (next(3) == 0)
            continue;
        for (const CVariable* v : {&value, &other}) {
            const std::string text = v->GetString();
            ASSERT_EQ(v->GetInt(), ParseInt(text)) << "step " << step << " text " << text;
            const float expected = ParseFloat(text);
            const float got = v->GetFloat();
            // The bit comparison tells -0.0 from 0.0; a NaN never equals itself, so two NaNs are
            // accepted through isnan.
            ASSERT_EQ(std::memcmp(&got, &expected, sizeof got) == 0 ||
                          (std::isnan(got) && std::isnan(expected)),
                      true)
                << "step " << step << " text " << text << " gives " << got;
        }
    }
}

// Writing the number the text already holds may leave the text alone; after
// any other write the text is written anew.
TEST(CVariable, FloatWrittenAgainAfterAnyOtherWriteGivesItsText) {
    const float number = 1234.56f;
    const std::string expected = FormatFloat(number);
    CVariable same;
    same.SetFloat(number);
    const struct {
        const char* write;
        std::function<void(CVariable&)> apply;
    } writes[] = {
        {"the same number", [&](CVariable& v) { v.SetFloat(number); }},
        {"another number", [](CVariable& v) { v.SetFloat(2.5f); }},
        {"a text", [](CVariable& v) { v.SetString("abc"); }},
        {"the text of another form", [](CVariable& v) { v.AddFloat(0.0f); }},
        {"an integer", [](CVariable& v) { v.SetInt(7); }},
        {"a truth", [](CVariable& v) { v.SetBool(true); }},
        {"clearing", [](CVariable& v) { v.Clear(); }},
        {"a copy", [](CVariable& v) { v.CopyFrom(CVariable("x")); }},
        {"a copy of the same number", [&](CVariable& v) { v.CopyFrom(same); }},
        {"a prepared text", [](CVariable& v) { v.SetPrepared(CVariable::Prepare("q")); }},
        {"an appended text", [](CVariable& v) { v.Append(CVariable("z")); }},
        {"an edit in place", [](CVariable& v) { std::strcpy(v.GetEditBuffer(), "typed"); }},
    };
    // Every write is tried with the value shortcuts on and off; the setting is put back to on
    // afterwards so later tests run as usual.
    for (const bool shortcuts : {true, false}) {
        SetValueShortcuts(shortcuts);
        for (const auto& w : writes) {
            // Each write sits between two SetFloat calls with the same number; the last one must
            // give FormatFloat's text even when the write between made that number's text stale.
            CVariable v;
            v.SetFloat(number);
            w.apply(v);
            v.SetFloat(number);
            EXPECT_EQ(v.GetStringView(), expected) << "after " << w.write << ", shortcuts " << shortcuts;
            EXPECT_EQ(v.GetFloat(), ParseFloat(expected)) << "after " << w.write;
        }
    }
    SetValueShortcuts(true);
}

// The save screen's typed line is written straight into a variable's text.
TEST(CVariable, TextEditedInPlaceIsReadAsItNowStands) {
    CVariable line("12");
    EXPECT_EQ(line.GetInt(), 12);
    // The buffer pointer taken here is still used after SetString below, and the test expects it
    // to stay the variable's text.
    char* const buffer = line.GetEditBuffer();
    std::strcpy(buffer, "345 more");
    EXPECT_EQ(line.GetStringView(), "345 more");
    // The integer is read again from the edited text, not taken from the 12 remembered before the
    // edit.
    EXPECT_EQ(line.GetInt(), 345);
    // A write through the variable while the editor still holds the buffer.
    line.SetString("6");
    EXPECT_EQ(line.GetInt(), 6);
    std::strcpy(buffer, "78");
    EXPECT_EQ(line.GetStringView(), "78");
    EXPECT_EQ(line.GetInt(), 78);
    EXPECT_FLOAT_EQ(line.GetFloat(), 78.0f);
    // Cutting the text to nothing through the buffer makes it read as empty and therefore false.
    buffer[0] = '\0';
    EXPECT_EQ(line.GetStringView(), "");
    EXPECT_FALSE(line.IsTrue());
}

TEST(CVariableTable, NameAndIndexJoinWithoutSeparator) {
    CVariableTable table(16);
    table.GetVariable("a", 12)->SetString("x");
    // The index is appended as decimal digits: "a" with 12 and "a1" with 2 both name "a12".
    EXPECT_EQ(table.GetVariable("a1", 2), table.FindVariable("a12"));
    EXPECT_STREQ(table.FindVariable("a", 12)->GetString(), "x");
    table.RemoveVariable("a", 12);
    EXPECT_EQ(table.FindVariable("a12"), nullptr);
}

TEST(CVariableTable, RowOfHandlesReachesTheJoinedNames) {
    CVariableTable table(16);
    // A row of 13 holds the indexes 0 to 12 only; 13 and -1 fall outside it.
    const CHotNameRow row("a", 13);
    ASSERT_EQ(row.GetCount(), 13);
    EXPECT_TRUE(row.Holds(12));
    EXPECT_FALSE(row.Holds(13));
    EXPECT_FALSE(row.Holds(-1));
    table.GetVariable("a", 12)->SetString("x");
    EXPECT_EQ(table.FindVariable(row[12]), table.FindVariable("a12"));
    EXPECT_EQ(table.FindVariable(row[1]), nullptr);
    table.GetVariable(row[0])->SetString("y");
    EXPECT_STREQ(table.FindVariable("a", 0)->GetString(), "y");
    EXPECT_EQ(row.GetName(), "a");
}

// FindVariable never creates, so the count stays 0 after a miss.
TEST(CVariableTable, GetCreatesAndFindDoesNot) {
    CVariableTable table(16);
    EXPECT_EQ(table.GetVariableCount(), 0);
    EXPECT_EQ(table.FindVariable("x"), nullptr);
    EXPECT_EQ(table.GetVariableCount(), 0);
    CVariable* x = table.GetVariable("x");
    EXPECT_TRUE(x->IsEmpty());
    EXPECT_EQ(table.GetVariable("x"), x);
    EXPECT_EQ(table.GetVariableCount(), 1);
    EXPECT_STREQ(table.GetVariableName(0), "x");
    EXPECT_EQ(table.GetVariableAt(0), x);
    EXPECT_EQ(table.GetVariableAt(1), nullptr);
    table.ClearVariables();
    EXPECT_EQ(table.GetVariableCount(), 0);
}

// A name the game's code asks for in a full table is not kept: a scratch
// variable stands in, the log names each refusal, and the first one's box
// ends the run. TryGetVariable, the way of outside input, tells its caller
// alone.
TEST(CVariableTable, FullTableGivesAUsableScratchVariable) {
    CTestHost host;
    CVariableTable table(2);
    table.GetVariable("a");
    table.GetVariable("b");
    // TryGetVariable on a full table returns null and raises no box, leaving the refusal to its
    // caller.
    EXPECT_EQ(table.TryGetVariable("e"), nullptr);
    EXPECT_TRUE(host.fatalErrors.empty());
    // GetVariable on the full table returns a scratch variable that is not kept; both "c" and "d"
    // are logged with the capacity (2), but only the first raises the fatal box and sets quitting.
    CVariable* refused = table.GetVariable("c");
    ASSERT_NE(refused, nullptr);
    refused->SetInt(5); // callers may write to it while the program shuts down
    EXPECT_TRUE(table.GetVariable("d")->IsEmpty());
    EXPECT_EQ(table.GetVariableCount(), 2);
    EXPECT_EQ(table.FindVariable("c"), nullptr);
    EXPECT_EQ(host.fatalErrors, std::vector<std::string>{"Maximum CList size exceeded while allocating: c"});
    EXPECT_EQ(host.log, "Maximum CList size exceeded while allocating: c (2)\n"
                        "Maximum CList size exceeded while allocating: d (2)\n");
    EXPECT_TRUE(host.quitting);
}

// In a table that keeps room for the game's own names, a name the code
// makes of what a file or a script named (any other) stops at the outside
// room: it is not kept, the first is logged once, and the game goes on; the
// game's own names still fill the table to its capacity.
TEST(CVariableTable, OtherNamesTheCodeMakesPastTheirRoomAreNotKept) {
    CTestHost host;
    // Of a capacity of 4, two places are kept for "own0" and "own1" (the pattern "own#" with two
    // indexes), so other names stop at 2.
    static const CNameReserve reserve(2, {{"own#", 2}});
    CVariableTable table(4, &reserve);
    table.GetVariable("a");
    table.GetVariable("b");
    // "c" is past the room for other names, so a scratch variable stands in; this refusal is
    // logged once, raises no box and does not stop the game.
    CVariable* const refused = table.GetVariable("c");
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(table.FindVariable("c"), nullptr);
    EXPECT_TRUE(table.GetVariable("d")->IsEmpty());
    // The game's own names still find room and fill the table to its capacity of 4.
    for (const char* own : {"own0", "own1"}) {
        CVariable* const made = table.GetVariable(own);
        EXPECT_EQ(table.FindVariable(own), made) << own;
    }
    EXPECT_EQ(table.GetVariableCount(), 4);
    EXPECT_TRUE(host.fatalErrors.empty());
    EXPECT_EQ(
        host.log,
        "Not kept: more than a table of 4 entries takes (2 besides the game's own names; full at \"c\")\n");
    EXPECT_FALSE(host.quitting);
}
