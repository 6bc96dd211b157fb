// The executor: small scripts with the values they must leave and the log
// lines they must write. Every script here also runs without the
// interpreter's shortcuts, every value read and written as text at each
// use, and must leave exactly the same locals, owner variables, calls and
// log lines.
#include "core/script/script.h"
#include "core/variables/value_shortcuts.h"
#include "tests/core/script_fake_context.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// One script and the locals it must leave after a successful run.
struct ValueCase {
    const char* script;
    std::vector<std::pair<const char*, const char*>> expect; // local, text it must hold ("" also: absent)
};

struct Outcome {
    bool ok;
    std::string log;
};

using Texts = std::map<std::string, std::string>;

// Snapshot of a variable table as name to text; a null table gives an empty map, so callers
// without an owner need no check.
Texts TextsOf(const CVariableTable* table) {
    Texts texts;
    for (int i = 0; table && i < table->GetVariableCount(); ++i)
        texts[table->GetVariableName(i)] = table->GetVariableAt(i)->GetString();
    return texts;
}

class ScriptExec : public ::testing::Test {
protected:
    // Runs text twice, first without shortcuts in a throwaway context, then with them in the
    // fixture's context, and fails the test if the two differ in success, log, locals, owner
    // variables or calls; the outcome returned and the fixture context reflect the second run,
    // which later checks through context read.
    Outcome Execute(const std::string& text, CVariableTable* owner = nullptr) {
        const Texts ownerBefore = TextsOf(owner);
        // Without the shortcuts first, in a context of its own.
        SetValueShortcuts(false);
        // The log is cleared before each run so the two are compared alone.
        host.log.clear();
        CFakeScriptContext plain;
        bool plainOk = false;
        {
            // The record is destroyed in this scope, before the shortcuts are switched back on.
            CScript script("t", text, owner);
            script.SetStepLimit(200000);
            plainOk = script.Execute(plain);
        }
        SetValueShortcuts(true);
        const std::string plainLog = host.log;
        const Texts plainOwner = TextsOf(owner);
        // The owner's variables are put back as they were before the first run, so the second
        // starts from the same values; otherwise a script such as this.n++ would see its own first
        // result.
        if (owner) {
            owner->ClearVariables();
            for (const auto& [name, value] : ownerBefore)
                owner->GetVariable(name)->SetString(value);
        }

        host.log.clear();
        // The fixture context keeps calls across every Execute in a test, so only those added by
        // this run are compared with the plain run's.
        const std::size_t callsBefore = context.calls.size();
        CScript script("t", text, owner);
        script.SetStepLimit(200000); // a fault that loops forever fails instead of hanging
        const bool ok = script.Execute(context);

        EXPECT_EQ(ok, plainOk) << "shortcuts changed the outcome of: " << text;
        EXPECT_EQ(host.log, plainLog) << "shortcuts changed the log of: " << text;
        EXPECT_EQ(context.left, plain.left) << "shortcuts changed the locals of: " << text;
        EXPECT_EQ(TextsOf(owner), plainOwner) << "shortcuts changed the owner's variables of: " << text;
        EXPECT_EQ(std::vector<std::string>(context.calls.begin() + callsBefore, context.calls.end()),
                  plain.calls)
            << "shortcuts changed the calls of: " << text;
        return {ok, host.log};
    }

    // Each case must succeed with an empty log; an expected "" also matches a local that was never
    // set.
    void CheckValues(const std::vector<ValueCase>& cases) {
        for (const ValueCase& c : cases) {
            const Outcome run = Execute(c.script);
            EXPECT_TRUE(run.ok) << c.script << "\n" << run.log;
            EXPECT_EQ(run.log, "") << c.script;
            for (const auto& [name, value] : c.expect)
                EXPECT_EQ(context.Left(name), value) << c.script << "  (" << name << ")";
        }
    }

    CTestHost host;
    CFakeScriptContext context;
};

