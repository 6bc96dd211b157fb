// The interpreter against the value rules taken plainly: every value is
// text, a number is read from the text at each use and written back as
// "%d" when whole and "%g" otherwise.
//
// Generated programs of assignments over random values (integral,
// fractional, huge, negative, text, empty) are run with the interpreter's
// shortcuts and without them, and both must leave exactly the variables a
// small reference evaluator of those rules computes, written here with the
// C library's own conversions. The fuzz seeds run both ways as well and
// must leave the same variables and log.
#include "core/script/script.h"
#include "core/variables/value_shortcuts.h"
#include "tests/core/script_fake_context.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// ---- The value rules, plainly ----

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Writes text the way a stored value keeps it: cut at the first NUL, at most 511 characters, and
// every double quote turned into a single one, so 'say "hi"' is stored as say 'hi'.
std::string Stored(std::string text) {
    text = text.substr(0, text.find('\0'));
    if (text.size() > 511)
        text.resize(511);
    for (char& c : text)
        if (c == '"')
            c = '\'';
    return text;
}

// Decides whether + and == treat both sides as numbers: only empty text or text starting with a
// digit qualifies, so "-3", " 5" and ".5" count as text and '-3' + 2 joins to "-32".
bool LooksNumeric(const std::string& text) { return text.empty() || IsDigit(text[0]); }
// Only empty text and exactly "0" are false; "0.0" and " 0" are true.
bool Truth(const std::string& text) { return !text.empty() && text != "0"; }

// atof in the C locale for decimal numbers only, rounded to single precision.
float Number(const std::string& text) {
    // Finds the longest decimal prefix by hand before calling strtod, so strtod never sees the
    // hexadecimal, "inf" or "nan" forms it would otherwise accept: "5x" reads as 5, "abc" as 0.
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && IsDigit(text[i]); ++i)
            ++digits;
    // A sign or point with no digit, such as "-" or ".", reads as 0.
    if (digits == 0)
        return 0.0f;
    // The exponent is taken only when a digit follows its optional sign, so "1e5" reads 100000 but
    // "1e" and "1e+" read 1.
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
    // Conversion goes through double and is rounded once to float; values beyond FLT_MAX become
    // signed infinity, as "1.0e39" does, since casting an out-of-range double to float is
    // undefined.
    const double value = std::strtod(text.substr(start, i - start).c_str(), nullptr);
    if (std::fabs(value) > FLT_MAX)
        return value < 0 ? -INFINITY : INFINITY;
    return static_cast<float>(value);
}

// Reads the leading integer for %, clamped into int: "0.5" and "abc" give 0, which the remainder
// treats as a zero divisor.
int Integer(const std::string& text) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// Writes a float back as text: whole values inside int range use %d, all others %g with six
// significant digits, so 24.0f gives "24", 16777217 rounds to "16777216", 2e10 gives "2e+10" and
// 1.0f/3 gives "0.333333".
std::string Written(float value) {
    char buffer[64];
    // The range test comes first and its upper bound is exclusive, because 2147483648.0f itself
    // does not fit in int and the cast would be undefined.
    if (value >= -2147483648.0f && value < 2147483648.0f &&
        static_cast<float>(static_cast<int>(value)) == value)
        std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(value));
    else
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

// Results of !, comparisons and logic are always written "1" or "0".
std::string Written(bool value) { return value ? "1" : "0"; }

// ---- Generated programs ----

// An expression as script text and as a tree the reference evaluates.
struct Expr {
    // parts holds one operand for a unary operator, two for a binary one, and condition, then,
    // else for a conditional; constants and variables have none.
    enum Kind { kConstant, kVariable, kBinary, kUnary, kConditional } kind = kConstant;
    std::string text; // the constant's value, or the variable's name
    std::string op;   // binary or unary operator
    std::vector<std::unique_ptr<Expr>> parts;
};

// Division by zero stops the run; the reference reports it as no value.
using MaybeText = std::optional<std::string>;

using Variables = std::map<std::string, std::string>;

