// The executor's primary expressions: parentheses, constants, names and
// built-in calls. A name is composed from its first name token and every
// "[ expression ]" group and name token that directly follows it (a[i].x
// with i holding 3 is "a3.x"); the context finds the variable it stands for.
#include "core/script.h"

#include "core/script_context.h"

#include <vector>

CVariable* CScript::EvalPrimary() {
    if (Match('(')) {
        CVariable* const value = EvalExpression();
        Match(')', true);
        return value;
    }
    const std::string* literal = nullptr;
    if (MatchLiteral(kTokenConstant, literal))
        return NewTemporary(*literal);
    if (error_ || returned_ || Current() != kTokenVariable) {
        ReportMissing("expression");
        return nullptr;
    }
    if (tokens_[position_ + 1].code == '(') {
        MatchLiteral(kTokenVariable, literal);
        Match('(');
        return EvalCall(*literal);
    }
    return EvalName();
}

CVariable* CScript::EvalName() {
    const std::string* literal = nullptr;
    MatchLiteral(kTokenVariable, literal);
    std::string name = *literal;
    for (;;) {
        if (Match('[')) {
            const CVariable* const index = EvalExpression();
            Match(']', true);
            if (index)
                name += index->GetString();
        } else if (MatchLiteral(kTokenVariable, literal)) {
            name += *literal;
        } else {
            break;
        }
    }
    if (!HasEffect())
        return nullptr;
    return context_->ResolveVariable(*this, name);
}

// After "name (": the arguments, then the call when it has an effect.
CVariable* CScript::EvalCall(const std::string& function) {
    std::vector<CVariable*> arguments;
    if (!Match(')')) {
        do
            arguments.push_back(EvalAssignment());
        while (Match(','));
        Match(')', true);
    }
    if (!HasEffect())
        return nullptr;
    CVariable* const result = NewTemporary();
    if (arguments.size() > static_cast<std::size_t>(kMaxArguments) ||
        !context_->CallBuiltin(*this, function, static_cast<int>(arguments.size()), arguments.data(),
                               *result)) {
        RaiseError("invalid function or function parameters", function);
        return nullptr;
    }
    return result;
}
