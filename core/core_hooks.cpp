// The installed drawing, sound and loading-screen hooks.
#include "core/entity_hooks.h"
#include "core/loading_progress.h"

namespace {

// Null means none is installed, and GetEntityHooks then gives a default-constructed CEntityHooks.
CEntityHooks* g_entityHooks = nullptr;
CLoadingScreenHooks* g_loadingHooks = nullptr;

CEntityHooks& NoEntityHooks() {
    static CEntityHooks hooks;
    return hooks;
}

} // namespace

// Returns the hooks installed before, which may be null, so they can be put back.
CEntityHooks* SetEntityHooks(CEntityHooks* hooks) {
    CEntityHooks* const previous = g_entityHooks;
    g_entityHooks = hooks;
    return previous;
}

CEntityHooks& GetEntityHooks() { return g_entityHooks ? *g_entityHooks : NoEntityHooks(); }

CLoadingScreenHooks* SetLoadingScreenHooks(CLoadingScreenHooks* hooks) {
    CLoadingScreenHooks* const previous = g_loadingHooks;
    g_loadingHooks = hooks;
    return previous;
}

// With no loading hooks the screen counts as off, so ReportLoadingProgress draws nothing.
bool IsLoadingScreenOn() { return g_loadingHooks && g_loadingHooks->IsLoadingScreenOn(); }

void ReportLoadingProgress(float progress) {
    if (IsLoadingScreenOn())
        g_loadingHooks->DrawLoadingScreen(progress);
}
