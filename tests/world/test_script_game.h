// The game as scripts see it, with a few built-ins of its own for the
// tests: RemoveEntity(key) on the level and TakeItem(key, count) into the
// player's inventory. Installed for as long as it lives.
#pragma once

#include "core/script/script_scopes.h"
#include "core/variables/variable.h"
#include "world/level/level.h"

#include <string_view>

class CTestScriptGame : public CScriptGame {
public:
    CTestScriptGame(CVariableTable& globals, CLevel& level) : globals_(globals), level_(level) {
        previous_ = SetScriptGame(this);
    }
    ~CTestScriptGame() override { SetScriptGame(previous_); }
    CTestScriptGame(const CTestScriptGame&) = delete;
    CTestScriptGame& operator=(const CTestScriptGame&) = delete;
    CVariableTable& GetGlobals() override { return globals_; }
    bool CallBuiltin(CScript&, std::string_view name, int count, CVariable* const* arguments,
                     CVariable& result) override {
        if (name == "RemoveEntity" && count == 1) {
            level_.RemoveEntity(arguments[0]->GetString());
            return true;
        }
        if (name == "TakeItem" && count == 2) {
            result.SetInt(level_.AddToInventory(arguments[0]->GetString(), arguments[1]->GetInt()));
            return true;
        }
        return false;
    }

private:
    CVariableTable& globals_;
    CLevel& level_;
    CScriptGame* previous_ = nullptr;
};
