#include "core/variable.h"
#include "core/variable_table.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <string>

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
    CVariable v("abc");
    v.AddInt(1);
    EXPECT_STREQ(v.GetString(), "1");
    v.SubInt(3);
    EXPECT_STREQ(v.GetString(), "-2");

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
    CVariable v("2147483647");
    v.AddInt(1);
    EXPECT_STREQ(v.GetString(), "-2147483648");
}

TEST(CVariable, StoredTextHasNoDoubleQuotesAndAtMost511Characters) {
    CVariable v;
    v.SetString("say \"hi\"");
    EXPECT_STREQ(v.GetString(), "say 'hi'");
    v.SetString(std::string(2000, 'x'));
    EXPECT_EQ(std::string(v.GetString()), std::string(511, 'x'));
    v.SetString(v.GetString() + 10); // from its own text
    EXPECT_EQ(std::string(v.GetString()), std::string(501, 'x'));
    v.Clear();
    EXPECT_TRUE(v.IsEmpty());
}

TEST(CVariableTable, NameAndIndexJoinWithoutSeparator) {
    CVariableTable table(16);
    table.GetVariable("a", 12)->SetString("x");
    EXPECT_EQ(table.GetVariable("a1", 2), table.FindVariable("a12"));
    EXPECT_STREQ(table.FindVariable("a", 12)->GetString(), "x");
    table.RemoveVariable("a", 12);
    EXPECT_EQ(table.FindVariable("a12"), nullptr);
}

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

TEST(CVariableTable, FullTableGivesAUsableScratchVariable) {
    CTestHost host;
    CVariableTable table(2);
    table.GetVariable("a");
    table.GetVariable("b");
    CVariable* refused = table.GetVariable("c");
    ASSERT_NE(refused, nullptr);
    refused->SetInt(5); // callers may write to it while the program shuts down
    EXPECT_TRUE(table.GetVariable("d")->IsEmpty());
    EXPECT_EQ(table.GetVariableCount(), 2);
    EXPECT_EQ(table.FindVariable("c"), nullptr);
    EXPECT_EQ(host.fatalErrors.size(), 2u);
    EXPECT_TRUE(host.quitting);
}
