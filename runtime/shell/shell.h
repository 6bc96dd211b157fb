// The application shell: the program's entry, the restart loop that builds
// and tears down the engine, window, devices, worker threads, standard
// processes and game object once per pass, and the fixed-step main loop of
// 30 ticks a second that drives everything else.
//
// The code is split by subject: shell_startup.cpp (the run and the start of
// a pass), shell_main_loop.cpp (ticks and frames), shell_events.cpp (what the
// window's events do), shell_teardown.cpp (the end of a pass). The devices
// are in device_lifecycle.h, the worker threads in worker_thread.h, and
// shell_seams.h names every call into pieces that live elsewhere (caches,
// processes, game object, worker bodies, media).
#pragma once

#include <string_view>

// The whole program run. Returns the exit status: 1 when another copy is
// running (nothing is created then), the single-instance lock cannot be
// taken, no window can be opened, a fatal error box was shown or a missing
// data file was given up, else 0.
int RunProgram(int argc, char** argv);

// True when the command line (the arguments after the program name, joined
// by blanks) holds the developer switch "-qorp" anywhere.
bool HasDeveloperSwitch(std::string_view commandLine);

// Frames drawn in the last whole second.
int GetFramesPerSecond();