TEST_F(ScriptExec, ArithmeticChoosesNumbersOrTextPerUse) {
    // + adds only when both sides start with a digit or are empty, so '-3' + 2 joins to "-32"
    // while 1 + 2 & 3 is 1 + "23", that is 24; 200000 * 100000 leaves int range and is written
    // "2e+10"; 16777217 rounds through float to 16777216; a constant stored unread keeps its form,
    // so w holds 2.50.
    CheckValues({
        {"x = 10 - 3 - 2;", {{"x", "9"}}}, // right-recursive: 10 - (3 - 2)
        {"x = (2 * 3) * 4;", {{"x", "24"}}},
        {"x = 'a' + 'b' + 'c';", {{"x", "abc"}}},
        {"x = 'n' + 1 + 2;", {{"x", "n3"}}},
        {"x = 1 + 2 + 'n';", {{"x", "3"}}}, // 2 + 'n' is "2n", numeric-looking
        {"x = '-3' + 2;", {{"x", "-32"}}},
        {"x = 0 - 3; y = x + 2;", {{"x", "-3"}, {"y", "-32"}}},
        {"x = 7 / 2; y = 1 / 3;", {{"x", "3.5"}, {"y", "0.333333"}}},
        {"x = 7 % 3; y = -7 % 3; z = 7 % -3;", {{"x", "1"}, {"y", "-1"}, {"z", "1"}}},
        {"x = 1000000 * 10; y = 200000 * 100000;", {{"x", "10000000"}, {"y", "2e+10"}}},
        {"x = 16777217 + 0;", {{"x", "16777216"}}},
        {"x = 0.1 + 0; y = 1234567.5 + 0; z = 2.50 + 0; w = 2.50;",
         {{"x", "0.1"}, {"y", "1.23457e+06"}, {"z", "2.5"}, {"w", "2.50"}}},
        {"x = 1.5e3 + 0; y = 3000000000 + 0; z = -'abc';", {{"x", "1500"}, {"y", "3e+09"}, {"z", "0"}}},
        {"x = +007; y = -x;", {{"x", "7"}, {"y", "-7"}}},
        {"x = 'a' & 'b'; y = 1 + 2 & 3;", {{"x", "ab"}, {"y", "24"}}},
        {"x = -2147483648 % -1; y = 5; y %= -1;", {{"x", "0"}, {"y", "0"}}},
    });
}

TEST_F(ScriptExec, AssignmentsWriteTheirTarget) {
    // An assignment is a value, so a = b = 3 sets both and (x = 4) + 1 gives 5; assigning to a
    // constant, 3 = x, is no error; a comma yields its right side, (i = 5, i + 1) giving 6, but
    // binds looser than =, so y = 1, 2 leaves 1. z += 4 on an unset z gives 4, since empty text
    // looks numeric.
    CheckValues({
        {"a = b = 3;", {{"a", "3"}, {"b", "3"}}},
        {"x = 2; x += 3; y = 'a'; y += 3; z += 4;", {{"x", "5"}, {"y", "a3"}, {"z", "4"}}},
        {"x = '-1'; x += 1;", {{"x", "-11"}}},
        {"x = 'a'; x &= 5; y = 1; y &= 1;", {{"x", "a5"}, {"y", "11"}}},
        {"x = 4; x *= 2.5; y = 4; y -= 6; z = 9; z /= 2; w = 9; w %= 4;",
         {{"x", "10"}, {"y", "-2"}, {"z", "4.5"}, {"w", "1"}}},
        {"3 = x; y = (x = 4) + 1;", {{"x", "4"}, {"y", "5"}}},
        {"x = 'say \"hi\"';", {{"x", "say 'hi'"}}},
        {"i = 0; x = (i = 5, i + 1); y = 1, 2;", {{"x", "6"}, {"y", "1"}}},
    });
}

