/*
 * Both resync and input reset start set. The first loop pass therefore draws without ticking, and
 * the first poll clears all input.
 */
#include "runtime/shell/shell_flags.h"

bool g_windowActive = false;
bool g_deviceReady = false;
bool g_fullscreen = false;

std::atomic<bool> g_moviePlaying{false};
std::atomic<bool> g_resyncPending{true};
std::atomic<bool> g_inputResetPending{true};

std::atomic<bool> g_streamingThreadRunning{false};
std::atomic<bool> g_mediaThreadRunning{false};

std::atomic<bool> g_runFailed{false};

void RequestResync() { g_resyncPending = true; }
