// The executor's expressions. The grammar has one level of precedence per
// operator group, loosest first: assignment, ?:, ||, &&, equality,
// relational, additive, multiplicative, then the unary and postfix
// operators around a primary. Every level reads its operand from the next
// tighter one and then takes at most one operator of its own, so a level
// that does not chain leaves a second operator unconsumed (a * b * c stops
// before the second *); || && + and - take their right operand from their
// own level, so 10 - 3 - 2 is 10 - (3 - 2).
//
// EvalLevel runs that nest as a loop: it reads the unary operand once and
// then gives each level, tightest first, its one chance at the operator
// that follows, skipping straight to the level the operator belongs to.
// The nesting counted against the limit is the same as if every level had
// called the next.
//
// Every value is text; each operator decides per use whether it works on
// numbers (single precision, written back by CVariable::SetFloat) or on
// text. A long text read as a number takes steps for its length
// (core/script/script_steps.h), the same however the expression is read.
//
// Without an effect (walk mode, a pending jump, a failed or returned run)
// every operator yields its left operand unchanged and does nothing.
#include "core/script/script.h"

#include "core/script/script_context.h"
#include "core/script/script_steps.h"
#include "core/variables/list.h"

#include <climits>

namespace {

// A text that is empty or starts with a digit is used as a number by the
// operators that choose; "-3", " 5" and ".5" are texts.
bool LooksNumeric(const CVariable& value) {
    const char first = value.GetString()[0];
    return first == '\0' || (first >= '0' && first <= '9');
}

// Truncated remainder; the smallest integer by -1 is 0 instead of a trap.
int Remainder(int left, int right) {
    if (right == -1)
        return 0;
    return left % right;
}

bool IsTrue(const CVariable* value) { return value && value->IsTrue(); }

} // namespace

// Past the bound the statement fails; the value it is given is a spare one
// that nothing reads.
CVariable* CScript::AddTemporary() {
    if (temporaries_.size() >= kMostTemporaries) {
        Fail(Where() + "too many values in one statement\n");
        static CVariable spare;
        return &spare;
    }
    temporaries_.push_back(std::make_unique<CVariable>());
    ++temporaryCount_;
    return temporaries_.back().get();
}

CVariable* CScript::EvalWalked(CVariable* (CScript::*eval)()) {
    WalkGuard walk(*this);
    return (this->*eval)();
}

CVariable* CScript::EvalWalkedLevel(int level) {
    WalkGuard walk(*this);
    return EvalLevel(level);
}

// The temporaries the operands made are let go once the operators are
// applied, all but the one that holds the value (Settle).
CVariable* CScript::EvalLevels(int level) {
    const std::size_t mark = temporaryCount_;
    const int held = kNestingFrom[level];
    nesting_ += held;
    if (held > 0 && nesting_ > kMaxNesting)
        ReportTooDeep();
    CVariable* value = EvalOperand();
    // Levels from `open` inwards have had their chance.
    int open = kLevelUnary;
    while (!error_ && !returned_) {
        const int next = code_->operatorLevels_[position_];
        if (next < level || next >= open)
            break;
        // The levels between pass the value up unchanged.
        nesting_ -= kNestingFrom[next + 1] - kNestingFrom[open];
        value = EvalOperator(next, value);
        nesting_ -= kNestingFrom[next] - kNestingFrom[next + 1];
        open = next;
    }
    nesting_ -= kNestingFrom[level] - kNestingFrom[open];
    return Settle(mark, value);
}

// Every operator between two operands is a step, also when it is only
// walked; after a stop the operator is not read.
CVariable* CScript::EvalOperator(int level, CVariable* left) {
    if (!error_ && !returned_)
        TakeSteps(script_steps::kOperator);
    switch (level) {
    case kLevelAssignment:
        return EvalAssignment(left);
    case kLevelConditional:
        return EvalConditional(left);
    case kLevelOr:
        return EvalOr(left);
    case kLevelAnd:
        return EvalAnd(left);
    case kLevelEquality:
        return EvalEquality(left);
    case kLevelRelational:
        return EvalRelational(left);
    case kLevelAdditive:
        return EvalAdditive(left);
    default:
        return EvalMultiplicative(left);
    }
}

void CScript::Assign(int op, CVariable& target, const CVariable& value) {
    const bool numbers = op != '=' && op != kTokenJoinAssign &&
                         (op != kTokenAddAssign || (LooksNumeric(target) && LooksNumeric(value)));
    if (numbers && !TakeNumberSteps(target, value))
        return;
    switch (op) {
    case '=':
        target.CopyFrom(value);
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
        target.Append(value);
        break;
    default:
        break;
    }
}

CVariable* CScript::ApplyAssignment(int op, CVariable* target, const CVariable* value) {
    if (HasEffect() && target && value)
        Assign(op, *target, *value);
    return target;
}

CVariable* CScript::EvalAssignment(CVariable* target) {
    const int op = Current();
    if (!Match(op))
        return target;
    return ApplyAssignment(op, target, EvalLevel(kLevelAssignment));
}

CVariable* CScript::EvalConditional(CVariable* condition) {
    if (!Match('?'))
        return condition;
    if (!HasEffect()) {
        EvalLevel(kLevelConditional);
        Match(':', true);
        EvalLevel(kLevelConditional);
        return condition;
    }
    const CVariable* chosen = nullptr;
    if (IsTrue(condition)) {
        chosen = EvalLevel(kLevelConditional);
        Match(':', true);
        EvalWalkedLevel(kLevelConditional);
    } else {
        EvalWalkedLevel(kLevelConditional);
        Match(':', true);
        chosen = EvalLevel(kLevelConditional);
    }
    return ApplyChosen(chosen);
}

