// Resolving composed script names to variables by their scope prefix.
// Prefixes are matched at the start of the name only and case-sensitively;
// after "this." and "engine." the path is split at the first dots into
// process and entity keys, and the rest (dots and all) is the variable name.
#include "core/script/script_scopes.h"

#include "core/entities/entity.h"
#include "core/entities/process.h"
#include "core/script/script.h"
#include "core/variables/list.h"

namespace {

CScriptGame* g_scriptGame = nullptr;
CScriptEngine* g_scriptEngine = nullptr;

constexpr std::string_view kThis = "this.";
constexpr std::string_view kGlobals = "globals.";
constexpr std::string_view kEngine = "engine.";

// The variable of that name in the table, made when missing; a name the
// table has no room for stops the run.
CVariable* MakeFor(CScript& script, CVariableTable& table, std::string_view variable, std::string_view name) {
    CVariable* const found = table.TryGetVariable(variable);
    if (!found)
        script.RaiseError("variable table full", name);
    return found;
}

// Splits at the first dot; false when there is none.
bool SplitAtDot(std::string_view text, std::string_view& head, std::string_view& tail) {
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos)
        return false;
    head = text.substr(0, dot);
    tail = text.substr(dot + 1);
    return true;
}

} // namespace

// Another game or engine puts other tables behind the same names: every
// variable that scripts keep is looked up again.
CScriptGame* SetScriptGame(CScriptGame* game) {
    CScriptGame* const previous = g_scriptGame;
    g_scriptGame = game;
    CList::NoteChange();
    return previous;
}

CScriptEngine* SetScriptEngine(CScriptEngine* engine) {
    CScriptEngine* const previous = g_scriptEngine;
    g_scriptEngine = engine;
    CList::NoteChange();
    return previous;
}

CScriptGame* GetScriptGame() { return g_scriptGame; }
CScriptEngine* GetScriptEngine() { return g_scriptEngine; }

CScriptScopes::CScriptScopes() = default;
CScriptScopes::~CScriptScopes() = default;

CVariableTable& CScriptScopes::GetGlobals() {
    if (g_scriptGame)
        return g_scriptGame->GetGlobals();
    if (!spareGlobals_)
        spareGlobals_ = std::make_unique<CVariableTable>(kSpareGlobalsCapacity);
    return *spareGlobals_;
}

CVariable* CScriptScopes::ResolveVariable(CScript& script, std::string_view name) {
    if (name.starts_with(kThis))
        return ResolveThis(script, name, name.substr(kThis.size()));
    if (name.starts_with(kGlobals)) {
        const std::string_view rest = name.substr(kGlobals.size());
        if (rest.empty()) {
            script.RaiseError("invalid globals variable", name);
            return nullptr;
        }
        return MakeFor(script, GetGlobals(), rest, name);
    }
    if (name.starts_with(kEngine))
        return ResolveEngine(script, name, name.substr(kEngine.size()));
    return MakeLocal(script, locals_, name);
}

CVariable* CScriptScopes::ResolveThis(CScript& script, std::string_view name, std::string_view rest) {
    CVariableTable* const owner = script.GetOwner();
    if (!owner) {
        script.RaiseError("invalid this variable", name);
        return nullptr;
    }
    std::string_view key, variable;
    if (!SplitAtDot(rest, key, variable))
        return MakeFor(script, *owner, rest, name);
    // Only a process has entities; any other owner has no entity E.
    auto* const process = dynamic_cast<CProcess*>(owner);
    CEntity* const entity = process ? process->FindEntity(key) : nullptr;
    if (!entity) {
        script.RaiseError("invalid entity variable", name);
        return nullptr;
    }
    return MakeFor(script, *entity, variable, name);
}

CVariable* CScriptScopes::ResolveEngine(CScript& script, std::string_view name, std::string_view rest) {
    std::string_view processName, rest2;
    if (!SplitAtDot(rest, processName, rest2)) {
        if (rest.empty() || !g_scriptEngine) {
            script.RaiseError("invalid engine variable", name);
            return nullptr;
        }
        return MakeFor(script, g_scriptEngine->GetEngineVariables(), rest, name);
    }
    if (!g_scriptEngine) {
        script.RaiseError("invalid engine variable", name);
        return nullptr;
    }
    CProcess* const process = g_scriptEngine->FindProcess(processName);
    if (!process) {
        script.RaiseError("invalid process", name);
        return nullptr;
    }
    std::string_view key, variable;
    if (!SplitAtDot(rest2, key, variable)) {
        if (rest2.empty()) {
            script.RaiseError("invalid process variable", name);
            return nullptr;
        }
        return MakeFor(script, *process, rest2, name);
    }
    CEntity* const entity = process->FindEntity(key);
    if (!entity) {
        script.RaiseError("invalid entity", name);
        return nullptr;
    }
    if (variable.empty()) {
        script.RaiseError("invalid entity variable", name);
        return nullptr;
    }
    return MakeFor(script, *entity, variable, name);
}

bool CScriptScopes::CallBuiltin(CScript& script, std::string_view name, int count,
                                CVariable* const* arguments, CVariable& result) {
    return g_scriptGame && g_scriptGame->CallBuiltin(script, name, count, arguments, result);
}

void CScriptScopes::RunBegins(CScript& script) {
    if (g_scriptGame)
        g_scriptGame->RunBegins(script);
}

void CScriptScopes::RunEnds(CScript& script) {
    if (g_scriptGame)
        g_scriptGame->RunEnds(script);
}
