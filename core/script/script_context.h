// What a running script asks of the program around it: the variable a name
// stands for, the built-in call, and the end of a run. The executor composes
// names (a[i].x becomes "a3.x") and hands the whole name to the context,
// which knows the scopes ("this.", "globals.", "engine.", process and
// entity paths, and the locals). The game installs its context once;
// tests and tools pass their own to CScript::Execute.
#pragma once

#include "core/variables/recent_memory.h"
#include "core/variables/variable_table.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CScript;
class CVariable;

class CScriptContext {
public:
    virtual ~CScriptContext();

    // The variable a composed name stands for, created empty in its table
    // when missing. A name that reaches no table is reported with
    // script.RaiseError (for example "invalid globals variable") and gives
    // null. Called only when the statement has an effect.
    virtual CVariable* ResolveVariable(CScript& script, std::string_view name) = 0;

    // True when ResolveVariable gives a script the same variable for the
    // same name for as long as CList's change stamp stands still (every
    // table it reaches is a CList, and so is every table on the way to it).
    // The executor then looks each plain name up once and keeps it.
    virtual bool ResolvesStably() const { return false; }

    // A built-in function call. The arguments are the values the argument
    // expressions yielded: a plain name passes the variable itself, so the
    // built-in may write it. The result is empty on entry. False when no
    // built-in of that name takes these arguments (the invalid-function
    // error follows).
    virtual bool CallBuiltin(CScript& script, std::string_view name, int count, CVariable* const* arguments,
                             CVariable& result) = 0;

    // Called when a run of CScript::Execute ends, also a run nested inside
    // another run's built-in call (outermost false). Locals must read empty
    // afterwards.
    virtual void EndRun(bool outermost) = 0;

    // Called as a run begins and, right before EndRun, as it ends (nested
    // runs too), with the script: the program may watch there what the
    // run changed. Nothing by default.
    virtual void RunBegins(CScript&) {}
    virtual void RunEnds(CScript&) {}

    // True the first time a script of this name reaches the step limit
    // while this context lives, when the log is to say so.
    bool FirstTimeAtStepLimit(std::string_view scriptName);

    // Names come from data: as many are remembered as a level holds
    // entities, so that the scripts of one level's characters never push
    // each other out; past that the name met longest ago is forgotten.
    static constexpr std::size_t kMostRememberedNames = 4096;

private:
    CRecentMemory<std::string, bool> atStepLimit_{kMostRememberedNames};
};

// The script locals: one table of 1024 variables shared by every script.
// After a run every local reads empty. After the outermost run the table is
// emptied; after a run nested in a built-in call the variables are only
// cleared, because the statement that made the call may still hold them.
class CScriptLocals : public CVariableTable {
public:
    static constexpr int kCapacity = 1024;

    CScriptLocals() : CVariableTable(kCapacity) {}
    void EndRun(bool outermost);
    // The local of that name, made when it is not there yet; null when the
    // table has no room for it. A local is made anew in every run that uses
    // it, with the memory it takes: a run pays for each
    // (script_steps::kNewLocal).
    CVariable* Make(std::string_view name);
    // Locals made by every table since the program started.
    static std::uint64_t GetMade() { return made_; }

private:
    static inline std::uint64_t made_ = 0;
};

// The local of that name for a script, made when missing; a local the table
// has no room for stops the run ("variable table full").
CVariable* MakeLocal(CScript& script, CScriptLocals& locals, std::string_view name);

// A context with locals only: every name is a local and no built-in exists.
// It stands in until the game installs its own.
class CScriptLocalContext : public CScriptContext {
public:
    CVariable* ResolveVariable(CScript& script, std::string_view name) override;
    bool ResolvesStably() const override { return true; }
    bool CallBuiltin(CScript& script, std::string_view name, int count, CVariable* const* arguments,
                     CVariable& result) override;
    void EndRun(bool outermost) override { locals.EndRun(outermost); }

    CScriptLocals locals;
};

// The context that CScript::Execute() uses. Installing null restores the
// locals-only stand-in. Returns the previous context.
CScriptContext* SetScriptContext(CScriptContext* context);
CScriptContext& GetScriptContext();
