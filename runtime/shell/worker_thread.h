// A worker thread of one pass of the restart loop (texture streaming,
// media). The body runs until the engine quits and returns; the thread then
// clears its running flag and wakes the main thread's event pump, which
// waits for the flag before it tears the pass down. The owner sets the flag
// before starting the thread; destroying the object joins the thread.
#pragma once

#include <atomic>
#include <thread>

class CWorkerThread {
public:
    using Body = void (*)();

    CWorkerThread(std::atomic<bool>& running, Body body);
    ~CWorkerThread();
    CWorkerThread(const CWorkerThread&) = delete;
    CWorkerThread& operator=(const CWorkerThread&) = delete;

private:
    std::thread thread_;
};