// Computes an expression's text under the plain rules, returning no value when a / or % meets a
// zero divisor anywhere inside; that empty result passes straight up through every enclosing
// operator.
MaybeText Evaluate(const Expr& e, const Variables& variables) {
    switch (e.kind) {
    case Expr::kConstant:
        return e.text;
    case Expr::kVariable:
        // at() does not throw here because Generate assigns all of v0 to v5 before any expression
        // reads them.
        return variables.at(e.text);
    case Expr::kUnary: {
        const MaybeText v = Evaluate(*e.parts[0], variables);
        if (!v)
            return v;
        if (e.op == "!")
            return Written(!Truth(*v));
        return Written(e.op == "-" ? -Number(*v) : Number(*v));
    }
    case Expr::kConditional: {
        const MaybeText c = Evaluate(*e.parts[0], variables);
        if (!c)
            return c;
        // Only the chosen branch is evaluated, so a zero divisor in the other one does not stop
        // the run: 1 ? 1 : 1 % 0 gives "1".
        return Evaluate(*e.parts[Truth(*c) ? 1 : 2], variables);
    }
    case Expr::kBinary:
        break;
    }
    const MaybeText l = Evaluate(*e.parts[0], variables);
    if (!l)
        return l;
    // The right side of || and && is not evaluated when the left decides.
    if (e.op == "||" && Truth(*l))
        return "1";
    if (e.op == "&&" && !Truth(*l))
        return "0";
    const MaybeText r = Evaluate(*e.parts[1], variables);
    if (!r)
        return r;
    const std::string& a = *l;
    const std::string& b = *r;
    // When the left side did not decide, the result is the truth of the right side: 0 || 5 gives
    // "1".
    if (e.op == "||" || e.op == "&&")
        return Written(Truth(b));
    // & always joins as text, even for numbers: 1 & 2 gives "12".
    if (e.op == "&")
        return Stored(a + b);
    if (e.op == "+")
        return LooksNumeric(a) && LooksNumeric(b) ? Written(Number(a) + Number(b)) : Stored(a + b);
    if (e.op == "-")
        return Written(Number(a) - Number(b));
    if (e.op == "*")
        return Written(Number(a) * Number(b));
    // The zero test is on the number read, so '' and 'abc' as divisors are division by zero too.
    if (e.op == "/")
        return Number(b) == 0.0f ? MaybeText() : Written(Number(a) / Number(b));
    if (e.op == "%") {
        // % works on whole numbers read by Integer, not on floats, so 7 % 2.9 is 7 % 2.
        const int divisor = Integer(b);
        if (divisor == 0)
            return MaybeText();
        // A divisor of -1 gives 0 directly, which also keeps INT_MIN % -1, undefined in C++, from
        // being computed; otherwise the sign follows the dividend, so -7 % 3 is -1 and 7 % -3 is
        // 1.
        return std::to_string(divisor == -1 ? 0 : Integer(a) % divisor);
    }
    if (e.op == "==" || e.op == "!=") {
        // Equality compares numbers only when both sides look numeric, else the exact text: 5 ==
        // 5.0 is true, while '-5' == '-5.0' and 'abc' == 'ABC' are false.
        const bool equal = LooksNumeric(a) && LooksNumeric(b) ? Number(a) == Number(b) : a == b;
        return Written(e.op == "==" ? equal : !equal);
    }
    // The ordering operators always compare numbers, so text compares by its leading number: 'abc'
    // < 'abd' is 0 < 0, false.
    const float x = Number(a);
    const float y = Number(b);
    if (e.op == "<")
        return Written(x < y);
    if (e.op == ">")
        return Written(x > y);
    if (e.op == "<=")
        return Written(x <= y);
    return Written(x >= y);
}

// Builds random programs from one seed, so a failing seed reproduces the same script on every run.
class CGenerator {
public:
    explicit CGenerator(std::uint32_t seed) : seed_(seed) {}

    std::uint32_t Next(std::uint32_t bound) {
        // A 32-bit linear congruential step; unsigned arithmetic wraps modulo 2^32.
        seed_ = seed_ * 1664525u + 1013904223u;
        // The low bits of such a generator repeat with short periods, so the eight lowest are
        // dropped before reducing to 0 .. bound - 1.
        return (seed_ >> 8) % bound;
    }

    // A constant as written in a script, and the text it stores.
    std::pair<std::string, std::string> Constant() {
        // Quoted entries are text constants, the rest numbers as a script writes them; they cover
        // leading zeros, float rounding at 16777217, the int edges, exponents and values past
        // float range.
        static const char* const kWritten[] = {
            // integral, fractional, huge
            "0", "7", "42", "007", "1000000", "16777217", "2147483647", "2147483648", "99999999999", "0.5",
            "3.25", "0.1", "1.50", "2.5e3", "1.0e-3", "123456.789", "1.0e30", "3.4e38", "1.0e39", "7.0E+2",
            // negative, text and empty
            "'-3'", "'-0.5'", "'-2147483648'", "'abc'", "'a b'", "'x1'", "' 5'", "'.5'", "'5x'", "'1e5'",
            "'0'", "'0.0'", "''", "'say \"hi\"'", "true", "false"};
        // Half the constants come from the table, a quarter are random integers below two billion
        // and a quarter random fractions.
        switch (Next(4)) {
        case 0: { // a random integer
            const std::string n = std::to_string(Next(2000000000));
            return {n, n};
        }
        case 1: { // a random fraction
            const std::string n = std::to_string(Next(100000)) + "." + std::to_string(Next(1000));
            return {n, n};
        }
        default: {
            // A number keeps its written form when stored, so "007" and "2.50" stay as written
            // until an operator reads them.
            const std::string written = kWritten[Next(std::size(kWritten))];
            if (written == "true")
                return {written, "1"};
            if (written == "false")
                return {written, "0"};
            // Quotes are stripped and the text passed through Stored, matching what the
            // interpreter keeps for 'say "hi"'.
            if (written[0] == '\'')
                return {written, Stored(written.substr(1, written.size() - 2))};
            return {written, written};
        }
        }
    }

