// The executor's expressions, one function per level of precedence, loosest
// first. Every value is text; each operator decides per use whether it works
// on numbers (single precision, written back by CVariable::SetFloat) or on
// text. Levels that take one operator do not chain (a * b * c leaves the
// second * unconsumed); || && + and - recurse to the right, so 10 - 3 - 2
// is 10 - (3 - 2).
//
// Without an effect (walk mode, a pending jump, a failed or returned run)
// every operator yields its left operand unchanged and does nothing.
#include "core/script.h"

#include "core/script_context.h"

#include <climits>
#include <string>

namespace {

// A text that is empty or starts with a digit is used as a number by the
// operators that choose; "-3", " 5" and ".5" are texts.
bool LooksNumeric(const CVariable& value) {
    // Only the first character is read, so "3abc" counts as a number and " 5" does not. An empty
    // text's first character is its terminator, so it counts too.
    const char first = value.GetString()[0];
    return first == '\0' || (first >= '0' && first <= '9');
}

// Truncated remainder; the smallest integer by -1 is 0 instead of a trap.
int Remainder(int left, int right) {
    // In truncated division every left % -1 is 0, so returning 0 changes no result. Both callers
    // reject a zero divisor before they call this.
    if (right == -1)
        return 0;
    return left % right;
}

// A null operand, such as a failed primary or a name read without effect gives, counts as false.
bool IsTrue(const CVariable* value) { return value && value->IsTrue(); }

} // namespace

// Temporaries are pooled: temporaryCount_ slots are in use, and a new slot is made only when every
// slot is in use. A reused slot is cleared of its old text. Each temporary lives behind a
// unique_ptr, so the pointers handed out stay valid when the vector grows.
CVariable* CScript::NewTemporary() {
    if (temporaryCount_ == temporaries_.size())
        temporaries_.push_back(std::make_unique<CVariable>());
    CVariable* const value = temporaries_[temporaryCount_++].get();
    value->Clear();
    return value;
}

CVariable* CScript::NewTemporary(std::string_view text) {
    CVariable* const value = NewTemporary();
    value->SetString(text);
    return value;
}

CVariable* CScript::NewNumber(float value) {
    CVariable* const temporary = NewTemporary();
    temporary->SetFloat(value);
    return temporary;
}

// Parses one level under WalkGuard, consuming its tokens without effect. The conditional, || and
// && use it to skip the operand they do not take.
CVariable* CScript::EvalWalked(CVariable* (CScript::*level)()) {
    WalkGuard walk(*this);
    return (this->*level)();
}

// Only one comma is taken: both sides are evaluated and the second's value is returned. In a, b, c
// the second comma is left for the caller.
CVariable* CScript::EvalExpression() {
    CVariable* const first = EvalAssignment();
    if (!Match(','))
        return first;
    return EvalAssignment();
}

// Applies a compound operator to the target's text. For +=, "2" += "3" gives "5", but "a" += "3"
// gives "a3", as the join does. %= works on GetInt values. A zero divisor is reported and the
// target keeps its text. An unknown op changes nothing.
void CScript::Assign(int op, CVariable& target, const CVariable& value) {
    switch (op) {
    case '=':
        target.SetString(value.GetString());
        break;
    case kTokenMulAssign:
        target.SetFloat(target.GetFloat() * value.GetFloat());
        break;
    case kTokenSubAssign:
        target.SetFloat(target.GetFloat() - value.GetFloat());
        break;
    case kTokenDivAssign:
        if (value.GetFloat() == 0.0f)
            ReportDivisionByZero();
        else
            target.SetFloat(target.GetFloat() / value.GetFloat());
        break;
    case kTokenModAssign:
        if (value.GetInt() == 0)
            ReportDivisionByZero();
        else
            target.SetInt(Remainder(target.GetInt(), value.GetInt()));
        break;
    case kTokenAddAssign:
        if (LooksNumeric(target) && LooksNumeric(value)) {
            target.SetFloat(target.GetFloat() + value.GetFloat());
            break;
        }
        [[fallthrough]];
    case kTokenJoinAssign:
        target.SetString(std::string(target.GetString()) + value.GetString());
        break;
    default:
        break;
    }
}

