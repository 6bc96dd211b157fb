// CEngine: the one engine object of a pass of the restart loop, reached
// through g_engine. It holds the named process table, the life cycle, the
// music, movie and loading requests and the quit, restart, developer and
// console flags; its variable table is the script's engine. scope, saved as
// the variable block of the configuration file. The settings kept in
// save/config.ini (CEngineSettings) and the input (CEngineInput) are
// objects of their own that the engine holds and hands out. While it
// exists it is the script scopes' engine (the scopes themselves live for
// the whole run).
//
// It is also the core's host: the session log, the fatal box, the verbose
// setting and the missing-file prompt all go through it while it exists.
//
// The code is split by subject: engine.cpp (life cycle, settings, requests),
// engine_processes.cpp (the process table, the standard processes' tick and
// frame), engine_config.cpp (the configuration file), engine_boxes.cpp
// (message boxes and the hand-over from worker threads).
#pragma once

#include "core/entities/process.h"
#include "core/files/file_namers.h"
#include "core/files/origin.h"
#include "core/files/files.h"
#include "core/script/script_scopes.h"
#include "core/services.h"
#include "core/variables/list.h"
#include "core/variables/variable_table.h"
#include "platform/quit_signals.h"
#include "runtime/engine_input.h"
#include "runtime/engine_settings.h"
#include "runtime/session_log.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class CConsoleProcess;
class CCursorProcess;
class CFaderProcess;
class CLoadingProcess;
class CScreenHooks;
class CTextProcess;

class CEngine : public CVariableTable, public CCoreHost, public CScriptEngine {
public:
    static constexpr int kVariableCapacity = 256;
    static constexpr int kProcessCapacity = 16;
    // Text settings and names keep at most this many characters.
    static constexpr std::size_t kMaxTextLength = CEngineSettings::kMaxTextLength;

    static constexpr const char* kConfigPath = "save/config.ini";
    // The configuration shipped with the data: its settings and texts are the
    // defaults under whatever save/config.ini holds.
    static constexpr const char* kShippedConfigPath = "data/misc/config.ini";
    static constexpr const char* kSessionLogPath = "save/session.log";
    static constexpr const char* kBoxCaption = "Korva";

    // Installs itself as the core host and as g_engine, reads the shipped
    // configuration and then save/config.ini over it, and opens the session
    // log for appending.
    CEngine();
    // Closes the session log, writes the configuration file and uninstalls itself.
    ~CEngine() override;
    CEngine(const CEngine&) = delete;
    CEngine& operator=(const CEngine&) = delete;

    std::size_t GetMemorySize() const override;

    // ---- Configuration file ----
    void LoadVariables(std::FILE* file) override { ReadConfig(file); }
    void SaveVariables(std::FILE* file) override { WriteConfig(file); }
    void ReadConfig(std::FILE* file);
    void WriteConfig(std::FILE* file);
    // Writes save/config.ini through a temporary file renamed over the old
    // one, so an interrupted write never leaves a half-written file. False
    // (and nothing reported) when it could not be written.
    bool SaveConfigFile();

    // ---- Core host ----
    void WriteLog(std::string_view text) override;
    // Closes the session log, empties it and opens it again (the console's
    // "clear"); a log that had stopped at its limit goes on. False when it
    // could not be opened again.
    bool ClearSessionLog();
    void ShowFatalError(std::string_view text) override;
    bool IsVerbose() const override { return settings_.IsVerbose(); }
    // The quit flag, or a quit signal (platform/quit_signals.h).
    bool IsQuitting() const override { return quit_ || platform::GetQuitSignal() != 0; }
    std::string GetCdPath() const override { return settings_.GetCdPath(); }
    void ReportFileError(std::string_view path) override;

    // ---- Message boxes ----
    // OK/Cancel box; Cancel clears restart and sets quit (the caller reads the quit flag).
    void AskOkCancel(std::string_view text);
    // Boxes are shown by the main thread only. A worker thread's fatal error
    // sets the quit flag at once and its box waits here; a worker's question
    // waits until the main thread has answered it (or the engine quits). The
    // main thread calls this every loop pass and while it waits for the
    // workers to stop.
    void ShowHandedOverBoxes();
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

