// The token walk's side of the operators (script_operators.h): without an
// effect, or with an operand missing, each yields its left operand
// unchanged; a result is a temporary.
#include "core/script/script_operators.h"

// The target itself is handed back, so in a = b = 1 the value 1 goes to b first and then b's value
// goes to a.
CVariable* CScript::ApplyAssignment(int op, CVariable* target, const CVariable* value) {
    if (HasEffect() && target && value)
        Assign(op, *target, Read(value));
    return target;
}

CVariable* CScript::ApplyChosen(const CVariable* chosen) { return Owned(Chosen(Read(chosen))); }

CVariable* CScript::ApplyEquality(int op, CVariable* left, const CVariable* right) {
    if (!HasEffect() || !left || !right)
        return left;
    const SResult result = Equality(op, Read(left), Read(right));
    // When the operator raised an error, the left operand is yielded instead of a result.
    return error_ ? left : Owned(result);
}

CVariable* CScript::ApplyRelational(int op, CVariable* left, const CVariable* right) {
    if (!HasEffect() || !left || !right)
        return left;
    const SResult result = Relational(op, Read(left), Read(right));
    return error_ ? left : Owned(result);
}

CVariable* CScript::ApplyAdditive(int op, CVariable* left, const CVariable* right) {
    if (!HasEffect() || !left || !right)
        return left;
    const SResult result = Additive(op, Read(left), Read(right));
    return error_ ? left : Owned(result);
}

CVariable* CScript::ApplyMultiplicative(int op, CVariable* left, const CVariable* right) {
    if (!HasEffect() || !left || !right)
        return left;
    const SResult result = Multiplicative(op, Read(left), Read(right));
    return error_ ? left : Owned(result);
}

CVariable* CScript::ApplyUnary(int op, CVariable* operand) {
    if (!HasEffect())
        return operand;
    // ++ and -- change the operand in place and yield that same variable, not a copy; a missing
    // operand is left untouched.
    if (op == kTokenIncrement || op == kTokenDecrement) {
        if (operand)
            Increment(op, *operand);
        return operand;
    }
    const SResult result = Unary(op, Read(operand));
    // '!' always yields its truth result, even for a missing operand. For - and +, an empty result
    // (missing operand or refused steps) yields the operand unchanged.
    return error_ || (!result && op != '!') ? operand : Owned(result);
}

CVariable* CScript::ApplyPostfix(int op, CVariable* operand) {
    if (!HasEffect() || !operand)
        return operand;
    // The value from before the change is yielded, so x++ with x at 4 gives 4 and leaves x at 5.
    const SResult result = Postfix(op, *operand);
    return error_ ? operand : Owned(result);
}