TEST_F(ScriptExec, ComparisonsAndLogic) {
    // '' == 0 is true because empty text looks numeric and reads as 0; 'abc' < 'abd' compares 0
    // with 0; the y++ that || or && skips never runs, so y stays unset; !'0.0' is 0 because only
    // '' and '0' are false.
    CheckValues({
        {"a = 5 == 5.0; b = '-5' == '-5.0'; c = 'abc' == 'ABC'; d = '' == 0; e = 'x' == 'x';",
         {{"a", "1"}, {"b", "0"}, {"c", "0"}, {"d", "1"}, {"e", "1"}}},
        {"a = 'abc' < 'abd'; b = 2 < 10; c = 3 >= 3; d = 3 <= 2; e = 3 > 2; f = 3 != 4;",
         {{"a", "0"}, {"b", "1"}, {"c", "1"}, {"d", "0"}, {"e", "1"}, {"f", "1"}}},
        {"a = 1 || y++; b = 0 || 5; c = 0 || 0;", {{"a", "1"}, {"b", "1"}, {"c", "0"}, {"y", ""}}},
        {"a = 0 && y++; b = 1 && 'a'; c = 1 && 0; d = 1 || 0 && 0;",
         {{"a", "0"}, {"b", "1"}, {"c", "0"}, {"d", "1"}, {"y", ""}}},
        {"a = !0; b = !'a'; c = !y; d = !'0.0';", {{"a", "1"}, {"b", "0"}, {"c", "1"}, {"d", "0"}}},
        {"a = 1 ? 'y' : z++; b = 0 ? 'y' : 'n'; c = 0 ? 1 : 0 ? 2 : 3; d = 1 ? q : 2;",
         {{"a", "y"}, {"b", "n"}, {"c", "3"}, {"d", ""}, {"z", ""}}},
    });
    EXPECT_FALSE(context.Exists("z")) << "the walked branch must not resolve names";
}

TEST_F(ScriptExec, IncrementsAndDecrements) {
    // 'abc'++ reads as 0, so a becomes 1 and b gets "0", not "abc"; x+++y reads as (x++) + y, that
    // is 1 + 2.
    CheckValues({
        {"a = 'abc'; b = a++;", {{"a", "1"}, {"b", "0"}}},
        {"a = 5; b = ++a; c = a--; d = --a;", {{"a", "4"}, {"b", "6"}, {"c", "6"}, {"d", "4"}}},
        {"x = 1; y = 2; z = x+++y;", {{"x", "2"}, {"z", "3"}}},
        {"a = 2.5; a++;", {{"a", "3.5"}}},
    });
}

TEST_F(ScriptExec, NamesComposeFromIndexesAndFollowingNames) {
    // An index's value joins the name as text, unnormalised, so c[i] with i holding 1.0 names
    // c1.0; names written side by side join too, a b naming ab, and m[1][2] names m12.
    CheckValues({
        {"a[1+1] = 'z';", {{"a2", "z"}}},
        {"i = 'x'; a[i]b = 1;", {{"axb", "1"}}},
        {"n = 2; slot[n].x = 4;", {{"slot2.x", "4"}}},
        {"a b = 1; i = 1.0; c[i] = 2;", {{"ab", "1"}, {"c1.0", "2"}}},
        {"m[1][2] = 3; x = m12;", {{"x", "3"}}},
    });
}

TEST_F(ScriptExec, TextConstantsAndComments) {
    CheckValues({
        {"x = 'it\\'s'; y = 'a\\nb'; z = 'C:\\\\'; w = '\\t';",
         {{"x", "it's"}, {"y", "a\nb"}, {"z", "C:\\"}, {"w", "\\t"}}},
        {"x = 1; // x = 2;\ny = 3; /* y = 4;\n */ z = /* 5 */ 6;", {{"x", "1"}, {"y", "3"}, {"z", "6"}}},
        {"x = 1; // last line without a line feed", {{"x", "1"}}},
        {"x = 1; /* never closed\n x = 2;", {{"x", "1"}}},
        {"x = true; y = false; True = 5;", {{"x", "1"}, {"y", "0"}, {"True", "5"}}},
        {"", {}},
        {"  // nothing\n /* at all */", {}},
    });
}