CVariable* CScript::ApplyChosen(const CVariable* chosen) {
    return chosen ? NewCopy(*chosen) : NewTemporary();
}

CVariable* CScript::EvalOr(CVariable* left) {
    if (!Match(kTokenOr))
        return left;
    if (!HasEffect()) {
        EvalLevel(kLevelOr);
        return left;
    }
    if (IsTrue(left)) {
        EvalWalkedLevel(kLevelOr);
        return NewTruth(true);
    }
    return NewTruth(IsTrue(EvalLevel(kLevelOr)));
}

CVariable* CScript::EvalAnd(CVariable* left) {
    if (!Match(kTokenAnd))
        return left;
    if (!HasEffect()) {
        EvalLevel(kLevelAnd);
        return left;
    }
    if (!IsTrue(left)) {
        EvalWalkedLevel(kLevelAnd);
        return NewTruth(false);
    }
    return NewTruth(IsTrue(EvalLevel(kLevelAnd)));
}

CVariable* CScript::EvalEquality(CVariable* left) {
    const int op = Current();
    if (!Match(op))
        return left;
    return ApplyEquality(op, left, EvalLevel(kLevelRelational));
}

CVariable* CScript::ApplyEquality(int op, CVariable* left, const CVariable* right) {
    if (!HasEffect() || !left || !right)
        return left;
    bool equal;
    if (LooksNumeric(*left) && LooksNumeric(*right)) {
        if (!TakeNumberSteps(*left, *right))
            return left;
        equal = left->GetFloat() == right->GetFloat();
    } else {
        equal = std::string_view(left->GetString()) == right->GetString();
    }
    return NewTruth(op == kTokenEqual ? equal : !equal);
}

CVariable* CScript::EvalRelational(CVariable* left) {
    const int op = Current();
    if (!Match(op))
        return left;
    return ApplyRelational(op, left, EvalLevel(kLevelAdditive));
}

CVariable* CScript::ApplyRelational(int op, CVariable* left, const CVariable* right) {
    if (!HasEffect() || !left || !right || !TakeNumberSteps(*left, *right))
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

// & joins once; + and - take their right operand from this level again.
CVariable* CScript::EvalAdditive(CVariable* left) {
    const int op = Current();
    if (!Match(op))
        return left;
    return ApplyAdditive(op, left, EvalLevel(op == '&' ? kLevelMultiplicative : kLevelAdditive));
}

CVariable* CScript::ApplyAdditive(int op, CVariable* left, const CVariable* right) {
    if (!HasEffect() || !left || !right)
        return left;
    const bool numbers = op == '-' || (op == '+' && LooksNumeric(*left) && LooksNumeric(*right));
    if (numbers && !TakeNumberSteps(*left, *right))
        return left;
    if (op == '-')
        return NewNumber(left->GetFloat() - right->GetFloat());
    if (numbers)
        return NewNumber(left->GetFloat() + right->GetFloat());
    return NewJoin(*left, *right);
}

CVariable* CScript::EvalMultiplicative(CVariable* left) {
    const int op = Current();
    if (!Match(op))
        return left;
    return ApplyMultiplicative(op, left, EvalOperand());
}

CVariable* CScript::ApplyMultiplicative(int op, CVariable* left, const CVariable* right) {
    if (!HasEffect() || !left || !right || !TakeNumberSteps(*left, *right))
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
    CVariable* const result = Temporary();
    result->SetInt(Remainder(left->GetInt(), divisor));
    return result;
}

// Every operand is a step, also when it is only walked. The common ones
// skip the unary, postfix and primary steps: a constant, or a name that has
// its variable kept, with nothing joined to it.
CVariable* CScript::EvalOperand() {
    if (error_ || returned_)
        return EvalUnary();
    if (!TakeSteps(script_steps::kOperand))
        return nullptr;
    if (code_->plainOperands_[position_]) {
        const ScriptTokenRecord& token = code_->tokens_[position_];
        if (token.code == kTokenConstant) {
            ++position_;
            return NewConstant(token.literal);
        }
        if (!HasEffect()) {
            ++position_;
            return nullptr;
        }
        if (CVariable* const kept = KeptVariable(code_->slots_[token.literal])) {
            ++position_;
            return kept;
        }
    }
    return EvalUnary();
}

CVariable* CScript::EvalUnary() {
    const int op = Current();
    if ((op != kTokenIncrement && op != kTokenDecrement && op != '!' && op != '-' && op != '+') || !Match(op))
        return EvalPostfix();
    return ApplyUnary(op, EvalPostfix());
}

CVariable* CScript::ApplyUnary(int op, CVariable* operand) {
    if (!HasEffect())
        return operand;
    if (op == '!')
        return NewTruth(!IsTrue(operand));
    if (!operand || !TakeNumberSteps(*operand))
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

CVariable* CScript::EvalPostfix() {
    CVariable* const operand = EvalPrimary();
    const int op = Current();
    if ((op != kTokenIncrement && op != kTokenDecrement) || !Match(op))
        return operand;
    return ApplyPostfix(op, operand);
}

CVariable* CScript::ApplyPostfix(int op, CVariable* operand) {
    if (!HasEffect() || !operand || !TakeNumberSteps(*operand))
        return operand;
    const float value = operand->GetFloat();
    CVariable* const before = NewNumber(value);
    operand->SetFloat(op == kTokenIncrement ? value + 1.0f : value - 1.0f);
    return before;
}
