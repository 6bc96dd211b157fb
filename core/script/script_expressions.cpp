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
// What each operator does with the values it reads is
// script_operators.h, shared with the expression trees.
//
// Without an effect (walk mode, a pending jump, a failed or returned run)
// every operator yields its left operand unchanged and does nothing.
#include "core/script/script.h"

#include "core/script/script_context.h"
#include "core/script/script_steps.h"
#include "core/variables/list.h"

#include <climits>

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
        const int next = operatorLevels_[position_];
        if (next < level || next >= open)
            break;
        // The levels between pass the value up unchanged.
        nesting_ -= kNestingFrom[next + 1] - kNestingFrom[open];
        value = EvalOperator(next, value);
        nesting_ -= kNestingFrom[next] - kNestingFrom[next + 1];
        open = next;
    }
    nesting_ -= kNestingFrom[level] - kNestingFrom[open];
    if (temporaryCount_ != mark)
        Settle(mark, value);
    return value;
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
    if (IsTrue(Read(condition))) {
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

CVariable* CScript::EvalOr(CVariable* left) {
    if (!Match(kTokenOr))
        return left;
    if (!HasEffect()) {
        EvalLevel(kLevelOr);
        return left;
    }
    if (IsTrue(Read(left))) {
        EvalWalkedLevel(kLevelOr);
        return Owned(Truth(true));
    }
    return Owned(Truth(IsTrue(Read(EvalLevel(kLevelOr)))));
}

CVariable* CScript::EvalAnd(CVariable* left) {
    if (!Match(kTokenAnd))
        return left;
    if (!HasEffect()) {
        EvalLevel(kLevelAnd);
        return left;
    }
    if (!IsTrue(Read(left))) {
        EvalWalkedLevel(kLevelAnd);
        return Owned(Truth(false));
    }
    return Owned(Truth(IsTrue(Read(EvalLevel(kLevelAnd)))));
}

CVariable* CScript::EvalEquality(CVariable* left) {
    const int op = Current();
    if (!Match(op))
        return left;
    return ApplyEquality(op, left, EvalLevel(kLevelRelational));
}

CVariable* CScript::EvalRelational(CVariable* left) {
    const int op = Current();
    if (!Match(op))
        return left;
    return ApplyRelational(op, left, EvalLevel(kLevelAdditive));
}

// & joins once; + and - take their right operand from this level again.
CVariable* CScript::EvalAdditive(CVariable* left) {
    const int op = Current();
    if (!Match(op))
        return left;
    return ApplyAdditive(op, left, EvalLevel(op == '&' ? kLevelMultiplicative : kLevelAdditive));
}

CVariable* CScript::EvalMultiplicative(CVariable* left) {
    const int op = Current();
    if (!Match(op))
        return left;
    return ApplyMultiplicative(op, left, EvalOperand());
}

// Every operand is a step, also when it is only walked. The common ones
// skip the unary, postfix and primary steps: a constant, or a name that has
// its variable kept, with nothing joined to it.
CVariable* CScript::EvalOperand() {
    if (error_ || returned_)
        return EvalUnary();
    if (!TakeSteps(script_steps::kOperand))
        return nullptr;
    if (plainOperands_[position_]) {
        const ScriptTokenRecord& token = tokens_[position_];
        if (token.code == kTokenConstant) {
            ++position_;
            return NewConstant(token.literal);
        }
        if (!HasEffect()) {
            ++position_;
            return nullptr;
        }
        if (CVariable* const kept = KeptVariable(slots_[token.literal])) {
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

CVariable* CScript::EvalPostfix() {
    CVariable* const operand = EvalPrimary();
    const int op = Current();
    if ((op != kTokenIncrement && op != kTokenDecrement) || !Match(op))
        return operand;
    return ApplyPostfix(op, operand);
}
