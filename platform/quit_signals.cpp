#include "platform/quit_signals.h"

#include <SDL.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <sys/types.h>
#include <unistd.h>

namespace platform {

namespace {

std::atomic<int> g_quitSignal{0};
std::atomic<int> g_blockingWaits{0};
std::atomic<bool> g_installed{false};
// The main thread's children, as the kernel lists them: the window
// library shows a message box from a process of its own, which would stay
// on the screen after the program ended.
char g_childrenPath[64] = {};

static_assert(std::atomic<int>::is_always_lock_free, "read and written by a signal handler");

// The box's own process goes with the program. Only calls a handler may
// make: the list read with open and read, and digits added up by hand.
void EndChildren() {
    const int file = open(g_childrenPath, O_RDONLY);
    if (file < 0)
        return;
    char list[512];
    const ssize_t count = read(file, list, sizeof list);
    close(file);
    pid_t child = 0;
    for (ssize_t i = 0; i <= count; ++i) {
        if (i < count && list[i] >= '0' && list[i] <= '9') {
            child = child * 10 + (list[i] - '0');
            continue;
        }
        if (child > 0)
            kill(child, SIGKILL);
        child = 0;
    }
}

// Only what a handler may do: a line written straight to the standard
// output (the session log by then), the box's process ended, the default
// action put back and the signal raised again, so that the program ends
// as killed by it.
[[noreturn]] void EndNow(int signal) {
    const char line[] = "Ended at once by a signal: a box was shown or the program was already ending\n";
    [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, line, sizeof line - 1);
    if (g_blockingWaits.load() > 0)
        EndChildren();
    std::signal(signal, SIG_DFL);
    // The handler runs with its signal blocked: let it through.
    sigset_t own;
    sigemptyset(&own);
    sigaddset(&own, signal);
    pthread_sigmask(SIG_UNBLOCK, &own, nullptr);
    std::raise(signal);
    _exit(128 + signal);
}

void OnQuitSignal(int signal) {
    int none = 0;
    const bool first = g_quitSignal.compare_exchange_strong(none, signal);
    if (!first || g_blockingWaits.load() > 0)
        EndNow(signal);
}

} // namespace

void InstallQuitSignals() {
    if (g_installed.exchange(true))
        return;
    // Installed by the main thread, whose thread number is the process's.
    std::snprintf(g_childrenPath, sizeof g_childrenPath, "/proc/self/task/%d/children",
                  static_cast<int>(getpid()));
    // SDL would turn the signals into a quit event, which nobody reads
    // while a box stands or a level loads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // Calls interrupted by a signal go on: the program looks at the flag
    // where it always does.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int GetQuitSignal() { return g_quitSignal.load(); }

BlockingWait::BlockingWait() {
    ++g_blockingWaits;
    if (const int signal = g_quitSignal.load())
        EndNow(signal);
}

BlockingWait::~BlockingWait() { --g_blockingWaits; }

} // namespace platform