    // Appends a random expression to script while building its tree, so text and tree describe the
    // same expression; depth bounds the nesting.
    std::unique_ptr<Expr> Expression(int depth, std::string& script) {
        auto e = std::make_unique<Expr>();
        // At depth 0 only a leaf is drawn; otherwise 3 draws in 10 give a leaf, 5 a binary, 1 a
        // unary and 1 a conditional.
        const std::uint32_t kind = depth == 0 ? 0 : Next(10);
        if (kind < 3) {
            if (Next(2) == 0) {
                e->kind = Expr::kVariable;
                e->text = "v" + std::to_string(Next(kVariables));
                script += e->text;
            } else {
                auto [written, stored] = Constant();
                e->text = stored;
                script += written;
            }
        } else if (kind < 8) {
            // Division and remainder are rarer: a divisor of 0 ends the program.
            static const char* const kOperators[] = {"+",  "+",  "-", "-", "*",  "*",  "&",  "&",
                                                     "==", "!=", "<", ">", "<=", ">=", "&&", "||"};
            e->kind = Expr::kBinary;
            // One binary operator in sixteen is / or %; the others repeat in the table to weight
            // their draws. Both operands are parenthesised, so precedence and chains of operators,
            // which the grammar rejects for several operators, never arise.
            e->op = Next(16) == 0 ? (Next(2) ? "/" : "%") : kOperators[Next(std::size(kOperators))];
            script += "(";
            e->parts.push_back(Expression(depth - 1, script));
            script += " " + e->op + " ";
            e->parts.push_back(Expression(depth - 1, script));
            script += ")";
        } else if (kind < 9) {
            // The operand is wrapped in parentheses so no unary operator directly follows another,
            // since "- -a" is a syntax error.
            static const char* const kUnary[] = {"-", "+", "!"};
            e->kind = Expr::kUnary;
            e->op = kUnary[Next(std::size(kUnary))];
            script += e->op + "(";
            e->parts.push_back(Expression(depth - 1, script));
            script += ")";
        } else {
            e->kind = Expr::kConditional;
            script += "(";
            e->parts.push_back(Expression(depth - 1, script));
            script += " ? ";
            e->parts.push_back(Expression(depth - 1, script));
            script += " : ";
            e->parts.push_back(Expression(depth - 1, script));
            script += ")";
        }
        return e;
    }

    static constexpr std::uint32_t kVariables = 6;

private:
    std::uint32_t seed_;
};

// A program, and what the value rules say it leaves and logs.
struct Program {
    std::string script;
    Variables expected;
    std::string log;
};

// Produces one seed's script together with the variables and log the plain rules predict, applying
// each statement to expected as it is generated so later expressions read earlier results.
Program Generate(std::uint32_t seed) {
    CGenerator generate(seed);
    Program program;
    Variables& v = program.expected;
    int line = 1;
    for (std::uint32_t i = 0; i < CGenerator::kVariables; ++i) {
        auto [written, stored] = generate.Constant();
        const std::string name = "v" + std::to_string(i);
        program.script += name + " = " + written + ";\n";
        v[name] = stored;
        ++line;
    }
    // ++line also runs on continue, keeping the count right after an increment statement.
    for (int statement = 0; statement < 24; ++statement, ++line) {
        const std::string target = "v" + std::to_string(generate.Next(CGenerator::kVariables));
        // A reference into expected, so the statement below updates the predicted variable in
        // place; the name already exists.
        std::string& t = v[target];
        const std::uint32_t form = generate.Next(14);
        // Draws 12 and 13 are ++ and --, which read the target as a number: "abc" incremented
        // becomes "1".
        if (form >= 12) { // ++ and -- before or after, alone
            const bool up = form == 12;
            program.script += generate.Next(2) ? target + (up ? "++" : "--") : (up ? "++" : "--") + target;
            program.script += ";\n";
            t = Written(Number(t) + (up ? 1.0f : -1.0f));
            continue;
        }
        static const char* const kAssignments[] = {
            "=", "=", "=", "=", "=", "+=", "+=", "-=", "*=", "&=", "&=", "/="};
        // Draws 0 to 10 index the table, where = fills five of twelve slots; draw 11 gives /= or,
        // half the time, %=.
        const std::string op = form == 11 && generate.Next(2) ? "%=" : kAssignments[form];
        std::string text;
        const auto e = generate.Expression(static_cast<int>(generate.Next(4)), text);
        program.script += target + " " + op + " " + text + ";\n";
        const MaybeText value = Evaluate(*e, v);
        // A compound division by a zero right value fails just as a zero divisor inside the
        // expression does, and every case writes the same line for this statement.
        if (value && op == "/=" && Number(*value) == 0.0f)
            program.log = "t(" + std::to_string(line) + "):  division by zero\n";
        else if (value && op == "%=" && Integer(*value) == 0)
            program.log = "t(" + std::to_string(line) + "):  division by zero\n";
        else if (!value)
            program.log = "t(" + std::to_string(line) + "):  division by zero\n";
        if (!program.log.empty())
            break; // the run stops here, the target unchanged
        // value is present here, since an absent value sets the log and breaks above.
        const std::string& r = *value;
        // Each compound form follows the rule of its binary operator in Evaluate, with &= as the
        // final else.
        if (op == "=")
            t = r;
        else if (op == "+=")
            t = LooksNumeric(t) && LooksNumeric(r) ? Written(Number(t) + Number(r)) : Stored(t + r);
        else if (op == "-=")
            t = Written(Number(t) - Number(r));
        else if (op == "*=")
            t = Written(Number(t) * Number(r));
        else if (op == "/=")
            t = Written(Number(t) / Number(r));
        else if (op == "%=")
            t = std::to_string(Integer(r) == -1 ? 0 : Integer(t) % Integer(r));
        else
            t = Stored(t + r);
    }
    return program;
}

