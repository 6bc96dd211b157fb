// A small script context for the executor's tests: plain names are locals,
// "this.x" is the owner's variable x, and a few built-ins stand in for the
// game's. The locals are copied aside at the end of every outermost run so
// that a test can see the values a script left before they were emptied.
#pragma once

#include "core/script/script.h"
#include "core/script/script_context.h"
#include "core/variables/variable_table.h"

#include <map>
#include <string>
#include <vector>

class CFakeScriptContext : public CScriptContext {
public:
    CVariable* ResolveVariable(CScript& script, std::string_view name) override {
        if (name.starts_with("this.")) {
            if (!script.GetOwner()) {
                script.RaiseError("invalid this variable", name);
                return nullptr;
            }
            return script.GetOwner()->TryGetVariable(name.substr(5));
        }
        // What a script's run makes is outside input, as in the game's
        // own contexts: a name without room stops the run.
        return locals.TryGetVariable(name);
    }
    bool ResolvesStably() const override { return true; }

    // Add(a, b): the sum. Set(v): writes "set" into its argument. Count(...):
    // the number of arguments. Run(text): runs the text as a nested script.
    // Self() and Recurse() run scripts within scripts without end.
    bool CallBuiltin(CScript& script, std::string_view name, int count, CVariable* const* arguments,
                     CVariable& result) override {
        calls.emplace_back(name);
        if (name == "Add" && count == 2) {
            result.SetFloat(arguments[0]->GetFloat() + arguments[1]->GetFloat());
            return true;
        }
        if (name == "Set" && count == 1) {
            arguments[0]->SetString("set");
            return true;
        }
        if (name == "Count") {
            result.SetInt(count);
            return true;
        }
        if (name == "Run" && count == 1) {
            CScript nested("nested", arguments[0]->GetString(), script.GetOwner());
            result.SetBool(nested.Execute(*this));
            return true;
        }
        if (name == "Self") { // runs the calling record again
            result.SetBool(script.Execute(*this));
            return true;
        }
        if (name == "Recurse") { // a new record of the same text, without end
            CScript nested(script.GetName(), "Recurse();", nullptr);
            result.SetBool(nested.Execute(*this));
            return true;
        }
        return false;
    }

    void EndRun(bool outermost) override {
        if (outermost) {
            left.clear();
            for (int i = 0; i < locals.GetVariableCount(); ++i)
                left[locals.GetVariableName(i)] = locals.GetVariableAt(i)->GetString();
        }
        locals.EndRun(outermost);
    }

    // The text a local held at the end of the last run; empty when it did not exist.
    std::string Left(const std::string& name) const {
        const auto found = left.find(name);
        return found == left.end() ? std::string() : found->second;
    }
    bool Exists(const std::string& name) const { return left.count(name) > 0; }

    CScriptLocals locals;
    std::map<std::string, std::string> left;
    std::vector<std::string> calls;
};
