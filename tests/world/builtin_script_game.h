// The game as scripts see it: a globals table of the caller's and the
// game's own built-ins (world/builtins/), without the rest of the game
// object. Installed for as long as it lives.
#pragma once

#include "core/script/script_scopes.h"
#include "core/variables/variable_table.h"
#include "world/builtins/builtin_table.h"

#include <string_view>

class CBuiltinScriptGame : public CScriptGame {
public:
    explicit CBuiltinScriptGame(CVariableTable& globals)
        : globals_(globals), previous_(SetScriptGame(this)) {}
    ~CBuiltinScriptGame() override { SetScriptGame(previous_); }
    CBuiltinScriptGame(const CBuiltinScriptGame&) = delete;
    CBuiltinScriptGame& operator=(const CBuiltinScriptGame&) = delete;
    CVariableTable& GetGlobals() override { return globals_; }
    bool CallBuiltin(CScript& script, std::string_view name, int count, CVariable* const* arguments,
                     CVariable& result) override {
        return CallBuiltinFunction(name, {count, arguments, result, nullptr, &script});
    }

private:
    CVariableTable& globals_;
    CScriptGame* previous_;
};
