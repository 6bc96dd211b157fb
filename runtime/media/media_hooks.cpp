/*
 * Routes every media request through a pointer that falls back to a do-nothing instance, whose
 * movie step just drops a pending movie name.
 */
#include "runtime/media/media_hooks.h"

#include "runtime/engine.h"

namespace {

CMediaHooks g_silentHooks;
CMediaHooks* g_mediaHooks = &g_silentHooks;

} // namespace

bool CMediaHooks::StartRequestedMovie(CEngine& engine) {
    if (engine.GetPendingMovie().empty())
        return false;
    engine.ClearPendingMovie();
    return true;
}

void SetMediaHooks(CMediaHooks* hooks) { g_mediaHooks = hooks ? hooks : &g_silentHooks; }

CMediaHooks& GetMediaHooks() { return *g_mediaHooks; }
