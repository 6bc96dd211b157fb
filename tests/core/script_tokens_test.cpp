// The tokeniser: token codes, literals and source lines.
#include "core/script/script.h"
#include "tests/support/test_host.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The token stream as text: constants and names with their literal in
// brackets, the end token as EOF.
std::string Tokens(const std::string& text) {
    // The script is built from the text with no owner table, and its token records are read back
    // straight away; the name "t" plays no part in the stream.
    const CScript script("t", text, nullptr);
    std::string out;
    for (const ScriptTokenRecord& token : script.GetTokens()) {
        // A space goes only between tokens, so the result has no leading or trailing space.
        if (!out.empty())
            out += ' ';
        out += PrintScriptToken(token.code);
        // A negative literal index marks a token with no text of its own, such as an operator or
        // keyword; "true" and "false" still carry one, as constant[1] and constant[0].
        if (token.literal >= 0)
            out += "[" + std::string(script.GetLiteral(token.literal)) + "]";
    }
    return out;
}

// Gives each token's line followed by a space, the end token included, so "a\nb" gives "1 2 2 "
// because EOF sits on the last line read.
std::string Lines(const std::string& text) {
    const CScript script("t", text, nullptr);
    std::string out;
    for (const ScriptTokenRecord& token : script.GetTokens())
        out += std::to_string(token.line) + " ";
    return out;
}

TEST(ScriptTokens, TokenStreams) {
    const struct {
        const char* text;
        const char* tokens;
    } cases[] = {
        {"", "EOF"},
        {" \t\r\n // only a comment", "EOF"},
        {"/* never closed", "EOF"},
        {"a==b", "variable[a] == variable[b] EOF"},
        {"a=+b", "variable[a] = + variable[b] EOF"},
        {"x+++y", "variable[x] ++ + variable[y] EOF"},
        {"*= /= %= &= += -= || && != <= >= --", "*= /= %= &= += -= || && != <= >= -- EOF"},
        {"1.5e-3", "constant[1.5e-3] EOF"},
        {"1e5", "constant[1] variable[e5] EOF"},
        {"12abc", "constant[12] variable[abc] EOF"},
        {"007 1.50 2.5E+3", "constant[007] constant[1.50] constant[2.5E+3] EOF"},
        {".5", "variable[.5] EOF"},
        {"True true false", "variable[True] constant[1] constant[0] EOF"},
        {"engine.game.door1.open", "variable[engine.game.door1.open] EOF"},
        {"if else while do for break continue return iff",
         "if else while do for break continue return variable[iff] EOF"},
        {"x = 'it\\'s';", "variable[x] = constant[it's] ; EOF"},
        {"'C:\\\\' x", "constant[C:\\] variable[x] EOF"},
        {"'\\t' '\\\\\\'' 'open", "constant[\\t] constant[\\'] constant[open] EOF"},
        {"'end\\", "constant[end\\] EOF"},
        {"a/**/b//c\nd", "variable[a] variable[b] variable[d] EOF"},
        {"@ # $", "@ # $ EOF"},
    };
    CTestHost host;
    for (const auto& c : cases)
        EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
}

TEST(ScriptTokens, EveryConstantAndNameTakesItsOwnLiteral) {
    CTestHost host;
    const CScript script("t", "a = a + 1 + 1;", nullptr);
    // "a = a + 1 + 1;" has eight tokens here, and its four names and constants (a, a, 1, 1) take
    // four literals: repeats share none.
    EXPECT_EQ(script.GetTokenCount(), 8);
    EXPECT_EQ(script.GetLiteralCount(), 4);
}

TEST(ScriptTokens, LinesCountEveryLineFeed) {
    CTestHost host;
    EXPECT_EQ(Lines("a\nb"), "1 2 2 ");
    EXPECT_EQ(Lines("a /* one\ntwo\nthree */ b"), "1 3 3 ");
    EXPECT_EQ(Lines("'x\ny' b // c\n"), "1 2 3 ");
    EXPECT_EQ(Lines("a // c\n\nb"), "1 3 3 ");
}

TEST(ScriptTokens, VerboseModeLogsTheLoad) {
    CTestHost host;
    host.verbose = true;
    const CScript script("data/ai/door.ai", "x;", nullptr);
    // verbose is set before the script is built, because loading writes the line; it ends in a
    // space before the line feed.
    EXPECT_EQ(host.log, "Loading Script: data/ai/door.ai \n");
}

TEST(ScriptTokens, TextEndsAtAZeroByte) {
    CTestHost host;
    // The length 3 keeps the zero byte in the string; the tokeniser stops there and never reads b.
    EXPECT_EQ(Tokens(std::string("a\0b", 3)), "variable[a] EOF");
}

} // namespace
