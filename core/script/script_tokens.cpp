// The tokeniser: script text to token codes, source lines and literals.
// Every character sequence gives some token stream; errors surface only
// when the statements run. The tables grow with the script, so scripts of
// any length tokenise completely.
#include "core/script/script.h"

#include "core/services.h"

#include <array>
#include <utility>

namespace {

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
    return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '.';
}

bool IsBlank(char c) { return c == ' ' || c == '\r' || c == '\t' || c == '\n'; }

class CReader {
public:
    explicit CReader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek(std::size_t ahead = 0) const {
        return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
    }
    char Take() {
        const char c = text_[pos_++];
        if (c == '\n')
            ++line_;
        return c;
    }
    int Line() const { return line_; }

    // Blanks and comments, repeatedly.
    void SkipSeparators() {
        for (;;) {
            if (!AtEnd() && IsBlank(Peek())) {
                Take();
            } else if (Peek() == '/' && Peek(1) == '/') {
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
                text.push_back('\\');
                text.push_back(escaped);
            }
        }
        return text;
    }

    // Digits, and only after a fraction an exponent; kept as written.
    std::string ReadNumber() {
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

CScript::CScript(std::string_view name, std::string_view text, CVariableTable* owner)
    : name_(name), owner_(owner) {
    if (IsVerbose())
        LogPrintf("Loading Script: %s \n", name_.c_str());
    Tokenise(text);
    Prepare();
}

CScript::~CScript() = default;

int CScript::OperatorLevel(int code) {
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

void CScript::Prepare() {
    // Every constant and name token has a literal of its own.
    constants_.resize(literals_.size());
    names_.resize(literals_.size());
    operatorLevels_.resize(tokens_.size());
    plainOperands_.resize(tokens_.size());
    treeAt_.assign(tokens_.size(), -1);
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
        const ScriptTokenRecord& token = tokens_[i];
        operatorLevels_[i] = static_cast<std::int8_t>(OperatorLevel(token.code));
        if (token.code != kTokenConstant && token.code != kTokenVariable)
            continue;
        // The end token always follows the last constant or name.
        const int next = tokens_[i + 1].code;
        const bool postfix = next == kTokenIncrement || next == kTokenDecrement;
        if (token.code == kTokenConstant) {
            constants_[token.literal] = CVariable::Prepare(literals_[token.literal]);
            plainOperands_[i] = !postfix;
        } else {
            names_[token.literal].alone = next != '[' && next != kTokenVariable;
            plainOperands_[i] = names_[token.literal].alone && next != '(' && !postfix;
        }
    }
}

void CScript::AddToken(int code, int line, int literal) { tokens_.push_back({code, line, literal}); }

int CScript::AddLiteral(std::string text) {
    literals_.push_back(std::move(text));
    return static_cast<int>(literals_.size()) - 1;
}

void CScript::Tokenise(std::string_view text) {
    // The text is a C string: it ends at the first zero byte.
    text = text.substr(0, text.find('\0'));
    CReader reader(text);
    for (;;) {
        reader.SkipSeparators();
        if (reader.AtEnd())
            break;
        const int line = reader.Line();
        if (const int op = reader.MatchOperator(); op >= 0) {
            AddToken(op, line);
        } else if (reader.Peek() == '\'') {
            reader.Take();
            AddToken(kTokenConstant, line, AddLiteral(reader.ReadText()));
        } else if (IsDigit(reader.Peek())) {
            AddToken(kTokenConstant, line, AddLiteral(reader.ReadNumber()));
        } else if (IsNameChar(reader.Peek())) {
            const std::string_view word = reader.ReadWord();
            int code = kTokenVariable;
            for (const Keyword& keyword : kKeywords)
                if (keyword.word == word)
                    code = keyword.code;
            if (code != kTokenVariable)
                AddToken(code, line);
            else if (word == "true")
                AddToken(kTokenConstant, line, AddLiteral("1"));
            else if (word == "false")
                AddToken(kTokenConstant, line, AddLiteral("0"));
            else
                AddToken(kTokenVariable, line, AddLiteral(std::string(word)));
        } else {
            AddToken(static_cast<unsigned char>(reader.Take()), line);
        }
    }
    AddToken(kTokenEnd, reader.Line());
}
