#include "core/variables/name_reserve.h"
#include "core/variables/variable_table.h"
#include "tests/support/memory_file.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string WriteBlock(const CVariableTable& table) {
    return WrittenText([&](std::FILE* out) { table.WriteVariableBlock(out); });
}

// Reads a block from the text and returns what is left after it.
std::string ReadBlock(CVariableTable& table, const std::string& text) {
    const CMemoryFile in(text);
    table.ReadVariableBlock(in.get());
    std::string rest;
    int c;
    while ((c = std::getc(in.get())) != EOF)
        rest.push_back(static_cast<char>(c));
    return rest;
}

// Whether the block read whole, to its closing brace.
bool ReadWholeBlock(CVariableTable& table, const std::string& text, CTableRefusal* refusal = nullptr) {
    const CMemoryFile in(text);
    return table.ReadVariableBlock(in.get(), refusal);
}

std::string Value(CVariableTable& table, const char* name) {
    CVariable* v = table.FindVariable(name);
    return v ? v->GetString() : "<absent>";
}

} // namespace

TEST(VariableBlock, WritesTheExactForm) {
    CVariableTable table(16);
    table.GetVariable("b")->SetString("two\nlines");
    table.GetVariable("a")->SetInt(1);
    table.GetVariable("empty");
    EXPECT_EQ(WriteBlock(table), "{\n a \"1\"\n b \"two\nlines\"\n empty \"\"\n}\n");
}

TEST(VariableBlock, RoundTripsEveryValue) {
    CVariableTable table(16);
    table.GetVariable("text")->SetString("hello world");
    table.GetVariable("multi")->SetString("line one\nline two\n");
    table.GetVariable("empty");
    table.GetVariable("quote")->SetString("it\"s");
    table.GetVariable("Upper")->SetString("{braces} and // slashes");
    const std::string written = WriteBlock(table);

    CVariableTable again(16);
    EXPECT_EQ(ReadBlock(again, written), "\n");
    EXPECT_EQ(WriteBlock(again), written);
    EXPECT_EQ(Value(again, "quote"), "it's");
    EXPECT_EQ(Value(again, "empty"), "");
}

TEST(VariableBlock, CarriageReturnsBeforeLineFeedsSurviveEveryRoundTrip) {
    CVariableTable table(16);
    const char* const values[] = {"a\r\r\nb", "x\r\ny\r", "\r\n", "\r\r\r\n\n\r"};
    for (int i = 0; i < 4; ++i)
        table.GetVariable("v", i)->SetString(values[i]);
    std::string written = WriteBlock(table);
    for (int pass = 0; pass < 3; ++pass) {
        CVariableTable again(16);
        ReadBlock(again, written);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(again.GetVariable("v", i)->GetString(), std::string(values[i])) << pass << " " << i;
        written = WriteBlock(again);
    }
    // A file saved with CR LF line ends still reads as plain lines.
    CVariableTable windows(16);
    ReadBlock(windows, "{\r\n a \"one\r\ntwo\"\r\n}\r\n");
    EXPECT_EQ(Value(windows, "a"), "one\ntwo");
}

TEST(VariableBlock, NamesThatCouldNotBeReadBackAreRefused) {
    CVariableTable table(16);
    table.GetVariable("a")->SetString("1");
    for (const char* name : {"\"q", "//c", "", "two words", "tab\there", "line\nend", "brace}", "cr\r"}) {
        table.GetVariable(name)->SetString("2");
        EXPECT_EQ(table.FindVariable(name), nullptr) << name;
    }
    table.GetVariable("b\"inner")->SetString("3");
    EXPECT_EQ(table.GetVariableCount(), 2);
    const std::string written = WriteBlock(table);
    CVariableTable again(16);
    ReadBlock(again, written);
    EXPECT_EQ(WriteBlock(again), written);
    EXPECT_EQ(Value(again, "a"), "1");
    // A quoted word where a name belongs starts no variable.
    CVariableTable read(16);
    ReadBlock(read, "{\n \"q \"2\"\n b \"3\"\n}\n");
    EXPECT_EQ(read.GetVariableCount(), 1);
    EXPECT_EQ(Value(read, "b"), "3");
}

