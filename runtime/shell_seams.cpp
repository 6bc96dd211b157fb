// The seams of the shell. "Stand-in" marks a body that waits for its piece:
// replace the body with the call named in its comment when the piece lands.
#include "runtime/shell_seams.h"

#include "core/resource_caches.h"
#include "platform/timer.h"
#include "runtime/engine.h"
#include "runtime/entity_services.h"
#include "runtime/graphics_streaming.h"
#include "runtime/media_thread.h"
#include "runtime/script_scopes_run.h"

void CreateRunObjects() {
    CreateResourceCaches();
    CreateScriptScopes();
    InstallEntityServices();
}

void DestroyRunObjects() {
    RemoveEntityServices();
    DestroyScriptScopes();
    DestroyResourceCaches();
}

void PurgeCaches() { PurgeResourceCaches(); }

void CreateStandardProcesses(CEngine& engine) { engine.CreateProcesses(); }

void UpdateStandardProcesses(CEngine& engine) { engine.UpdateProcesses(); }

void RenderStandardProcesses(CEngine& engine) { engine.RenderProcesses(); }

// Stand-in: new CGame (it publishes itself as g_game).
void CreateGameObject() {}

// Stand-in: delete g_game.
void DeleteGameObject() {}

void RunStreamingThread() { TextureThreadProc(); }

void RunMediaThread() { MediaThreadProc(*g_engine); }
