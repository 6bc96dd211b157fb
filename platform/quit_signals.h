// SIGTERM and SIGINT (Ctrl+C in the terminal) end the program at any time.
// A signal asks the program to quit, and it ends in order at its next look
// at the quit flag (the main loop looks on every pass). While a message box
// stands the program cannot look, so a signal then ends it at once, as does
// a second signal while it is ending in order: a box waiting for a player
// who is not there, or a shutdown that hangs, never keeps it alive.
#pragma once

namespace platform {

// Installs the handlers, before the window's library starts (which then
// leaves its own off). Again does nothing.
void InstallQuitSignals();

// The signal that asked the program to quit; 0 while none came.
int GetQuitSignal();

// While one lives the program waits on something it cannot leave by itself
// (a message box): a signal ends the program at once. One made after a
// signal came ends it at once too.
class BlockingWait {
public:
    BlockingWait();
    ~BlockingWait();
    BlockingWait(const BlockingWait&) = delete;
    BlockingWait& operator=(const BlockingWait&) = delete;
};

} // namespace platform
