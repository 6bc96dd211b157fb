// The tokeniser: script text to token codes, source lines and literals.
// Every character sequence gives some token stream; errors surface only
// when the statements run. The tables grow with the script, so scripts of
// any length tokenise completely.
#include "core/script/script_code.h"
#include "core/script/script_making.h"

#include <unordered_map>

#include <array>
#include <utility>

namespace {

// A two-character operator and the token it becomes; MatchOperator takes the first entry whose
// pair matches.
struct TwoCharOperator {
    char first;
    char second;
    int code;
};

// Tried in this order before any single character.
constexpr std::array<TwoCharOperator, 14> kOperators = {{
    {'=', '=', kTokenEqual},
    {'*', '=', kTokenMulAssign},
    {'/', '=', kTokenDivAssign},
    {'%', '=', kTokenModAssign},
    {'&', '=', kTokenJoinAssign},
    {'+', '=', kTokenAddAssign},
    {'-', '=', kTokenSubAssign},
    {'|', '|', kTokenOr},
    {'&', '&', kTokenAnd},
    {'!', '=', kTokenNotEqual},
    {'<', '=', kTokenLessEqual},
    {'>', '=', kTokenGreaterEqual},
    {'+', '+', kTokenIncrement},
    {'-', '-', kTokenDecrement},
}};

// A reserved word and its token; it matches only a whole word read by ReadWord, so "iffy" or
// "if.x" stays a name.
struct Keyword {
    std::string_view word;
    int code;
};

constexpr std::array<Keyword, 8> kKeywords = {{
    {"if", kTokenIf},
    {"else", kTokenElse},
    {"while", kTokenWhile},
    {"do", kTokenDo},
    {"for", kTokenFor},
    {"break", kTokenBreak},
    {"continue", kTokenContinue},
    {"return", kTokenReturn},
}};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Names may hold dots: "engine.game.player.health" is one name.
bool IsNameChar(char c) {
    // Digits are name characters but Tokenise tests IsDigit first, so a word starting with a digit
    // is read as a number instead; a word may start with a dot.
    return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '.';
}

bool IsBlank(char c) { return c == ' ' || c == '\r' || c == '\t' || c == '\n'; }

// A cursor over the text that counts lines by the newlines Take passes. Peek past the end gives
// '\0', which no test here accepts, so look-ahead needs no bounds check.
class CReader {
public:
    explicit CReader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek(std::size_t ahead = 0) const {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
    }
    // No end check: callers test AtEnd first.
    char Take() {
        const char c = text_[pos_++];
        if (c == '\n')
            ++line_;
        return c;
    }
    int Line() const { return line_; }

    // Blanks and comments, repeatedly.
    void SkipSeparators() {
        // Repeats because blanks and comments may follow one another in any order.
        for (;;) {
            if (!AtEnd() && IsBlank(Peek())) {
                Take();
            } else if (Peek() == '/' && Peek(1) == '/') {
                // The newline ending a line comment goes through Take, so the line count stays
                // right.
                while (!AtEnd() && Take() != '\n') {
                }
            } else if (Peek() == '/' && Peek(1) == '*') {
                pos_ += 2;
                while (!AtEnd() && !(Peek() == '*' && Peek(1) == '/'))
                    Take();
                if (!AtEnd())
                    pos_ += 2;
            } else {
                return;
            }
        }
    }

    // After the opening quote: up to the closing quote or the end.
    std::string ReadText() {
        // Three escapes are known: \' \n and \\. Any other backslash is kept with the character
        // after it, and a backslash at the very end is kept alone; a text left open runs to the
        // end.
        std::string text;
        while (!AtEnd()) {
            const char c = Take();
            if (c == '\'')
                break;
            if (c != '\\' || AtEnd()) {
                text.push_back(c);
                continue;
            }
            const char escaped = Take();
            if (escaped == '\'')
                text.push_back('\'');
            else if (escaped == 'n')
                text.push_back('\n');
            else if (escaped == '\\')
                text.push_back('\\');
            else {
                // For example 'a\tb' gives the four characters a, \, t, b.
                text.push_back('\\');
                text.push_back(escaped);
            }
        }
        return text;
    }

    // Digits, and only after a fraction an exponent; kept as written.
    std::string ReadNumber() {
        // "12.5e-3" is one number and "3." keeps its dot, but "1e5" reads as "1" and then the name
        // "e5", since an exponent is only looked for after a fraction.
        const std::size_t start = pos_;
        while (IsDigit(Peek()))
            ++pos_;
        if (Peek() == '.') {
            ++pos_;
            while (IsDigit(Peek()))
                ++pos_;
            if (Peek() == 'e' || Peek() == 'E') {
                ++pos_;
                if (Peek() == '+' || Peek() == '-')
                    ++pos_;
                while (IsDigit(Peek()))
                    ++pos_;
            }
        }
        return std::string(text_.substr(start, pos_ - start));
    }

    std::string_view ReadWord() {
        const std::size_t start = pos_;
        while (!AtEnd() && IsNameChar(Peek()))
            ++pos_;
        return text_.substr(start, pos_ - start);
    }