// What one run left: its success, the log it wrote and the locals it held.
struct PathOutcome {
    bool ok = false;
    std::string log;
    std::map<std::string, std::string> left;
};

// Runs the text twice on one record, as entity scripts run, the locals
// taken after each run.
std::vector<PathOutcome> RunTwice(CTestHost& host, const std::string& text, bool shortcuts) {
    // The switch is global, so it is set back to true once the script is destroyed, leaving later
    // tests with the shortcuts on.
    SetValueShortcuts(shortcuts);
    std::vector<PathOutcome> runs;
    {
        CFakeScriptContext context;
        CScript script("t", text, nullptr);
        // Generated programs have no loops; the limit matters for fuzz seeds that may never end.
        script.SetStepLimit(20000);
        // The same record runs twice on one context, and both runs are held to the same expected
        // results.
        for (int i = 0; i < 2; ++i) {
            host.log.clear();
            PathOutcome run;
            run.ok = script.Execute(context);
            run.log = host.log;
            run.left = context.left;
            runs.push_back(run);
        }
    }
    SetValueShortcuts(true);
    return runs;
}

// The map is sorted by name, so equal variable sets give identical text and a mismatch prints the
// whole list.
std::string Describe(const std::map<std::string, std::string>& variables) {
    std::string text;
    for (const auto& [name, value] : variables)
        text += name + "=" + value + "\n";
    return text;
}

} // namespace

TEST(ScriptDifferential, GeneratedProgramsLeaveWhatTheValueRulesGive) {
    CTestHost host;
    // ASSERT ends the test at the first failing seed, so one fault prints one script rather than a
    // thousand.
    for (std::uint32_t seed = 1; seed <= 1000; ++seed) {
        const Program program = Generate(seed);
        for (const bool shortcuts : {true, false}) {
            for (const PathOutcome& run : RunTwice(host, program.script, shortcuts)) {
                ASSERT_EQ(run.log, program.log) << "shortcuts " << shortcuts << "\n" << program.script;
                // A run succeeds exactly when the reference expects no division by zero.
                ASSERT_EQ(run.ok, program.log.empty()) << program.script;
                ASSERT_EQ(Describe(run.left), Describe(program.expected)) << "shortcuts " << shortcuts << "\n"
                                                                          << program.script;
            }
        }
    }
}

TEST(ScriptDifferential, FuzzSeedsLeaveTheSameWithAndWithoutShortcuts) {
    CTestHost host;
    int seen = 0;
    // Fuzz seeds have no reference result, so only the two paths are compared with each other.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KORVA_SOURCE_DIR) /
                                                                 "fuzz/corpus/script")) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::vector<PathOutcome> fast = RunTwice(host, text, true);
        const std::vector<PathOutcome> plain = RunTwice(host, text, false);
        // fast and plain each hold the two runs of RunTwice.
        for (std::size_t i = 0; i < fast.size(); ++i) {
            EXPECT_EQ(fast[i].ok, plain[i].ok) << entry.path();
            EXPECT_EQ(fast[i].log, plain[i].log) << entry.path();
            EXPECT_EQ(Describe(fast[i].left), Describe(plain[i].left)) << entry.path();
        }
        ++seen;
    }
    // Keeps an empty or misplaced corpus directory from letting the test pass with nothing
    // compared.
    EXPECT_GT(seen, 10);
}