    // ---- Settings and input ----
    CEngineSettings& GetSettings() { return settings_; }
    const CEngineSettings& GetSettings() const { return settings_; }
    CEngineInput& GetInput() { return input_; }
    const CEngineInput& GetInput() const { return input_; }

    // ---- Screen hooks (not owned; null when absent): the message boxes
    // and the input hold show and hide the system cursor through them ----
    void SetScreenHooks(CScreenHooks* hooks);

    // ---- Process table (engine_processes.cpp) ----
    // The named processes of a pass (16 at most), owned by the table.
    // Registering under a taken name deletes the old process with all its
    // entities, then runs the new one's Load once; the result is Load's. A
    // refused name deletes the new process and gives false. A process that
    // is replaced while its own Update or Draw runs (a screen handing over
    // to the next) leaves the table at once and is deleted when that call
    // has returned.
    void CreateProcessTable();
    bool AddProcess(std::string_view name, CProcess* process);
    CProcess* FindProcess(std::string_view name) override;
    CProcess* GetProcessAt(int index) const;
    const char* GetProcessNameAt(int index) const;
    int GetProcessCount() const;
    // The table (this also clears the quit and restart flags and centres the
    // mouse), then the thirteen standard processes in their creation order,
    // each loaded right after it is registered.
    void CreateProcesses();
    // One tick: texture use counts reset, the text processes emptied, every
    // standard process updated in the fixed order, the music fade step.
    void UpdateProcesses();
    // One frame: every standard process drawn in the fixed order, each in its
    // own scene; nothing while a movie is pending.
    void RenderProcesses();
    void DestroyProcesses();

    // ---- The standard processes by kind (engine_processes.cpp) ----
    // Null while the name is not registered or holds a process of another
    // kind (a test's stand-in).
    CTextProcess* GetText();
    CTextProcess* GetSmallText();
    CTextProcess* GetConsoleText();
    CFaderProcess* GetUiFader();
    CFaderProcess* GetAllFader();
    CCursorProcess* GetCursor();
    CLoadingProcess* GetLoadingScreen();
    CConsoleProcess* GetConsole();

    // ---- Script scopes ----
    CVariableTable& GetEngineVariables() override { return *this; }
    // The scopes of the program run, made on first use when the shell has
    // not made them (tests and tools).
    CScriptScopes& GetScriptScopes();

    // ---- Flags ----
    bool IsConsoleShown() const { return consoleShown_; }
    void ToggleConsole() { consoleShown_ = !consoleShown_; }

    // ---- Music, ambient and movie requests ----
    // Ignored while a movie is pending; a null name asks for silence. Who
    // asked, and the origin of the asking, are kept for the opening, as for
    // a movie (below).
    void PlayMusic(const char* name, int extraTicks);
    const std::string& GetMusicName() const { return musicName_; }
    const std::string& GetMusicNamedBy() const { return musicNamedBy_; }
    EOrigin GetMusicOrigin() const { return musicOrigin_; }
    int GetMusicExtraTicks() const { return musicExtraTicks_; }
    bool IsMusicChangeRequested() const { return musicChangeRequested_; }
    void SetMusicChangeRequest(bool requested) { musicChangeRequested_ = requested; }
    float GetMusicFade() const { return musicFade_; }
    void SetMusicFade(float target, float step);
    // The level reaches the target at the next tick.
    void FadeMusicTo(float target);
    // Once a tick: the fade level moves one step toward its target.
    void StepMusicFade();
    const std::string& GetAmbientName() const { return ambientName_; }
    void SetAmbientName(std::string_view name);

