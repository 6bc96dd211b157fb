/*
 * Keeps one script scopes object for the run in a file-local owner. Creating it installs it as the
 * script context and remembers the context it replaced; destroying it restores that context, then
 * deletes the scopes.
 */
#include "runtime/script_scopes_run.h"

#include "core/script/script_scopes.h"

#include <memory>

namespace {

std::unique_ptr<CScriptScopes> g_scopes;
CScriptContext* g_previousContext = nullptr;

} // namespace

void CreateScriptScopes() {
    if (g_scopes)
        return;
    g_scopes = std::make_unique<CScriptScopes>();
    g_previousContext = SetScriptContext(g_scopes.get());
}

void DestroyScriptScopes() {
    if (!g_scopes)
        return;
    SetScriptContext(g_previousContext);
    g_previousContext = nullptr;
    g_scopes.reset();
}

CScriptScopes* GetScriptScopes() { return g_scopes.get(); }
