// The end of a pass of the restart loop, in order: the game object and the
// standard processes, the devices' last suspend, the wait for the worker
// threads (pumping the window's events meanwhile), the cache purge, the
// devices' shutdown, the window, and last the engine, which writes
// save/config.ini as it goes. A pass that stopped early (no window, devices
// that did not come up) starts at the step it reached.
#include "runtime/shell/shell_flags.h"
#include "runtime/shell/shell_pass.h"
#include "runtime/shell/shell_seams.h"

namespace {

// How long one wait for events lasts before the flags are looked at again.
constexpr int kWorkerWaitMs = 100;

void WaitForWorker(CShellPass& pass, const std::atomic<bool>& running) {
    std::vector<platform::Event> reports;
    while (running) {
        pass.engine->ShowHandedOverBoxes();
        if (pass.pump->Wait(reports, kWorkerWaitMs))
            DispatchEvents(pass, reports);
    }
}

} // namespace

bool TearDownPass(CShellPass& pass) {
    if (pass.processesCreated) {
        DeleteGameObject();
        pass.engine->DestroyProcesses();
        pass.devices->SuspendDevices();
        pass.processesCreated = false;
    }

    // The workers stop once the engine quits; a pass cut short at start-up
    // may not have asked for that yet.
    pass.engine->Quit();
    if (pass.streamingThread)
        WaitForWorker(pass, g_streamingThreadRunning);
    if (pass.mediaThread)
        WaitForWorker(pass, g_mediaThreadRunning);
    pass.streamingThread.reset();
    pass.mediaThread.reset();
    // A box a worker handed over just before it ended.
    pass.engine->ShowHandedOverBoxes();

    PurgeCaches();

    if (pass.devices) {
        pass.devices->ShutdownDevice();
        pass.devices.reset();
    }
    pass.window.reset();
    pass.pump.reset();

    const bool restart = pass.engine->IsRestarting();
    pass.engine.reset();
    return restart;
}