TEST_F(ScriptExec, IfAndLoops) {
    // Conditions use text truth: '' and '0' are false, '0.0' is true. A break outside any loop
    // ends the run with success, leaving x unset in the last case.
    CheckValues({
        {"if ('') x = 1; else x = 2; if ('0') y = 1; else y = 2; if ('0.0') z = 1; else z = 2;",
         {{"x", "2"}, {"y", "2"}, {"z", "1"}}},
        {"if (1) { if (1) { x = 1; } } else x = 2;", {{"x", "1"}}},
        {"while (i < 3) i++;", {{"i", "3"}}},
        {"if (0) { while (1) { } } x = 1;", {{"x", "1"}}},
        {"done = 1; while (1) { if (done) break; while (k < 5) k++; n++; }", {{"k", ""}, {"n", ""}}},
        {"for (i = 0; i < 3; i++) { if (i == 1) continue; s = s & i; }", {{"s", "02"}, {"i", "3"}}},
        {"x = 0; do { x++; } while (x < 3);", {{"x", "3"}}},
        {"x = 0; do { break; } while (x++ < 9);", {{"x", "0"}}},
        {"x = 0; do { x++; if (x < 3) continue; y = y & x; } while (x < 5);", {{"x", "5"}, {"y", "345"}}},
        {"n = 0; while (n < 10) { n++; if (n == 5) break; }", {{"n", "5"}}},
        {"for (i = 0; i < 10; i++) { if (i > 3) break; n++; }", {{"n", "4"}, {"i", "4"}}},
        {"for (i = 0; i < 3; i++) for (j = 0; j < 2; j++) n++;", {{"n", "6"}}},
        {"for (i = 0; i < 3; i++) { for (j = 0; j < 9; j++) { if (j == 2) break; n++; } }", {{"n", "6"}}},
        {"for (i = 5; i < 3; i++) n++;", {{"i", "5"}, {"n", ""}}},
        // A loop walked after a break must leave the break to its own loop.
        {"while (1) { break; do { x++; } while (1); } y = 1;", {{"x", ""}, {"y", "1"}}},
        {"while (1) { break; for (i = 0; i < 9; i++) x++; } y = 1;", {{"x", ""}, {"y", "1"}}},
        {"while (i < 2) { i++; while (1) { break; } while (1) break; } y = 1;", {{"i", "2"}, {"y", "1"}}},
        {"break; x = 1;", {{"x", ""}}},
    });
}

// A loop reads its expressions once and runs them again on every pass:
// each pass must do what reading the tokens again would do.
TEST_F(ScriptExec, ExpressionsRunAgainOnEveryPassOfALoop) {
    // ++5 and 5-- write to a constant, yet each pass starts again from 5, so x is 6 and y 5 on
    // every pass rather than a growing count; (7 = 8) leaves 7 for w.
    CheckValues({
        // A constant that an operator writes is a new value on every pass.
        {"i = 0; while (i < 3) { x = ++5; y = 5--; z = (7 = 8); w = 7; i++; }",
         {{"x", "6"}, {"y", "5"}, {"z", "8"}, {"w", "7"}, {"i", "3"}}},
        // The operand a choice leaves out is not read, on any pass.
        {"for (i = 0; i < 4; i++) { s = s & (i % 2 ? 'o' : 'e'); t = i > 1 || u++; v = i > 1 && w++; }",
         {{"s", "eoeo"}, {"t", "1"}, {"u", "2"}, {"v", "1"}, {"w", "2"}}},
        {"n = 0; for (i = 0; i < 30; i++) { if ((i + 1) % 3 == 0) n++; } r = n;", {{"r", "10"}}},
        {"i = 0; do { a = b = i; i += 1; } while (i < 4);", {{"a", "3"}, {"b", "3"}}},
    });

    // At i = 2 the divisor 2 - i is zero; the line reported is 5, where the ; after the divisor
    // sits, and x keeps the 6 from 6 / (2 - 1) on the first pass.
    const Outcome divided = Execute("i = 0;\nwhile (i < 3) {\n i++;\n x = 6 / (2 - i)\n ;\n}");
    EXPECT_FALSE(divided.ok);
    EXPECT_EQ(divided.log, "t(5):  division by zero\n") << "the line of the token after the divisor";
    EXPECT_EQ(context.Left("x"), "6") << "the pass before the error ran";

    const Outcome named = Execute("i = 0;\nwhile (i < 2) {\n i++;\n x = i + this.y\n;\n}");
    EXPECT_FALSE(named.ok);
    EXPECT_EQ(named.log, "t(5):  invalid this variable \"this.y\"\n");
}