TEST(VariableBlock, ReadingCases) {
    const struct {
        const char* name;
        const char* text;
        const char* expected; // the block as written back
    } cases[] = {
        {"comments", "{\n// a comment line\n x \"1\"\n //another \"not a value\"\n}\n", "{\n x \"1\"\n}\n"},
        {"only comments", "{\n// nothing here\n}\n", "{\n}\n"},
        {"several strings join with newlines", "{ v \"a\" \"b\"\n  \"c\" }", "{\n v \"a\nb\nc\"\n}\n"},
        {"empty value", "{ e \"\" f \"2\" }", "{\n e \"\"\n f \"2\"\n}\n"},
        {"empty string ends a value", "{ v \"a\" \"\" w \"3\" }", "{\n v \"a\"\n w \"3\"\n}\n"},
        {"CR LF line ends", "{\r\n x \"1\"\r\n m \"a\r\nb\"\r\n}\r\n", "{\n m \"a\nb\"\n x \"1\"\n}\n"},
        {"unquoted value reads as names", "{ a b }", "{\n a \"\"\n b \"\"\n}\n"},
        {"no braces", " x \"1\"", "{\n x \"1\"\n}\n"},
        {"truncated file", "{ x \"unterminated", "{\n x \"unterminated\"\n}\n"},
        {"later duplicate wins", "{ x \"1\" x \"2\" }", "{\n x \"2\"\n}\n"},
        {"name ends at brace", "{ x}", "{\n x \"\"\n}\n"},
    };
    for (const auto& c : cases) {
        CVariableTable table(16);
        ReadBlock(table, c.text);
        EXPECT_EQ(WriteBlock(table), c.expected) << c.name;
    }
}

TEST(VariableBlock, ReadingReplacesWhatTheTableHeld) {
    CVariableTable table(16);
    table.GetVariable("old")->SetString("1");
    ReadBlock(table, "{ new \"2\" }");
    EXPECT_EQ(Value(table, "old"), "<absent>");
    EXPECT_EQ(Value(table, "new"), "2");
}

TEST(VariableBlock, StopsAfterTheClosingBraceOfAnEmbeddedBlock) {
    CVariableTable table(16);
    EXPECT_EQ(ReadBlock(table, "{\n x \"1\"\n}\nafter 12\n"), "\nafter 12\n");
}

TEST(VariableBlock, OverlongNamesAndValuesAreCutNotOverrun) {
    CVariableTable table(16);
    const std::string name(400, 'n');
    const std::string value(3000, 'v');
    ReadBlock(table, "{ " + name + " \"" + value + "\" \"" + value + "\" next \"1\" }");
    ASSERT_EQ(table.GetVariableCount(), 2);
    EXPECT_EQ(std::string(table.GetVariableName(1)), std::string(127, 'n'));
    EXPECT_EQ(Value(table, std::string(127, 'n').c_str()), std::string(511, 'v'));
    EXPECT_EQ(Value(table, "next"), "1");
}

// A long block read into a small table: the names that fit stay, the read
// stops at the first that does not and names it to the reader; nothing is
// logged and no box ends the game.
TEST(VariableBlock, ABlockPastItsTableStopsAtTheFirstNameThatDoesNotFit) {
    CTestHost host;
    std::string text = "{\n";
    for (int i = 0; i < 100; ++i)
        text += " v" + std::to_string(1000 + i) + " \"" + std::to_string(i) + "\"\n";
    CVariableTable table(8);
    CTableRefusal refusal;
    EXPECT_FALSE(ReadWholeBlock(table, text + "}\n", &refusal));
    ASSERT_EQ(table.GetVariableCount(), 8);
    EXPECT_EQ(Value(table, "v1007"), "7");
    ASSERT_TRUE(refusal.IsMet());
    EXPECT_EQ(refusal.Describe(), "more than a table of 8 entries takes (full at \"v1008\")");
    EXPECT_TRUE(host.fatalErrors.empty());
    EXPECT_EQ(host.log, "");
}

