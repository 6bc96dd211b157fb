// The executor's primary expressions: parentheses, constants, names and
// built-in calls. A name is composed from its first name token and every
// "[ expression ]" group and name token that directly follows it (a[i].x
// with i holding 3 is "a3.x"); the context finds the variable it stands for.
//
// A name that stands alone keeps the variable it found, when the context
// allows it, until some table lets a variable go (CList's change stamp) or
// the run ends: a loop looks each of its names up once.
#include "core/script/script.h"

#include "core/script/script_context.h"
#include "core/script/script_steps.h"
#include "core/variables/list.h"

CVariable* CScript::EvalPrimary() {
    if (error_ || returned_) {
        ReportMissing("expression");
        return nullptr;
    }
    const ScriptTokenRecord& token = tokens_[position_];
    switch (token.code) {
    case '(': {
        ++position_;
        CVariable* const value = EvalExpression();
        Match(')', true);
        return value;
    }
    case kTokenConstant: {
        ++position_;
        return NewConstant(token.literal);
    }
    case kTokenVariable:
        if (tokens_[position_ + 1].code == '(') {
            position_ += 2;
            return EvalCall(code_->GetLiteral(token.literal));
        }
        return EvalName();
    default:
        ReportMissing("expression");
        return nullptr;
    }
}

CVariable* CScript::EvalName() {
    const ScriptTokenRecord& first = tokens_[position_++];
    if (slots_[first.literal] >= 0)
        return ResolvePlainName(first.literal);
    return EvalComposedName(std::string(code_->GetLiteral(first.literal)));
}

CVariable* CScript::ResolvePlainName(int literal) {
    if (!HasEffect())
        return nullptr;
    const std::string_view name = code_->GetLiteral(literal);
    if (!keepNames_)
        return ResolveName(name);
    const int slot = slots_[literal];
    if (CVariable* const kept = KeptVariable(slot))
        return kept;
    // A change while resolving (a table refusing a name) leaves the kept
    // variable stale at once.
    const std::uint64_t stamp = CList::GetChangeStamp();
    CVariable* const variable = ResolveName(name);
    kept_[slot] = {variable, stamp, run_};
    return variable;
}

CVariable* CScript::ResolveName(std::string_view name) {
    const std::uint64_t made = CScriptLocals::GetMade();
    const std::uint64_t refusals = CList::GetRefusals();
    CVariable* const variable = context_->ResolveVariable(*this, name);
    // A name its table had no room for stops the run there, whether the
    // context said so or not: what scripts make never ends the game.
    if (CList::GetRefusals() != refusals && !error_) {
        RaiseError("variable table full", name);
        return nullptr;
    }
    if (CScriptLocals::GetMade() != made && !TakeSteps(script_steps::kNewLocal))
        return nullptr;
    return variable;
}

// After the first name token: every "[ expression ]" group and name token
// that follows is added to the name.
CVariable* CScript::EvalComposedName(std::string name) {
    std::string_view literal;
    for (;;) {
        if (Match('[')) {
            const CVariable* const index = EvalExpression();
            Match(']', true);
            if (index)
                name += index->GetString();
        } else if (MatchLiteral(kTokenVariable, literal)) {
            name += literal;
        } else {
            break;
        }
    }
    // The name is made also where it is only walked.
    if (!error_ && !returned_ &&
        !TakeSteps(script_steps::ComposedNameSteps(static_cast<std::int64_t>(name.size()))))
        return nullptr;
    if (!HasEffect())
        return nullptr;
    return ResolveName(name);
}

// After "name (": the arguments, then the call when it has an effect.
CVariable* CScript::EvalCall(std::string_view function) {
    CVariable* arguments[kMaxArguments];
    int count = 0;
    if (!Match(')')) {
        do {
            CVariable* const argument = EvalLevel(kLevelAssignment);
            // Arguments past the last one a call may take are evaluated all
            // the same; the call then fails.
            if (count < kMaxArguments)
                arguments[count] = argument;
            ++count;
        } while (Match(','));
        Match(')', true);
    }
    if (!HasEffect())
        return nullptr;
    // A built-in may do much work: its call is a step of its own.
    CountStep(script_steps::kCall);
    if (error_)
        return nullptr;
    CVariable* const result = NewTemporary();
    return CallBuiltin(function, count, arguments, *result) ? result : nullptr;
}

bool CScript::CallBuiltin(std::string_view function, int count, CVariable* const* arguments,
                          CVariable& result) {
    const std::uint64_t refusals = CList::GetRefusals();
    const bool called =
        count <= kMaxArguments && context_->CallBuiltin(*this, function, count, arguments, result);
    // The built-in may have run scripts of its own, which move the kept names.
    FindKeptNames();
    if (!called) {
        RaiseError("invalid function or function parameters", function);
        return false;
    }
    // What the built-in made for the run (a name, an entity) and found no
    // room for stops the run, as a name of its own would.
    if (CList::GetRefusals() != refusals && !error_) {
        RaiseError("variable table full", function);
        return false;
    }
    return !error_;
}