// A record run again starts from what its first run read, with new locals.
TEST_F(ScriptExec, ARecordRunAgainReadsItsLocalsAfresh) {
    // Locals are emptied after each run, so on both runs y reads empty, x = y + 1 gives 1 and z
    // counts from empty up to 2.
    CScript script("t", "x = y + 1; y = 5; while (z < 2) z++;", nullptr);
    for (int run = 0; run < 2; ++run) {
        EXPECT_TRUE(script.Execute(context));
        EXPECT_EQ(context.Left("x"), "1");
        EXPECT_EQ(context.Left("z"), "2");
    }
}

TEST_F(ScriptExec, ReturnEndsTheRunWithSuccess) {
    // A return inside a loop ends the whole run with success, not just the loop: in the for case i
    // stays 2 and x is never set.
    CheckValues({
        {"x = 1; return; x = 2;", {{"x", "1"}}},
        {"if (0) return; x = 1;", {{"x", "1"}}},
        {"while (1) { break; return; } x = 1;", {{"x", ""}}},
        {"for (i = 0; i < 9; i++) { if (i == 2) return; } x = 1;", {{"i", "2"}, {"x", ""}}},
        // The loop's own tail is left unread after the return; that is no error.
        {"do { x = 1; return; } while (1); y = 2;", {{"x", "1"}, {"y", ""}}},
    });
}

TEST_F(ScriptExec, SyntaxErrorsNameTheLineAndTheTokens) {
    // Each case gives the exact log line: the number counts newlines inside text constants and
    // comments, tokens are named by kind ("constant", "variable", "EOF") or by their text, and a
    // chain of *, &, ==, < or comma is rejected at its second operator, as is a + right of &.
    // Errors inside if (0) are still reported.
    const struct {
        const char* script;
        const char* log;
    } cases[] = {
        {"x = 2 * 3 * 4;", "t(1):  missing \";\" before \"*\"\n"},
        {"x = 'a' & 'b' & 'c';", "t(1):  missing \";\" before \"&\"\n"},
        {"a == b == c;", "t(1):  missing \";\" before \"==\"\n"},
        {"a < b < c;", "t(1):  missing \";\" before \"<\"\n"},
        {"a, b, c;", "t(1):  missing \";\" before \",\"\n"},
        {"return 1;", "t(1):  missing \";\" before \"constant\"\n"},
        {"return x;", "t(1):  missing \";\" before \"variable\"\n"},
        {"{ { x = 1; } }", "t(1):  missing \"expression\" before \"{\"\n"},
        {"x = 1;\ny = 2 *;\nz = 3;", "t(2):  missing \"expression\" before \";\"\n"},
        {"for (;;) x = 1;", "t(1):  missing \"expression\" before \";\"\n"},
        {"if 1", "t(1):  missing \"(\" before \"constant\"\n"},
        {"x = (1;", "t(1):  missing \")\" before \";\"\n"},
        {"x = (;", "t(1):  missing \"expression\" before \";\"\n"},
        {"x = 1\n\n", "t(3):  missing \";\" before \"EOF\"\n"},
        {"x = !!a;", "t(1):  missing \"expression\" before \"!\"\n"},
        {"x = - -a;", "t(1):  missing \"expression\" before \"-\"\n"},
        {"do x++; until (x);", "t(1):  missing \"while\" before \"variable\"\n"},
        {"x = 1 # 2;", "t(1):  missing \";\" before \"#\"\n"},
        {"x = 1 & 2 + 3;", "t(1):  missing \";\" before \"+\"\n"},
        {"if (0) { x = 2 * 3 * 4; }", "t(1):  missing \";\" before \"*\"\n"},
        {"x = 'a\nb';\ny = 2 * 3 * 4;", "t(3):  missing \";\" before \"*\"\n"},
        {"/* a\nb\nc */ x = 1 * 2 * 3;", "t(3):  missing \";\" before \"*\"\n"},
        {"x = 1; // c\n\ny = 1 * 2 * 3;", "t(3):  missing \";\" before \"*\"\n"},
    };
    for (const auto& c : cases) {
        const Outcome run = Execute(c.script);
        EXPECT_FALSE(run.ok) << c.script;
        EXPECT_EQ(run.log, c.log) << c.script;
    }
}

