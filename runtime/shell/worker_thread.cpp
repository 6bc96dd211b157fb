/*
 * Runs the body on a new thread that then clears the caller's running flag and wakes the event
 * pump.
 */
#include "runtime/shell/worker_thread.h"

#include "platform/events.h"

CWorkerThread::CWorkerThread(std::atomic<bool>& running, Body body)
    : thread_([&running, body] {
          body();
          running = false;
          platform::PostWakeUp();
      }) {}

CWorkerThread::~CWorkerThread() {
    if (thread_.joinable())
        thread_.join();
}