    // A null name does nothing; otherwise the movie starts at the end of the
    // next frame, the music stops and the tick schedule resynchronises. Who
    // asked for it (core/files/file_namers.h) and the origin of the asking
    // (core/files/origin.h) are kept for the start: a movie that outside
    // input named and that cannot start is logged, never asked for nor
    // ended with a box.
    void PlayMovie(const char* name);
    const std::string& GetPendingMovie() const { return pendingMovie_; }
    const std::string& GetPendingMovieNamedBy() const { return pendingMovieNamedBy_; }
    EOrigin GetPendingMovieOrigin() const { return pendingMovieOrigin_; }
    void ClearPendingMovie() { pendingMovie_.clear(); }

    void RequestListenerUpdate() { listenerUpdateRequested_ = true; }
    bool TakeListenerUpdate();

    // ---- Loading screen ----
    void BeginLoadingScreen();
    void EndLoadingScreen();
    bool IsLoadingScreenOn() const { return loadingScreen_; }
    void SetLoadingDone(bool done) { preloadDone_ = done; }
    bool IsLoadingDone() const { return preloadDone_; }
    void SetLoadingRange(float start, float end);
    float GetProgressStart() const { return progressStart_; }
    float GetProgressEnd() const { return progressEnd_; }
    // The streaming-boost flag, changed under the streaming lock only when
    // it differs (loading_process_direct.cpp, as are the direct draws).
    void SetStreamingBoost();
    void ClearStreamingBoost();
    // Direct draws of the "loading" process outside the main loop: a fade-in
    // over ten ticks before a long load, then the screen on; and the bar at
    // the load's progress (0 to 1 of the range start to end), at most once
    // every 5 ticks however often it is called.
    void FadeInLoadingScreen();
    void DrawLoadingScreen(float progress);

    // ---- Developer switch, quit and restart ----
    bool IsDeveloperMode() const { return developerMode_; }
    void SetDeveloperMode(bool on) { developerMode_ = on; }
    void Quit() { quit_ = true; }
    bool IsRestarting() const { return restart_; }
    // Restarts keeping the running game: noerase_currentgame = 1, restart and quit.
    void Restart();

private:
    struct HandedOverBox {
        std::string text;
        bool question = false;
        bool answered = false;
    };

    // The shipped configuration, then save/config.ini; a text missing or
    // empty in the second keeps the shipped one.
    void ReadConfigFiles();
    void OpenSessionLog();
    // True for OK.
    bool ShowBox(std::string_view text, bool question);
    // The fatal box itself, once the core's watch has been told of it.
    void ShowFatalBox(std::string_view text);

    // Runs one process's Update or Draw; a process replaced meanwhile is
    // deleted afterwards.
    template <class Call> void RunProcess(std::string_view name, Call call);

    std::unique_ptr<CList> processes_;
    CProcess* runningProcess_ = nullptr;
    std::unique_ptr<CProcess> replacedProcess_;

    CEngineSettings settings_;
    CEngineInput input_{settings_};
    bool consoleShown_ = false;

    std::string musicName_;
    std::string musicNamedBy_;
    EOrigin musicOrigin_ = EOrigin::kGameData;
    int musicExtraTicks_ = 0;
    bool musicChangeRequested_ = false;
    float musicFade_ = 1.0f;
    float musicFadeTarget_ = 1.0f;
    float musicFadeStep_ = 0.0f;
    std::string ambientName_;
    std::string pendingMovie_;
    std::string pendingMovieNamedBy_;
    EOrigin pendingMovieOrigin_ = EOrigin::kGameData;

    // Read by the worker threads without a lock.
    std::atomic<bool> quit_{false};
    std::atomic<bool> restart_{false};
    bool loadingScreen_ = false;
    bool preloadDone_ = false;
    float progressStart_ = 0.0f;
    float progressEnd_ = 1.0f;
    bool listenerUpdateRequested_ = true;
    bool developerMode_ = false;

    CScreenHooks* hooks_ = nullptr;

    CSessionLog log_;
    std::mutex logMutex_;

    std::thread::id mainThread_;
    std::mutex boxMutex_;
    std::condition_variable boxAnswered_;
    std::deque<std::shared_ptr<HandedOverBox>> handedOverBoxes_;

    CCoreHost* previousHost_ = nullptr;
    CScriptEngine* previousScriptEngine_ = nullptr;
};

extern CEngine* g_engine;