// Assignments recurse to the right: in a = b = 3, b = 3 is done first and returns b, whose text a
// then takes. The value is parsed even without effect, so that its tokens are consumed.
CVariable* CScript::EvalAssignment() {
    NestingGuard nesting(*this);
    CVariable* const target = EvalConditional();
    static constexpr int kAssignments[] = {'=',
                                           kTokenMulAssign,
                                           kTokenDivAssign,
                                           kTokenModAssign,
                                           kTokenJoinAssign,
                                           kTokenAddAssign,
                                           kTokenSubAssign};
    int op = 0;
    for (const int candidate : kAssignments)
        if (Match(candidate)) {
            op = candidate;
            break;
        }
    if (op == 0)
        return target;
    const CVariable* const value = EvalAssignment();
    if (HasEffect() && target && value)
        Assign(op, *target, *value);
    return target;
}

// Without effect both branches are parsed and the condition is returned. With effect the untaken
// branch is walked, and the chosen value is copied into a fresh temporary (empty when null), so
// the result is never the named variable itself.
CVariable* CScript::EvalConditional() {
    NestingGuard nesting(*this);
    CVariable* const condition = EvalOr();
    if (!Match('?'))
        return condition;
    if (!HasEffect()) {
        EvalConditional();
        Match(':', true);
        EvalConditional();
        return condition;
    }
    const CVariable* chosen = nullptr;
    if (IsTrue(condition)) {
        chosen = EvalConditional();
        Match(':', true);
        EvalWalked(&CScript::EvalConditional);
    } else {
        EvalWalked(&CScript::EvalConditional);
        Match(':', true);
        chosen = EvalConditional();
    }
    return NewTemporary(chosen ? chosen->GetString() : "");
}

// A true left walks the whole rest of the chain: in a || b || c with a true, b || c is parsed
// without effect. The result comes from NewTruth, never either operand.
CVariable* CScript::EvalOr() {
    NestingGuard nesting(*this);
    CVariable* const left = EvalAnd();
    if (!Match(kTokenOr))
        return left;
    if (!HasEffect()) {
        EvalOr();
        return left;
    }
    if (IsTrue(left)) {
        EvalWalked(&CScript::EvalOr);
        return NewTruth(true);
    }
    return NewTruth(IsTrue(EvalOr()));
}

// This mirrors EvalOr: a false left walks the rest and yields false; otherwise the truth of the
// right-hand chain decides.
CVariable* CScript::EvalAnd() {
    NestingGuard nesting(*this);
    CVariable* const left = EvalEquality();
    if (!Match(kTokenAnd))
        return left;
    if (!HasEffect()) {
        EvalAnd();
        return left;
    }
    if (!IsTrue(left)) {
        EvalWalked(&CScript::EvalAnd);
        return NewTruth(false);
    }
    return NewTruth(IsTrue(EvalAnd()));
}

// Takes one comparison only. Two numeric-looking operands compare through GetFloat. Any other
// pair, such as "3" and "x", compares as text, character by character.
CVariable* CScript::EvalEquality() {
    CVariable* const left = EvalRelational();
    int op = 0;
    if (Match(kTokenEqual))
        op = kTokenEqual;
    else if (Match(kTokenNotEqual))
        op = kTokenNotEqual;
    else
        return left;
    const CVariable* const right = EvalRelational();
    if (!HasEffect() || !left || !right)
        return left;
    bool equal;
    if (LooksNumeric(*left) && LooksNumeric(*right))
        equal = left->GetFloat() == right->GetFloat();
    else
        equal = std::string_view(left->GetString()) == right->GetString();
    return NewTruth(op == kTokenEqual ? equal : !equal);
}

// Always numeric, whatever the texts, and not chained: a < b < c leaves the second < unconsumed.
CVariable* CScript::EvalRelational() {
    CVariable* const left = EvalAdditive();
    static constexpr int kRelations[] = {'<', '>', kTokenLessEqual, kTokenGreaterEqual};
    int op = 0;
    for (const int candidate : kRelations)
        if (Match(candidate)) {
            op = candidate;
            break;
        }
    if (op == 0)
        return left;
    const CVariable* const right = EvalAdditive();
    if (!HasEffect() || !left || !right)
        return left;
    const float l = left->GetFloat();
    const float r = right->GetFloat();
    switch (op) {
    case '<':
        return NewTruth(l < r);
    case '>':
        return NewTruth(l > r);
    case kTokenLessEqual:
        return NewTruth(l <= r);
    default:
        return NewTruth(l >= r);
    }
}

