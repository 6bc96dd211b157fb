// The three resource caches live for the whole program run: created at
// start-up before the locks and the window, purged together at level
// changes, game loads and shutdown, and destroyed at exit.
#pragma once

// Creates the renderer, texture and sound caches (2048, 1024 and 256
// entries, of which 256, 256 and 64 are kept for the game's own); a full
// picture or sound table lets go of renderers nothing holds to free the
// records they name.
void CreateResourceCaches();
// Renderers first: deleting them gives back their textures and sounds.
void DestroyResourceCaches();
// Renderers, then textures, then sounds, so that what the deleted renderers
// named goes in the same pass.
void PurgeResourceCaches();