TEST_F(ScriptExec, NoStatementRunsAfterAnError) {
    // Statements before the faulty one keep their effects: x is set, while z is never reached.
    const Outcome run = Execute("x = 1;\ny = 2 *;\nz = 3;");
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(context.Left("x"), "1");
    EXPECT_FALSE(context.Exists("z"));
}

TEST_F(ScriptExec, DivisionByZeroStopsTheRun) {
    const struct {
        const char* script;
        const char* log;
    } cases[] = {
        {"x = 1 / 0;", "t(1):  division by zero\n"},
        {"x = 1 % 0.5;", "t(1):  division by zero\n"},
        {"x = 1 % 'abc';", "t(1):  division by zero\n"},
        {"x = 5; x /= 0; y = 1;", "t(1):  division by zero\n"},
        {"x = 5; x %= 0;", "t(1):  division by zero\n"},
        {"x = 1 /\n 0\n;", "t(3):  division by zero\n"}, // the line of the token after the divisor
        {"x = 1 ? 2 / 0 : 3;", "t(1):  division by zero\n"},
    };
    for (const auto& c : cases) {
        const Outcome run = Execute(c.script);
        EXPECT_FALSE(run.ok) << c.script;
        EXPECT_EQ(run.log, c.log) << c.script;
    }
    Execute("x = 5; x /= 0;");
    EXPECT_EQ(context.Left("x"), "5") << "the target stays unchanged";

    // Divisions in code that is walked but not run, behind if (0), && or the unchosen branch,
    // raise no error.
    const Outcome walked = Execute("if (0) x = 1 / 0; y = 0 && 1 / 0; z = 1 ? 1 : 1 % 0;");
    EXPECT_TRUE(walked.ok) << walked.log;
}

TEST_F(ScriptExec, BuiltinsGetTheCallersVariables) {
    // Count takes up to 16 arguments; 17, as below, is an invalid call just as an unknown name is.
    CheckValues({
        {"x = Add(2, 3); y = Add(1, Add(2, 3));", {{"x", "5"}, {"y", "6"}}},
        {"Set(y); Set(z[1]);", {{"y", "set"}, {"z1", "set"}}},
        {"a = Count(); b = Count(1, 2, 3); c = Count(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16);",
         {{"a", "0"}, {"b", "3"}, {"c", "16"}}},
    });
    // calls is cleared so the check below sees only this run's calls.
    context.calls.clear();
    Execute("if (0) Set(y); x = 0 && Set(z);");
    EXPECT_TRUE(context.calls.empty()) << "walked calls are not made";

    const Outcome unknown = Execute("x = 1;\nFoo(x);");
    EXPECT_FALSE(unknown.ok);
    EXPECT_EQ(unknown.log, "t(2):  invalid function or function parameters \"Foo\"\n");

    const Outcome tooMany = Execute("Count(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17);");
    EXPECT_FALSE(tooMany.ok);
    EXPECT_EQ(tooMany.log, "t(1):  invalid function or function parameters \"Count\"\n");
}

