// The seams of the shell. "Stand-in" marks a body that waits for its piece:
// replace the body with the call named in its comment when the piece lands.
#include "runtime/shell_seams.h"

#include "core/resource_caches.h"
#include "runtime/graphics_streaming.h"
#include "runtime/media_thread.h"
#include "platform/timer.h"
#include "runtime/engine.h"

// Stand-in for the script locals table, which comes with the script scopes.
void CreateRunObjects() { CreateResourceCaches(); }

void DestroyRunObjects() { DestroyResourceCaches(); }

void PurgeCaches() { PurgeResourceCaches(); }

// Stand-in: CEngine::CreateProcesses() builds the thirteen processes; until
// then only the empty table.
void CreateStandardProcesses(CEngine& engine) {
    engine.CreateProcessTable();
}

// Stand-in: CEngine::UpdateProcesses(), which ends with the music fade step.
void UpdateStandardProcesses(CEngine& engine) {
    engine.StepMusicFade();
}

// Stand-in: CEngine::RenderProcesses().
void RenderStandardProcesses(CEngine& /*engine*/) {}

// Stand-in: new CGame (it publishes itself as g_game).
void CreateGameObject() {}

// Stand-in: delete g_game.
void DeleteGameObject() {}

void RunStreamingThread() { TextureThreadProc(); }

void RunMediaThread() { MediaThreadProc(*g_engine); }
