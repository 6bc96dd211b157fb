// Program-wide flags of the application shell, read by the main loop, the
// window's event handling, the input poll and the movie player. Those that
// the worker threads also touch are atomic.
#pragma once

#include <atomic>

// Main thread only.
extern bool g_windowActive;
extern bool g_deviceReady; // every device came up at start-up
extern bool g_fullscreen;  // the window was created covering the screen

// Shared with the media thread (the movie player owns the first).
extern std::atomic<bool> g_moviePlaying;
// The next pass of the main loop runs no tick, draws a frame and restarts
// the tick schedule. Set at start.
extern std::atomic<bool> g_resyncPending;
// Keyboard messages are ignored and the next input poll clears every action
// state. Set at start.
extern std::atomic<bool> g_inputResetPending;

// Cleared by each worker thread as it ends; the shell waits for both before
// it deletes the engine.
extern std::atomic<bool> g_streamingThreadRunning;
extern std::atomic<bool> g_mediaThreadRunning;

// The run ends with exit status 1: a fatal error box was shown, or the
// player cancelled the insert-disc prompt of a missing data file. Set by the
// engine's boxes, read when the run ends.
extern std::atomic<bool> g_runFailed;

// Makes the next main-loop pass draw without a tick and restart the schedule
// (after long work, a movie request, the console).
void RequestResync();
