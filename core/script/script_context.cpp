// The script locals and the locals-only stand-in context.
#include "core/script/script_context.h"

#include "core/script/script.h"
#include "core/variables/list.h"

// Another context may come to live where this one was: scripts must not
// keep what this one found.
CScriptContext::~CScriptContext() { CList::NoteChange(); }

bool CScriptContext::FirstTimeAtStepLimit(std::string_view scriptName) {
    // A name already remembered gives false; otherwise it is remembered, so each name reports true
    // once while it stays in the memory of recent names.
    if (atStepLimit_.Find(scriptName))
        return false;
    atStepLimit_.Remember(std::string(scriptName), true);
    return true;
}

void CScriptLocals::EndRun(bool outermost) {
    if (outermost) {
        ClearVariables();
        return;
    }
    const int count = GetVariableCount();
    for (int i = 0; i < count; ++i)
        GetVariableAt(i)->Clear();
}

CVariable* CScriptLocals::Make(std::string_view name) {
    // An existing local is returned without counting; only a new one from TryGetVariable adds to
    // the program-wide made_ count, and null means the table had no room.
    if (CVariable* const found = FindVariable(name))
        return found;
    CVariable* const made = TryGetVariable(name);
    if (made)
        ++made_;
    return made;
}

CVariable* MakeLocal(CScript& script, CScriptLocals& locals, std::string_view name) {
    CVariable* const local = locals.Make(name);
    // The error names the local that did not fit; the caller still receives the null.
    if (!local)
        script.RaiseError("variable table full", name);
    return local;
}

CVariable* CScriptLocalContext::ResolveVariable(CScript& script, std::string_view name) {
    return MakeLocal(script, locals, name);
}

bool CScriptLocalContext::CallBuiltin(CScript&, std::string_view, int, CVariable* const*, CVariable&) {
    return false;
}

namespace {

CScriptLocalContext& StandIn() {
    static CScriptLocalContext context;
    return context;
}

CScriptContext* g_context = nullptr;

} // namespace

CScriptContext* SetScriptContext(CScriptContext* context) {
    CScriptContext* const previous = g_context ? g_context : &StandIn();
    g_context = context;
    return previous;
}

CScriptContext& GetScriptContext() { return g_context ? *g_context : StandIn(); }