TEST_F(ScriptExec, LocalsReadEmptyAfterEveryRun) {
    // Locals do not carry over between runs: y reads x as empty and the table is empty afterwards.
    Execute("x = 5;");
    Execute("y = x;");
    EXPECT_EQ(context.Left("y"), "");
    EXPECT_EQ(context.locals.GetVariableCount(), 0);

    // A nested run empties the outer script's locals too, while the outer
    // statement still holds its target.
    const Outcome nested = Execute("x = 1; y = Run('z = 2;'); w = x;");
    EXPECT_TRUE(nested.ok) << nested.log;
    EXPECT_EQ(context.Left("y"), "1");
    EXPECT_EQ(context.Left("w"), "");
    EXPECT_EQ(context.Left("z"), "");

    // The same record runs again from its first token.
    CScript script("t", "n = n + 1; r = n;", nullptr);
    // Each run of the same record starts from an empty n, so r is 1 after the second run, not 2.
    EXPECT_TRUE(script.Execute(context));
    EXPECT_TRUE(script.Execute(context));
    EXPECT_EQ(context.Left("r"), "1");
}

TEST_F(ScriptExec, ContextErrorsStopTheRun) {
    // Without an owner, this.y is an error and the run stops before z.
    const Outcome run = Execute("x = 1;\nthis.y = 2; z = 3;");
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.log, "t(2):  invalid this variable \"this.y\"\n");
    EXPECT_FALSE(context.Exists("z"));

    EXPECT_TRUE(Execute("if (0) this.y = 1; x = 0 && this.z;").ok) << "walked names are not resolved";

    CVariableTable owner(16);
    // With an owner table, this. names read and write it: this.z = this.y + 1 gives 3.
    EXPECT_TRUE(Execute("this.y = 2; this.z = this.y + 1;", &owner).ok);
    EXPECT_STREQ(owner.GetVariable("z")->GetString(), "3");
}

TEST_F(ScriptExec, LongScriptsAndTextsDoNotOverrun) {
    // More tokens and literals than the original fixed tables held.
    std::string text;
    // 3000 statements run in one script and x counts to 3000.
    for (int i = 0; i < 3000; ++i)
        text += "x = x + 1;\n";
    EXPECT_TRUE(Execute(text).ok);
    EXPECT_EQ(context.Left("x"), "3000");

    // A constant longer than a value keeps the first 511 characters; joins too.
    const std::string long_text(600, 'a');
    EXPECT_TRUE(Execute("x = '" + long_text + "'; y = x & x; z = x; z &= 'b'; w = x + 'c';").ok);
    EXPECT_EQ(context.Left("x"), long_text.substr(0, 511));
    EXPECT_EQ(context.Left("y"), long_text.substr(0, 511));
    EXPECT_EQ(context.Left("z"), long_text.substr(0, 511));

    // Many temporaries in one statement.
    std::string many = "x = Count(";
    // A call with 2001 arguments is refused and reported like one with 17.
    for (int i = 0; i < 2000; ++i)
        many += "1 + 1, ";
    many += "1);";
    const Outcome run = Execute(many);
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.log, "t(1):  invalid function or function parameters \"Count\"\n");
}

TEST_F(ScriptExec, DeepNestingIsAnErrorNotACrash) {
    // 5000 parentheses, 3000 nested ifs and a chain of 3000 + each fail with "nesting too deep";
    // the + chain nests because + is right-recursive. Fifty levels run fine.
    const std::string deep = "x = " + std::string(5000, '(') + "1" + std::string(5000, ')') + ";";
    const Outcome run = Execute(deep);
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.log, "t(1):  nesting too deep\n");

    std::string ifs;
    for (int i = 0; i < 3000; ++i)
        ifs += "if (1) ";
    EXPECT_EQ(Execute(ifs + "x = 1;").log, "t(1):  nesting too deep\n");

    std::string chain = "x = 1";
    for (int i = 0; i < 3000; ++i)
        chain += " + 1";
    EXPECT_EQ(Execute(chain + ";").log, "t(1):  nesting too deep\n");

    const std::string fine = "x = " + std::string(50, '(') + "1" + std::string(50, ')') + ";";
    EXPECT_TRUE(Execute(fine).ok);
}

