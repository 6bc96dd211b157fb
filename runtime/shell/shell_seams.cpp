// The seams of the shell: where it reaches the pieces that live elsewhere.
#include "runtime/shell/shell_seams.h"

#include "core/resources/resource_caches.h"
#include "platform/timer.h"
#include "runtime/console/console_output.h"
#include "runtime/engine.h"
#include "runtime/graphics/entity_drawing.h"
#include "runtime/entity_services.h"
#include "runtime/screens/text_process.h"
#include "runtime/graphics/world_to_screen.h"
#include "runtime/graphics/graphics_streaming.h"
#include "runtime/media/media_thread.h"
#include "runtime/script_scopes_run.h"

namespace {

// Both hooks are null until SetGameObjectHooks. A null hook makes its call below do nothing.
GameObjectHook g_createGame = nullptr;
GameObjectHook g_deleteGame = nullptr;

// These adapters give the entity drawer and the text process the signatures they take, and forward
// to the graphics calls.
void DrawOneEntity(CProcess& process, CEntity& entity) { DrawEntity(process, entity); }

void ProjectToScreen(CProcess& process, float x, float y, float z, float& screenX, float& screenY) {
    WorldToScreen(process, x, y, z, screenX, screenY);
}

} // namespace

// The caches and script scopes come first, then the services and callbacks.
void CreateRunObjects() {
    CreateResourceCaches();
    CreateScriptScopes();
    InstallEntityServices();
    SetEntityDrawer(DrawOneEntity);
    CTextProcess::SetWorldToScreen(ProjectToScreen);
    SetConsoleOutputFinder(&AdaptConsoleText<CTextProcess>);
}

// Every step of CreateRunObjects is undone in exactly the reverse order, the callbacks cleared
// before the caches go.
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

void CreateGameObject() {
    if (g_createGame)
        g_createGame();
}

void DeleteGameObject() {
    if (g_deleteGame)
        g_deleteGame();
}

// Both hooks are replaced together; either may be null to turn that step off.
void SetGameObjectHooks(GameObjectHook create, GameObjectHook destroy) {
    g_createGame = create;
    g_deleteGame = destroy;
}

void RunStreamingThread() { TextureThreadProc(); }

// g_engine is dereferenced, so it must point to a live engine for as long as the media thread
// runs.
void RunMediaThread() { MediaThreadProc(*g_engine); }
