// The scopes a script name reaches and the one built-in call:
//   this.V          the owner's variable V
//   this.E.V        variable V of entity E of the owning process
//   globals.V       the game's globals table
//   engine.V        the engine's variables
//   engine.P.V      variable V of process P
//   engine.P.E.V    variable V of entity E of process P
//   anything else   the script local of that exact name
// The game and the engine live above the core; they reach the scopes
// through the two small interfaces below, which they implement and install.
#pragma once

#include "core/script/script_context.h"

#include <memory>
#include <string_view>

class CProcess;
class CScript;
class CVariable;
class CVariableTable;

// The game object as scripts see it: its globals table and its built-ins.
class CScriptGame {
public:
    virtual ~CScriptGame() = default;
    virtual CVariableTable& GetGlobals() = 0;
    // True when a built-in of that name took the arguments.
    virtual bool CallBuiltin(CScript& script, std::string_view name, int count, CVariable* const* arguments,
                             CVariable& result) = 0;
    // A script's run begins and ends (nested runs too): the game watches
    // what the run changed of its globals.
    virtual void RunBegins(CScript&) {}
    virtual void RunEnds(CScript&) {}
};

// The engine object as scripts see it: its variables and its process table.
class CScriptEngine {
public:
    virtual ~CScriptEngine() = default;
    virtual CVariableTable& GetEngineVariables() = 0;
    // Null when no process has that name.
    virtual CProcess* FindProcess(std::string_view name) = 0;
};

// Install null to remove. Each returns the previous one.
CScriptGame* SetScriptGame(CScriptGame* game);
CScriptEngine* SetScriptEngine(CScriptEngine* engine);
CScriptGame* GetScriptGame();
CScriptEngine* GetScriptEngine();

// The script context of the running program. Without a game, "globals."
// names live in a spare table of the globals' size that this context keeps
// (so the console and start-up scripts work before a game exists; nothing
// in it is saved) and every built-in call is unknown. Without an engine,
// every "engine." name is the invalid-engine-variable error.
class CScriptScopes : public CScriptContext {
public:
    static constexpr int kSpareGlobalsCapacity = 8192;

    CScriptScopes();
    ~CScriptScopes() override;

    CVariable* ResolveVariable(CScript& script, std::string_view name) override;
    bool ResolvesStably() const override { return true; }
    bool CallBuiltin(CScript& script, std::string_view name, int count, CVariable* const* arguments,
                     CVariable& result) override;
    void EndRun(bool outermost) override { locals_.EndRun(outermost); }
    void RunBegins(CScript& script) override;
    void RunEnds(CScript& script) override;

    CScriptLocals& GetLocals() { return locals_; }
    // The game's globals, or the spare table.
    CVariableTable& GetGlobals();

private:
    CVariable* ResolveThis(CScript& script, std::string_view name, std::string_view rest);
    CVariable* ResolveEngine(CScript& script, std::string_view name, std::string_view rest);

    CScriptLocals locals_;
    std::unique_ptr<CVariableTable> spareGlobals_;
};
