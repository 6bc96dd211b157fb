// The game a benchmark's scripts see: a table of globals and no built-in
// functions.
#pragma once

#include "core/script_scopes.h"
#include "core/variable.h"

#include <string_view>

class CBenchGame : public CScriptGame {
public:
    CVariableTable& GetGlobals() override { return globals_; }
    bool CallBuiltin(CScript&, std::string_view, int, CVariable* const*, CVariable&) override {
        return false;
    }

private:
    CVariableTable globals_{8192};
};