TEST_F(ScriptExec, RunsWithinRunsAreBounded) {
    // A run started from inside itself by Self stops with the nesting message, yet the outer run
    // carries on and succeeds: x gets 0 and y is still set.
    const Outcome self = Execute("x = Self(); y = 1;");
    EXPECT_TRUE(self.ok) << self.log;
    EXPECT_EQ(self.log, "t(1):  nesting too deep\n");
    EXPECT_EQ(context.Left("x"), "0");
    EXPECT_EQ(context.Left("y"), "1");

    // Endless recursion ends the same way, and the outermost run still reports success.
    const Outcome endless = Execute("Recurse();");
    EXPECT_TRUE(endless.ok);
    EXPECT_EQ(endless.log, "t(1):  nesting too deep\n");
}

TEST_F(ScriptExec, StepLimitStopsEndlessLoops) {
    CScript script("t", "while (1) { }", nullptr);
    // The limit is set per record: 1000 steps end the empty loop, failing the run with one log
    // line.
    script.SetStepLimit(1000);
    EXPECT_FALSE(script.Execute(context));
    EXPECT_EQ(host.log, "t(1):  step limit reached\n");
}

// Scripts come with levels and saved games, and one that never ends must not
// hang the game: every run stops at a bound far above what any shipped
// script takes, and a script says so once, however often it runs.
TEST_F(ScriptExec, EveryRunStopsAtTheDefaultStepLimitAndEachScriptSaysSoOnce) {
    // A fresh record on each call, so the once-only logging is not held by the record: three runs
    // named endless log one line, while a new context below logs it again.
    const auto run = [&](const char* name, const char* text) {
        CScript script(name, text, nullptr);
        return script.Execute(context);
    };
    host.log.clear();
    // 10000 passes stay under the default limit; 1000000 passes do not.
    EXPECT_TRUE(run("counting", "i = 0; while (i < 10000) i++;"));
    EXPECT_EQ(context.Left("i"), "10000");
    for (int again = 0; again < 3; ++again)
        EXPECT_FALSE(run("endless", "i = 0;\nwhile (i < 1000000) i++;"));
    EXPECT_FALSE(run("endless too", "for (i = 0; i < 1000000; i++) { }"));
    EXPECT_EQ(host.log, "endless(2):  step limit reached\nendless too(1):  step limit reached\n");

    host.log.clear();
    CFakeScriptContext another; // a context of its own, as a new program run has
    CScript script("endless", "while (i < 1000000) i++;", nullptr);
    EXPECT_FALSE(script.Execute(another));
    EXPECT_EQ(host.log, "endless(1):  step limit reached\n");
}

// A built-in may do much work, so each call counts as a step: a script
// cannot pack its work into few statements.
TEST_F(ScriptExec, EachBuiltInCallCountsAsAStep) {
    host.log.clear();
    // Multiplying before dividing keeps the fraction in integer arithmetic; the loop runs 3/10 of
    // the limit in passes, each with two calls.
    const std::string passes = std::to_string(CScript::kDefaultStepLimit * 3 / 10);
    CScript script("calls", "i = 0; while (i < " + passes + ") { i++; x = Count() + Count(); }", nullptr);
    EXPECT_FALSE(script.Execute(context));
    EXPECT_EQ(host.log, "calls(1):  step limit reached\n");
}

// A run that starts others through built-ins spends one budget with them:
// otherwise each nesting level would multiply the work.
TEST_F(ScriptExec, RunsNestedThroughBuiltInsShareTheStepsOfTheOutermostRun) {
    host.log.clear();
    CVariableTable owner(8); // a nested run empties the locals, so the count lives here
    const std::string passes = std::to_string(CScript::kDefaultStepLimit / 10);
    CScript script("outer",
                   "this.n = 0;\nwhile (this.n < 5) { Run('i = 0; while (i < " + passes +
                       ") i++;'); this.n++; }",
                   &owner);
    EXPECT_FALSE(script.Execute(context));
    EXPECT_EQ(std::count(context.calls.begin(), context.calls.end(), "Run"), 2);
    EXPECT_EQ(host.log, "nested(1):  step limit reached\nouter(2):  step limit reached\n");
}

} // namespace
