// The program run and the start of each pass of the restart loop.
//
// Once per run: the single-instance lock (before anything else; it makes
// the save folder), a fresh session log, the objects that live for the
// whole run.
// Once the first window stands, the process's standard output and error go
// into the session log too (before that, a failure is said on the terminal).
// Each pass: the engine (it reads save/config.ini), the developer switch,
// the event pump and window, the devices, the two worker threads, then
// (when the devices came up) their first resume, the standard processes,
// the game object and the main loop. The pass ends through its teardown;
// another pass follows when the engine asked for a restart.
#include "runtime/shell/shell.h"

#include "runtime/media/audio_media_hooks.h"
#include "runtime/media/audio_services.h"

#include "core/files/link_free_names.h"
#include "core/services.h"
#include "platform/quit_signals.h"
#include "platform/standard_streams.h"
#include "runtime/graphics/resolutions.h"
#include "runtime/shell/instance_file.h"
#include "runtime/shell/shell_flags.h"
#include "runtime/shell/shell_pass.h"
#include "runtime/shell/shell_seams.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

namespace {

std::string JoinArguments(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            line += ' ';
        line += argv[i];
    }
    return line;
}

bool OpenWindow(CShellPass& pass) {
    const platform::WindowSettings settings = MakeWindowSettings(*pass.engine);
    std::string error;
    pass.window = platform::Window::Create(settings, error);
    if (!pass.window) {
        // Without a window a box may not show either: say it on the terminal too.
        std::fprintf(stderr, "Korva: %s\n", error.c_str());
        LogPrintf("%s\n", error.c_str());
        pass.engine->ShowFatalError(error + "\n\nThe game will now exit.");
        return false;
    }
    g_fullscreen = settings.fullscreen;
    // A new window is the active one from the start; the focus reports that
    // follow only tell changes.
    g_windowActive = true;
    return true;
}

enum class PassEnd { Quit, Restart, NoWindow };

// One pass of the restart loop. `streams` is sent into the session log
// by the first pass that opens its window, for the rest of the run.
PassEnd RunPass(std::string_view commandLine, std::optional<platform::StandardStreamsToFile>& streams) {
    CShellPass pass;
    pass.engine = std::make_unique<CEngine>();
    CEngine& engine = *pass.engine;
    // The session log could not be opened: the box has been shown.
    if (engine.IsQuitting())
        return PassEnd::Quit;
    if (HasDeveloperSwitch(commandLine))
        engine.SetDeveloperMode(true);

    pass.pump = std::make_unique<platform::EventPump>();
    if (!OpenWindow(pass)) {
        TearDownPass(pass);
        return PassEnd::NoWindow;
    }
    if (!streams) {
        // The log is the engine's own file by now: opened as every file
        // below save/ is, it is handed to the streams, which keep a copy.
        if (const UniqueFile log = OpenFile(CEngine::kSessionLogPath, "a"))
            streams.emplace(::fileno(log.get()));
    }

    pass.devices = std::make_unique<CDevices>(engine, *pass.window, *pass.pump);
    pass.devices->InitSystems();

    g_streamingThreadRunning = true;
    g_mediaThreadRunning = true;
    pass.streamingThread = std::make_unique<CWorkerThread>(g_streamingThreadRunning, RunStreamingThread);
    pass.mediaThread = std::make_unique<CWorkerThread>(g_mediaThreadRunning, RunMediaThread);

    if (g_deviceReady) {
        pass.devices->ResumeDevices();
        if (!engine.IsQuitting()) {
            CreateStandardProcesses(engine);
            CreateGameObject();
            pass.processesCreated = true;
            RunMainLoop(pass);
        }
    }
    return TearDownPass(pass) ? PassEnd::Restart : PassEnd::Quit;
}

} // namespace

bool HasDeveloperSwitch(std::string_view commandLine) {
    return commandLine.find("-qorp") != std::string_view::npos;
}

platform::WindowSettings MakeWindowSettings(const CEngine& engine) {
    const int resolution = std::clamp(engine.GetSettings().GetDisplayResolution(), 0, kResolutionCount - 1);
    platform::WindowSettings settings;
    settings.title = "Korva";
    settings.width = g_resolutionWidths[resolution];
    settings.height = g_resolutionHeights[resolution];
    settings.fullscreen = engine.GetSettings().GetDisplayMode() != 0;
    settings.colorBits = engine.GetSettings().GetDisplayMode() == 1 ? 16 : 32;
    return settings;
}

int RunProgram(int argc, char** argv) {
    platform::InstallQuitSignals();
    platform::InstanceLock instance;
    std::string lockError;
    switch (AcquireInstanceLock(instance, lockError)) {
    case platform::InstanceLockResult::Acquired:
        break;
    case platform::InstanceLockResult::HeldElsewhere:
        return 1;
    case platform::InstanceLockResult::Failed:
        std::fprintf(stderr, "Korva cannot start: %s\n", lockError.c_str());
        return 1;
    }

    g_runFailed = false;
    RemoveName(CEngine::kSessionLogPath);
    CreateRunObjects();
    CAudioMediaHooks media;
    SetMediaHooks(&media);

    const std::string commandLine = JoinArguments(argc, argv);
    std::optional<platform::StandardStreamsToFile> streams;
    PassEnd end;
    do
        end = RunPass(commandLine, streams);
    while (end == PassEnd::Restart);

    CloseAudio();
    SetMediaHooks(nullptr);
    DestroyRunObjects();
    // Ended by a signal, the program says so as a shell expects.
    if (const int signal = platform::GetQuitSignal())
        return 128 + signal;
    return end == PassEnd::NoWindow || g_runFailed ? 1 : 0;
}