    // -1 when no pair matches; tried before single characters, so "+=" is one token and never "+"
    // then "=".
    int MatchOperator() {
        for (const TwoCharOperator& op : kOperators)
            if (Peek() == op.first && Peek(1) == op.second) {
                pos_ += 2;
                return op.code;
            }
        return -1;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

} // namespace

// The token as written, for error lines; a single-character token's code is the character itself.
std::string PrintScriptToken(int code) {
    switch (code) {
    case kTokenEnd:
        return "EOF";
    case kTokenConstant:
        return "constant";
    case kTokenVariable:
        return "variable";
    default:
        break;
    }
    for (const TwoCharOperator& op : kOperators)
        if (op.code == code)
            return std::string{op.first, op.second};
    for (const Keyword& keyword : kKeywords)
        if (keyword.code == code)
            return std::string(keyword.word);
    return std::string(1, static_cast<char>(code));
}

// '&' joins at the additive level while "&&" is logical and; tokens that are no binary operator
// get kLevelNone.
int CScriptCode::OperatorLevel(int code) {
    switch (code) {
    case '=':
    case kTokenMulAssign:
    case kTokenDivAssign:
    case kTokenModAssign:
    case kTokenJoinAssign:
    case kTokenAddAssign:
    case kTokenSubAssign:
        return kLevelAssignment;
    case '?':
        return kLevelConditional;
    case kTokenOr:
        return kLevelOr;
    case kTokenAnd:
        return kLevelAnd;
    case kTokenEqual:
    case kTokenNotEqual:
        return kLevelEquality;
    case '<':
    case '>':
    case kTokenLessEqual:
    case kTokenGreaterEqual:
        return kLevelRelational;
    case '&':
    case '+':
    case '-':
        return kLevelAdditive;
    case '*':
    case '/':
    case '%':
        return kLevelMultiplicative;
    default:
        return kLevelNone;
    }
}

void CScriptCode::Prepare() {
    // Every constant and name token has a literal of its own; constants of
    // one text share what they read as, and the names that stand alone
    // share a slot per name.
    slots_.assign(literals_.size(), -1);
    std::unordered_map<std::string_view, int> texts;
    std::unordered_map<std::string_view, int> names;
    operatorLevels_.resize(tokens_.size());
    plainOperands_.resize(tokens_.size());
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
        const ScriptTokenRecord& token = tokens_[i];
        operatorLevels_[i] = static_cast<std::int8_t>(OperatorLevel(token.code));
        if (token.code != kTokenConstant && token.code != kTokenVariable)
            continue;
        // The end token always follows the last constant or name.
        const int next = tokens_[i + 1].code;
        const bool postfix = next == kTokenIncrement || next == kTokenDecrement;
        const std::string_view literal = GetLiteral(token.literal);
        if (token.code == kTokenConstant) {
            // Tokens of one text share one prepared constant: in "5 + 5" both literals get slot 0
            // and constants_ holds one entry.
            const auto [text, added] = texts.emplace(literal, static_cast<int>(constants_.size()));
            if (added)
                constants_.push_back(CVariable::Prepare(literal));
            slots_[token.literal] = text->second;
            // A constant followed by ++ or -- is not plain.
            plainOperands_[i] = !postfix;
        } else {
            // A name followed by '[' or by another name is the start of a composed name, such as
            // "a[i]", and gets no slot; names standing alone are numbered in order of first use,
            // so nameSlotCount_ counts distinct names.
            const bool alone = next != '[' && next != kTokenVariable;
            if (alone) {
                const auto [slot, added] = names.emplace(literal, nameSlotCount_);
                nameSlotCount_ += added ? 1 : 0;
                slots_[token.literal] = slot->second;
            }
            // Plain only when alone, not called and not followed by ++ or --.
            plainOperands_[i] = alone && next != '(' && !postfix;
        }
    }
    constants_.shrink_to_fit();
}

// Tokens, literal records and characters are gathered in the scratch buffers and only copied into
// the code's own tables at the end.
void CScriptCode::Tokenise(std::string_view text, CScratch& scratch) {
    // The text is a C string: it ends at the first zero byte.
    text = text.substr(0, text.find('\0'));
    const auto addToken = [&](int code, int line, int literal = -1) {
        scratch.tokens.push_back({code, line, literal});
    };
    const auto addLiteral = [&](std::string_view literal) {
        scratch.literals.push_back(
            {static_cast<std::uint32_t>(scratch.chars.size()), static_cast<std::uint32_t>(literal.size())});
        scratch.chars.append(literal);
        return static_cast<int>(scratch.literals.size()) - 1;
    };
    CReader reader(text);
    for (;;) {
        reader.SkipSeparators();
        if (reader.AtEnd())
            break;
        const int line = reader.Line();
        // Operators are tried first, so "==" wins over '=' and "//" never reaches here, having
        // been skipped as a comment.
        if (const int op = reader.MatchOperator(); op >= 0) {
            addToken(op, line);
        } else if (reader.Peek() == '\'') {
            reader.Take();
            addToken(kTokenConstant, line, addLiteral(reader.ReadText()));
        } else if (IsDigit(reader.Peek())) {
            addToken(kTokenConstant, line, addLiteral(reader.ReadNumber()));
        } else if (IsNameChar(reader.Peek())) {
            const std::string_view word = reader.ReadWord();
            int code = kTokenVariable;
            for (const Keyword& keyword : kKeywords)
                if (keyword.word == word)
                    code = keyword.code;
            // true and false become the constants "1" and "0", so Prepare gives them the same slot
            // as those numbers.
            if (code != kTokenVariable)
                addToken(code, line);
            else if (word == "true")
                addToken(kTokenConstant, line, addLiteral("1"));
            else if (word == "false")
                addToken(kTokenConstant, line, addLiteral("0"));
            else
                addToken(kTokenVariable, line, addLiteral(word));
        } else {
            // Any other character is a token of its own code; the unsigned cast keeps bytes above
            // 127 in the range 128 to 255, never negative.
            addToken(static_cast<unsigned char>(reader.Take()), line);
        }
    }
    // The end token closes every stream, even an empty text, and Prepare relies on it following
    // the last constant or name.
    addToken(kTokenEnd, reader.Line());
    tokens_.assign(scratch.tokens.begin(), scratch.tokens.end());
    literals_.assign(scratch.literals.begin(), scratch.literals.end());
    literalChars_ = scratch.chars;
}
