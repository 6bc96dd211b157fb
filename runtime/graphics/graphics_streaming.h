// The texture-streaming thread: every millisecond, under the streaming
// lock, it reads the system copy of one wanted texture and gives back both
// copies of one texture nobody wants any more, so that levels and screens
// can ask for their textures ahead of time. It never touches the graphics
// device itself (textures are made on the main thread).
#pragma once

#include <atomic>

// Set while a loading screen preloads textures: the streaming thread then
// runs at normal priority instead of the lowest. Written under the
// streaming lock.
extern std::atomic<bool> g_streamingBoost;

// The thread's body; returns when the core host (the engine) quits. The
// shell starts it once a pass and clears the running flag when it returns.
void TextureThreadProc();
