// The game as scripts see it with nothing but a globals table and no
// built-ins of its own, installed as the script game while it lives.
#pragma once

#include "core/script/script_scopes.h"
#include "core/variables/variable_table.h"

#include <string_view>

class CGlobalsOnlyGame : public CScriptGame {
public:
    explicit CGlobalsOnlyGame(int capacity = 256) : globals_(capacity), previous_(SetScriptGame(this)) {}
    ~CGlobalsOnlyGame() override { SetScriptGame(previous_); }
    CGlobalsOnlyGame(const CGlobalsOnlyGame&) = delete;
    CGlobalsOnlyGame& operator=(const CGlobalsOnlyGame&) = delete;
    CVariableTable& GetGlobals() override { return globals_; }
    bool CallBuiltin(CScript&, std::string_view, int, CVariable* const*, CVariable&) override {
        return false;
    }

private:
    CVariableTable globals_;
    CScriptGame* previous_;
};
