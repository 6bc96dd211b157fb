// The seams of the shell: where it reaches the pieces that live elsewhere.
// "Stand-in" marks a body that waits for its piece (the game object).
#include "runtime/shell_seams.h"

#include "core/resource_caches.h"
#include "platform/timer.h"
#include "runtime/console_output.h"
#include "runtime/engine.h"
#include "runtime/entity_drawing.h"
#include "runtime/entity_services.h"
#include "runtime/text_process.h"
#include "runtime/world_to_screen.h"
#include "runtime/graphics_streaming.h"
#include "runtime/media_thread.h"
#include "runtime/script_scopes_run.h"

namespace {

void DrawOneEntity(CProcess& process, CEntity& entity) { DrawEntity(process, entity); }

void ProjectToScreen(CProcess& process, float x, float y, float z, float& screenX, float& screenY) {
    WorldToScreen(process, x, y, z, screenX, screenY);
}

} // namespace

void CreateRunObjects() {
    CreateResourceCaches();
    CreateScriptScopes();
    InstallEntityServices();
    SetEntityDrawer(DrawOneEntity);
    CTextProcess::SetWorldToScreen(ProjectToScreen);
    SetConsoleOutputFinder(&AdaptConsoleText<CTextProcess>);
}

void DestroyRunObjects() {
    SetConsoleOutputFinder(nullptr);
    CTextProcess::SetWorldToScreen(nullptr);
    SetEntityDrawer(nullptr);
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
