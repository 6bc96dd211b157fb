// What the operators do with the values they read, for the token walk and
// the expression trees alike. Every value is text; each operator decides
// per use whether it works on numbers (single precision, written back as
// CVariable::SetFloat writes them) or on text. A long text read as a number
// takes steps for its length (core/script/script_steps.h).
//
// A whole number an operator makes is handed on as a number, not as text:
// its text is "%d" of it, which reads back as the same number, looks like a
// number exactly when it is not negative, and is written only where a text
// is wanted (a join, a text comparison, a variable assigned). The result is
// the same as writing the text at once.
//
// Inline: the token walk (script_operators.cpp) and the expression trees
// (script_expression_trees.cpp) include them, the trees in their inner loop,
// where the commonest (sums and comparisons of numbers) are always inlined.
#pragma once

#include "core/script/script.h"
#include "core/script/script_steps.h"
#include "core/variables/numbers.h"

// Truncated remainder; the smallest integer by -1 is 0 instead of a trap.
inline int ScriptRemainder(int left, int right) {
    if (right == -1)
        return 0;
    return left % right;
}

[[gnu::always_inline]] inline CScript::SResult CScript::NumberResult(float value) {
    int whole = 0;
    if (IsWholeInt(value, whole))
        return Whole(whole);
    return {NewNumber(value), SValue::kNothing};
}

inline void CScript::Assign(int op, CVariable& target, SValue value) {
    const bool numbers = op != '=' && op != kTokenJoinAssign &&
                         (op != kTokenAddAssign || (LooksNumeric(Read(&target)) && LooksNumeric(value)));
    if (numbers && (!TakeNumberSteps(target) || !TakeNumberSteps(value)))
        return;
    switch (op) {
    case '=':
        if (value.variable)
            target.CopyFrom(*value.variable);
        else
            target.SetInt(static_cast<int>(value.whole));
        break;
    case kTokenMulAssign:
        target.SetFloat(target.GetFloat() * Number(value));
        break;
    case kTokenSubAssign:
        target.SetFloat(target.GetFloat() - Number(value));
        break;
    case kTokenDivAssign:
        if (Number(value) == 0.0f)
            ReportDivisionByZero();
        else
            target.SetFloat(target.GetFloat() / Number(value));
        break;
    case kTokenModAssign:
        if (Integer(value) == 0)
            ReportDivisionByZero();
        else
            target.SetInt(ScriptRemainder(target.GetInt(), Integer(value)));
        break;
    case kTokenAddAssign:
        if (numbers) {
            target.SetFloat(target.GetFloat() + Number(value));
            break;
        }
        [[fallthrough]];
    case kTokenJoinAssign:
        target.Append(Text(value));
        break;
    default:
        break;
    }
}

// Both texts numeric-looking: compared as numbers; otherwise as texts, byte
// by byte.
inline CScript::SResult CScript::Equality(int op, SValue left, SValue right) {
    bool equal;
    if (LooksNumeric(left) && LooksNumeric(right)) {
        if (!TakeNumberSteps(left) || !TakeNumberSteps(right))
            return {};
        equal = Number(left) == Number(right);
    } else if (left.variable && right.variable) {
        equal = left.variable->GetStringView() == right.variable->GetStringView();
    } else {
        equal = Text(left).GetStringView() == Text(right).GetStringView();
    }
    return Truth(op == kTokenEqual ? equal : !equal);
}

// Always as numbers.
[[gnu::always_inline]] inline CScript::SResult CScript::Relational(int op, SValue left, SValue right) {
    if (!TakeNumberSteps(left) || !TakeNumberSteps(right))
        return {};
    const float l = Number(left);
    const float r = Number(right);
    switch (op) {
    case '<':
        return Truth(l < r);
    case '>':
        return Truth(l > r);
    case kTokenLessEqual:
        return Truth(l <= r);
    default:
        return Truth(l >= r);
    }
}

// - subtracts; + adds two numeric-looking texts and joins any others; &
// joins.
[[gnu::always_inline]] inline CScript::SResult CScript::Additive(int op, SValue left, SValue right) {
    const bool numbers = op == '-' || (op == '+' && LooksNumeric(left) && LooksNumeric(right));
    if (numbers && (!TakeNumberSteps(left) || !TakeNumberSteps(right)))
        return {};
    if (op == '-')
        return NumberResult(Number(left) - Number(right));
    if (numbers)
        return NumberResult(Number(left) + Number(right));
    CVariable* const joined =
        left.variable ? NewCopy(*left.variable) : NewWhole(static_cast<int>(left.whole));
    joined->Append(Text(right));
    return {joined, SValue::kNothing};
}

inline CScript::SResult CScript::Multiplicative(int op, SValue left, SValue right) {
    if (!TakeNumberSteps(left) || !TakeNumberSteps(right))
        return {};
    if (op == '*')
        return NumberResult(Number(left) * Number(right));
    if (op == '/') {
        const float divisor = Number(right);
        if (divisor == 0.0f) {
            ReportDivisionByZero();
            return {};
        }
        return NumberResult(Number(left) / divisor);
    }
    const int divisor = Integer(right);
    if (divisor == 0) {
        ReportDivisionByZero();
        return {};
    }
    return Whole(ScriptRemainder(Integer(left), divisor));
}

inline CScript::SResult CScript::Unary(int op, SValue operand) {
    if (op == '!')
        return Truth(!IsTrue(operand));
    if (!operand || !TakeNumberSteps(operand))
        return {};
    return NumberResult(op == '-' ? -Number(operand) : Number(operand));
}

inline void CScript::Increment(int op, CVariable& operand) {
    if (!TakeNumberSteps(operand))
        return;
    const float value = operand.GetFloat();
    operand.SetFloat(op == kTokenIncrement ? value + 1.0f : value - 1.0f);
}

inline CScript::SResult CScript::Postfix(int op, CVariable& operand) {
    if (!TakeNumberSteps(operand))
        return {};
    const float value = operand.GetFloat();
    const SResult before = NumberResult(value);
    operand.SetFloat(op == kTokenIncrement ? value + 1.0f : value - 1.0f);
    return before;
}

// The branch a ?: chose, copied (a variable it names may change later in
// the expression); nothing gives the empty text.
inline CScript::SResult CScript::Chosen(SValue chosen) {
    if (chosen.IsWhole())
        return {nullptr, chosen.whole};
    return {chosen.variable ? NewCopy(*chosen.variable) : NewTemporary(), SValue::kNothing};
}
