// The items fixture's level with the game's real built-ins behind the
// script text it runs, and one form for the cases of a table of small
// scripts: the state before (the items fixture's line and globals), the
// script, whether it ran to its end, and the state, globals, level and
// entity variables and log lines it must leave.
#pragma once

#include "tests/world/item_fixture.h"

#include "core/script/script_scopes.h"
#include "core/variables/variable.h"
#include "world/builtins/builtin_table.h"
#include "world/level/level_globals.h"

#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Notes a call of a stand-in service in the level globals' "calls", each
// followed by a comma, for the script to read or the test to compare.
inline void RecordCall(const std::string& call) {
    CVariable* const calls = LevelGlobals().GetVariable("calls");
    calls->SetString(std::string(calls->GetString()) + call + ",");
}

class CBuiltinScriptGame : public CScriptGame {
public:
    explicit CBuiltinScriptGame(CVariableTable& globals) : globals_(globals) {
        previous_ = SetScriptGame(this);
    }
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
    CScriptGame* previous_ = nullptr;
};

// One script of a table. Variables are written "name=value" separated by
// ";" (blanks around a name or value are dropped); "level.name" is a level variable and "<key>.name" one of
// that entity's ("player.x"). A value "-" means the variable is empty.
struct SBuiltinCase {
    const char* name;
    const char* before;    // the items fixture's line
    const char* variables; // set before the script
    const char* script;
    bool ran;
    const char* after;    // the items fixture's line after, or "*" for not checked
    const char* expected; // variables after
    const char* log = ""; // a line the log must hold
};

class BuiltinTest : public ItemsTest {
protected:
    BuiltinTest() {
        SetGlobals({{"item_name_gem", "Gem"},
                    {"item_name_ring", "Ring"},
                    {"msg_itemlost", "Lost"},
                    {"msg_itemgained", "Gained"},
                    {"msg_itemdropped", "Dropped"},
                    {"msg_moneylost", "Paid"},
                    {"msg_moneygained", "Got"}});
    }

    CVariable* Find(const std::string& qualified) {
        const std::size_t dot = qualified.find('.');
        if (dot == std::string::npos)
            return Globals().GetVariable(qualified);
        const std::string owner = qualified.substr(0, dot);
        const std::string name = qualified.substr(dot + 1);
        if (owner == "level")
            return level->GetVariable(name);
        CEntity* const entity = level->FindEntity(owner);
        return entity ? entity->GetVariable(name) : nullptr;
    }

    // "a=1; b=x y" as pairs.
    static std::vector<std::pair<std::string, std::string>> Pairs(const std::string& line) {
        std::vector<std::pair<std::string, std::string>> pairs;
        const auto trim = [](std::string text) {
            text.erase(0, text.find_first_not_of(' '));
            text.erase(text.find_last_not_of(' ') + 1);
            return text;
        };
        std::istringstream items(line);
        std::string item;
        while (std::getline(items, item, ';')) {
            const std::size_t equals = item.find('=');
            if (equals == std::string::npos)
                continue;
            const std::string value = trim(item.substr(equals + 1));
            pairs.emplace_back(trim(item.substr(0, equals)), value == "-" ? "" : value);
        }
        return pairs;
    }

    void SetVariables(const std::string& line) {
        for (const auto& [name, value] : Pairs(line)) {
            CVariable* const variable = Find(name);
            ASSERT_NE(variable, nullptr) << name;
            variable->SetString(value);
        }
    }

    void ExpectVariables(const std::string& line, const std::string& context) {
        for (const auto& [name, value] : Pairs(line)) {
            CVariable* const variable = Find(name);
            ASSERT_NE(variable, nullptr) << context << ": " << name;
            EXPECT_EQ(variable->GetString(), value) << context << ": " << name;
        }
    }

    // Runs each case on the fixture's level, putting back what the case
    // may have left: the items, the floating messages and the log.
    void RunCases(const std::vector<SBuiltinCase>& cases) {
        for (const SBuiltinCase& c : cases) {
            ClearItems();
            for (int i = 0; i < 8; ++i)
                level->GetVariable("message_delay" + std::to_string(i))->SetInt(0);
            host->log.clear();
            Setup(c.before);
            SetVariables(c.variables);
            const bool ran = level->RunScriptText("test", c.script);
            EXPECT_EQ(ran, c.ran) << c.name << "\n" << host->log;
            if (std::string(c.after) != "*") {
                EXPECT_EQ(Describe(), c.after) << c.name;
            }
            ExpectVariables(c.expected, c.name);
            EXPECT_NE(host->log.find(c.log), std::string::npos) << c.name << "\n" << host->log;
        }
    }

    void ClearItems() {
        for (int j = 0; j < CLevel::kInventorySlots; ++j)
            Globals().GetVariable("inventory_count" + std::to_string(j))->SetInt(0);
        for (int j = 0; j < CLevel::kContainerSlots; ++j)
            chest->GetVariable("container_count" + std::to_string(j))->SetInt(0);
        SetGlobals({{"cursor_count", "0"}, {"inventory_seed", "0"}});
        std::vector<std::string> keys;
        for (int i = 0; i < level->GetEntityCount(); ++i)
            if (std::string_view(level->GetEntityKeyAt(i)).starts_with("item"))
                keys.emplace_back(level->GetEntityKeyAt(i));
        for (const std::string& key : keys)
            level->RemoveEntity(key);
    }

private:
    CBuiltinScriptGame scriptGame_{Globals()};
};
