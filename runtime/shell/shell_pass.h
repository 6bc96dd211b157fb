// What one pass of the restart loop holds, in the order it is built: the
// engine, the event pump, the window, the devices and the two worker
// threads. Torn down in the reverse order, the engine last. Shared by the
// shell's own files only.
#pragma once

#include "platform/events.h"
#include "platform/window.h"
#include "runtime/shell/device_lifecycle.h"
#include "runtime/engine.h"
#include "runtime/shell/worker_thread.h"

#include <memory>
#include <string>
#include <vector>

struct CShellPass {
    std::unique_ptr<CEngine> engine;
    std::unique_ptr<platform::EventPump> pump;
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<CDevices> devices;
    std::unique_ptr<CWorkerThread> streamingThread;
    std::unique_ptr<CWorkerThread> mediaThread;
    // The standard processes and the game object were created.
    bool processesCreated = false;
};

// The window for the engine's display settings: windowed and centred with
// the client area of the configured resolution (DisplayMode 0), or covering
// the screen (1: 16-bit, 2: 32-bit).
platform::WindowSettings MakeWindowSettings(const CEngine& engine);

// Hands each report to the window's event handling.
void DispatchEvents(CShellPass& pass, const std::vector<platform::Event>& reports);

void RunMainLoop(CShellPass& pass);

// Ends the pass from whatever it reached; returns the engine's restart flag
// as read just before the engine is deleted.
bool TearDownPass(CShellPass& pass);