// '&' joins the two texts and returns at once, so in a & b + c the + is left to the caller. '+'
// and '-' recurse right: "a" + 1 + 2 first adds 1 + 2 to "3", then joins that to "a3". '-' is
// always numeric.
CVariable* CScript::EvalAdditive() {
    NestingGuard nesting(*this);
    CVariable* const left = EvalMultiplicative();
    if (Match('&')) {
        const CVariable* const right = EvalMultiplicative();
        if (!HasEffect() || !left || !right)
            return left;
        return NewTemporary(std::string(left->GetString()) + right->GetString());
    }
    int op = 0;
    if (Match('+'))
        op = '+';
    else if (Match('-'))
        op = '-';
    else
        return left;
    const CVariable* const right = EvalAdditive();
    if (!HasEffect() || !left || !right)
        return left;
    if (op == '-')
        return NewNumber(left->GetFloat() - right->GetFloat());
    if (LooksNumeric(*left) && LooksNumeric(*right))
        return NewNumber(left->GetFloat() + right->GetFloat());
    return NewTemporary(std::string(left->GetString()) + right->GetString());
}

// '%' works on GetInt values through Remainder and truncates: -7 % 3 gives -1, and any value % -1
// gives 0. A zero divisor is reported and the left operand is returned unchanged.
CVariable* CScript::EvalMultiplicative() {
    CVariable* const left = EvalUnary();
    int op = 0;
    if (Match('*'))
        op = '*';
    else if (Match('/'))
        op = '/';
    else if (Match('%'))
        op = '%';
    else
        return left;
    const CVariable* const right = EvalUnary();
    if (!HasEffect() || !left || !right)
        return left;
    if (op == '*')
        return NewNumber(left->GetFloat() * right->GetFloat());
    if (op == '/') {
        const float divisor = right->GetFloat();
        if (divisor == 0.0f) {
            ReportDivisionByZero();
            return left;
        }
        return NewNumber(left->GetFloat() / divisor);
    }
    const int divisor = right->GetInt();
    if (divisor == 0) {
        ReportDivisionByZero();
        return left;
    }
    CVariable* const result = NewTemporary();
    result->SetInt(Remainder(left->GetInt(), divisor));
    return result;
}

// ++ and -- write the operand itself and return it, while - and + return a new number. '!' is
// applied even to a null operand, which counts as false, so it yields true.
CVariable* CScript::EvalUnary() {
    static constexpr int kPrefixes[] = {kTokenIncrement, kTokenDecrement, '!', '-', '+'};
    int op = 0;
    for (const int candidate : kPrefixes)
        if (Match(candidate)) {
            op = candidate;
            break;
        }
    if (op == 0)
        return EvalPostfix();
    CVariable* const operand = EvalPostfix();
    if (!HasEffect())
        return operand;
    if (op == '!')
        return NewTruth(!IsTrue(operand));
    if (!operand)
        return operand;
    const float value = operand->GetFloat();
    switch (op) {
    case kTokenIncrement:
        operand->SetFloat(value + 1.0f);
        return operand;
    case kTokenDecrement:
        operand->SetFloat(value - 1.0f);
        return operand;
    case '-':
        return NewNumber(-value);
    default:
        return NewNumber(value);
    }
}

// Returns the old value as a new temporary: with x holding "4", x++ yields "4" and leaves x at
// "5".
CVariable* CScript::EvalPostfix() {
    CVariable* const operand = EvalPrimary();
    int op = 0;
    if (Match(kTokenIncrement))
        op = kTokenIncrement;
    else if (Match(kTokenDecrement))
        op = kTokenDecrement;
    else
        return operand;
    if (!HasEffect() || !operand)
        return operand;
    const float value = operand->GetFloat();
    CVariable* const before = NewNumber(value);
    operand->SetFloat(op == kTokenIncrement ? value + 1.0f : value - 1.0f);
    return before;
}
