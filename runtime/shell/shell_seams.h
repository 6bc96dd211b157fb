// Where the application shell meets pieces that live elsewhere: the resource
// caches and the script locals table of the whole run, the standard
// processes and the game object of a pass, the bodies of the two worker
// threads, and the media. The shell calls only these; each body forwards to
// the real piece.
#pragma once

class CEngine;

// ---- Objects of the whole run ----
// The renderer, texture and sound caches (2048, 1024, 256) and the script
// locals table (1024), then the locks; destroyed in the reverse order.
void CreateRunObjects();
void DestroyRunObjects();
// Renderers, then textures no longer wanted, then sounds.
void PurgeCaches();

// ---- Objects of a pass ----
// The thirteen standard processes (this also clears the quit and restart flags).
void CreateStandardProcesses(CEngine& engine);
// One tick of every standard process, then the music fade step.
void UpdateStandardProcesses(CEngine& engine);
// One frame of every standard process.
void RenderStandardProcesses(CEngine& engine);
// The game object lives above the runtime: the program installs how it is
// made and deleted. Without hooks a pass runs with no game object.
void CreateGameObject();
void DeleteGameObject();
using GameObjectHook = void (*)();
void SetGameObjectHooks(GameObjectHook create, GameObjectHook destroy);

// ---- Worker threads ----
// Each runs until the engine's quit flag is set and then returns.
void RunStreamingThread();
void RunMediaThread();
