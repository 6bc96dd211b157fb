// The media thread: while the engine runs it looks after a playing movie
// every millisecond under the media lock (PumpMovie). When the engine
// quits it stops the movie, clears g_mediaThreadRunning and wakes the main
// thread, which waits for that flag before it deletes the engine.
#pragma once

class CEngine;

// The thread's body; the shell starts a thread on it once a pass, with
// g_mediaThreadRunning set beforehand.
void MediaThreadProc(const CEngine& engine);