// The game's own data fills a table to its capacity, past the room its
// reserve leaves other names; the first name past the capacity has the
// full table's line and box, and the read stops there.
TEST(VariableBlock, TheGamesOwnDataFillsTheTableAndPastItHasTheBox) {
    CTestHost host;
    static const CNameReserve reserve(3, {{"own"}});
    CVariableTable table(5, &reserve);
    CTableRefusal refusal;
    const CMemoryFile in("{ a \"1\" b \"2\" c \"3\" d \"4\" e \"5\" f \"6\" g \"7\" }");
    EXPECT_FALSE(table.ReadVariableBlock(in.get(), &refusal, EOrigin::kGameData));
    EXPECT_EQ(table.GetVariableCount(), 5);
    EXPECT_EQ(table.GetOutsideVariableCount(), 5);
    EXPECT_EQ(refusal.GetName(), "f");
    EXPECT_EQ(host.log, "Maximum CList size exceeded while allocating: f (5)\n");
    EXPECT_EQ(host.fatalErrors, std::vector<std::string>{"Maximum CList size exceeded while allocating: f"});
}

TEST(VariableBlock, AZeroByteEndsTheNames) {
    CVariableTable table(16);
    ReadBlock(table, std::string("{ a \"1\" \0b \"2\" }", 17));
    EXPECT_EQ(table.GetVariableCount(), 1);
    EXPECT_EQ(Value(table, "a"), "1");
}

// A reader can tell a whole block from one that a cut file ends early.
TEST(VariableBlock, TellsAWholeBlockFromACutOne) {
    const struct {
        const char* text;
        bool whole;
    } cases[] = {
        {"{\n a \"1\"\n b \"2\"\n}\n", true}, {"{\n}", true},
        {"{\n a \"1\"\n b \"2\"\n", false},   {"{\n a \"1\"\n b \"2", false},
        {"{\n a \"1\"\n b", false},           {"", false},
    };
    for (const auto& c : cases) {
        CVariableTable table(16);
        const CMemoryFile in(c.text);
        EXPECT_EQ(table.ReadVariableBlock(in.get()), c.whole) << c.text;
    }
}

// A table of 5 that keeps 3 for the game's own names ("own", "slot0" and
// "slot1"): other names stop at 2. A block the game wrote of the table
// holds both kinds and reads back whole; one more name of another kind is
// refused at the name; the game's own names a block lacks find room beside
// what it brought.
TEST(VariableBlock, OtherNamesStopTheReserveShortAndTheGamesOwnReadBackBesideThem) {
    CTestHost host;
    static const CNameReserve reserve(3, {{"own"}, {"slot#", 2}});
    CVariableTable table(5, &reserve);
    table.GetVariable("a")->SetInt(1);
    table.GetVariable("b")->SetInt(2);
    EXPECT_EQ(table.TryGetVariable("c"), nullptr);
    for (const char* own : {"slot1", "own", "slot0"})
        table.GetVariable(own)->SetString(own);
    ASSERT_EQ(table.GetVariableCount(), 5);
    const std::string written = WriteBlock(table);

    CVariableTable back(5, &reserve);
    EXPECT_TRUE(ReadWholeBlock(back, written));
    EXPECT_EQ(WriteBlock(back), written);

    CTableRefusal refusal;
    EXPECT_FALSE(ReadWholeBlock(back, "{ a \"1\" b \"2\" c \"3\" }", &refusal));
    EXPECT_EQ(refusal.Describe(),
              "more than a table of 5 entries takes (2 besides the game's own names; full at \"c\")");

    EXPECT_TRUE(ReadWholeBlock(back, "{ b \"2\" own \"x\" a \"1\" }"));
    EXPECT_NE(back.TryGetVariable("slot0"), nullptr);
    EXPECT_NE(back.TryGetVariable("slot1"), nullptr);
    EXPECT_EQ(back.GetVariableCount(), 5);
    EXPECT_TRUE(host.fatalErrors.empty());
    EXPECT_EQ(host.log, "");
}
