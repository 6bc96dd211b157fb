// CEngine: the one engine object of a pass of the restart loop, reached
// through g_engine. It holds the settings kept in save/config.ini, the key
// bindings and the per-tick action tables, the virtual mouse, the attached
// text-input line and the one-shot editing keys, the music, movie and
// loading requests, the quit and restart flags and the named process table;
// its variable table is the script's engine. scope, saved as the variable
// block of the configuration file. While it exists it is the script scopes'
// engine (the scopes themselves live for the whole run).
//
// It is also the core's host: the session log, the fatal box, the verbose
// setting and the missing-file prompt all go through it while it exists.
//
// The code is split by subject: engine.cpp (life cycle, settings, requests),
// engine_processes.cpp (the process table, the standard processes' tick and
// frame), engine_config.cpp (the configuration file), engine_input.cpp
// (input poll, bindings, hold), engine_text_line.cpp (line editing),
// engine_boxes.cpp (message boxes and the hand-over from worker threads).
#pragma once

#include "core/files.h"
#include "core/list.h"
#include "core/process.h"
#include "core/script_scopes.h"
#include "core/services.h"
#include "core/variable_table.h"
#include "runtime/key_bindings.h"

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

namespace platform {
class InputDevice;
}
class CScreenHooks;

class CEngine : public CVariableTable, public CCoreHost, public CScriptEngine {
public:
    static constexpr int kVariableCapacity = 256;
    static constexpr int kProcessCapacity = 16;
    // Text settings and names keep at most this many characters.
    static constexpr std::size_t kMaxTextLength = 127;
    static constexpr int kMouseWidth = 1024;
    static constexpr int kMouseHeight = 768;
    static constexpr int kMaxVolume = 10;

    static constexpr const char* kConfigPath = "save/config.ini";
    static constexpr const char* kSessionLogPath = "save/session.log";
    static constexpr const char* kBoxCaption = "Korva";

    // Installs itself as the core host and as g_engine, reads the
    // configuration file and opens the session log for appending.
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
    void ShowFatalError(std::string_view text) override;
    bool IsVerbose() const override { return verboseMode_; }
    bool IsQuitting() const override { return quit_; }
    std::string GetCdPath() const override { return cdPath_; }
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

    // ---- Devices the engine talks to (not owned; null when absent) ----
    void SetInputDevice(platform::InputDevice* device) { input_ = device; }
    void SetScreenHooks(CScreenHooks* hooks) { hooks_ = hooks; }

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

    // ---- Script scopes ----
    CVariableTable& GetEngineVariables() override { return *this; }
    // The scopes of the program run, made on first use when the shell has
    // not made them (tests and tools).
    CScriptScopes& GetScriptScopes();

    // ---- Input actions (engine_input.cpp) ----
    // Once a tick: reads the buffered keyboard and mouse events into the
    // pressed, released and held tables.
    void PollInput();
    bool WasPressed(int action) const;
    bool WasReleased(int action) const;
    bool IsHeld(int action) const;
    int GetMouseX() const { return mouseX_; }
    int GetMouseY() const { return mouseY_; }
    void SetMousePosition(int x, int y);
    bool IsMouseActive() const { return mouseActive_; }

    int GetKeyBinding(int action) const;
    void SetKeyBinding(int action, int code);
    // For each action from first to last: every bindable action holding its
    // default code is unbound, then it takes its default.
    void ResetKeyBindings(int first, int last);
    void BackupKeyBindings();
    void RestoreKeyBindings();
    // The next key, button or wheel release binds this action (17 to 52).
    void SetCapturingAction(int action);
    bool IsCapturingKey() const;
    int GetCapturingAction() const;

    // The counted input hold: while held the devices are acquired and the
    // system cursor is hidden.
    void AddMouseHold();
    void ReleaseMouseHold();
    int GetMouseHoldCount() const { return mouseHoldCount_; }

    // ---- Text-input line (engine_text_line.cpp) ----
    // A caller-owned buffer; capacity below 1 detaches. Clears the one-shot keys.
    void SetInputLine(char* buffer, int capacity, int caret);
    char* GetInputLine() const { return inputLine_; }
    int GetInputCursor() const { return inputCaret_; }
    void InsertChar(char c);
    void Backspace();
    void DeleteChar();
    void CaretLeft();
    void CaretRight();
    void CaretHome();
    void CaretEnd();

    enum OneShotKey {
        kKeyUp,
        kKeyDown,
        kKeyPageUp,
        kKeyPageDown,
        kKeyTab,
        kKeyEnter,
        kKeyEscape,
        kKeyConsole
    };
    void PressUpKey() { oneShot_[kKeyUp] = true; }
    void PressDownKey() { oneShot_[kKeyDown] = true; }
    void PressPageUpKey() { oneShot_[kKeyPageUp] = true; }
    void PressPageDownKey() { oneShot_[kKeyPageDown] = true; }
    void PressTabKey() { oneShot_[kKeyTab] = true; }
    void PressEnterKey() { oneShot_[kKeyEnter] = true; }
    void PressEscapeKey() { oneShot_[kKeyEscape] = true; }
    void PressConsoleKey() { oneShot_[kKeyConsole] = true; }
    bool TakeUpKey() { return TakeKey(kKeyUp); }
    bool TakeDownKey() { return TakeKey(kKeyDown); }
    bool TakePageUpKey() { return TakeKey(kKeyPageUp); }
    bool TakePageDownKey() { return TakeKey(kKeyPageDown); }
    bool TakeTabKey() { return TakeKey(kKeyTab); }
    bool TakeEnterKey() { return TakeKey(kKeyEnter); }
    bool TakeEscapeKey() { return TakeKey(kKeyEscape); }
    bool TakeConsoleKey() { return TakeKey(kKeyConsole); }

    // ---- Settings ----
    void SetCdPath(std::string_view path);
    const std::string& GetLanguageFile() const { return language_; }
    int GetDisplayResolution() const { return displayResolution_; }
    int GetDisplayMode() const { return displayMode_; }
    int GetTextureMode() const { return textureMode_; }
    int GetTextureQuality() const { return textureQuality_; }
    int GetTextureFilter() const { return textureFilter_; }
    int GetDisplayMethod() const { return displayMethod_; }
    int GetShadowReflect() const { return shadowReflect_; }
    int GetGamma() const { return gamma_; }
    int GetSensitivity() const { return sensitivity_; }
    // Stored as given.
    void SetDisplaySettings(int resolution, int mode, int textureMode, int quality, int filter, int method);
    void SetShadowReflect(int value) { shadowReflect_ = value; }
    void SetSensitivity(int value) { sensitivity_ = value; }
    // Values outside 0 to 10 are ignored.
    void SetGamma(int value);

    int GetSoundVolume() const { return soundVolume_; }
    int GetVoiceVolume() const { return voiceVolume_; }
    int GetMusicVolume() const { return musicVolume_; }
    int GetMovieVolume() const { return movieVolume_; }
    // Values outside 0 to 10 are ignored.
    void SetSoundVolume(int value);
    void SetVoiceVolume(int value);
    void SetMusicVolume(int value);
    void SetMovieVolume(int value);

    void ToggleVerbose();
    bool IsFpsCounterOn() const { return fpsCounter_; }
    void ToggleFpsCounter();
    bool IsConsoleShown() const { return consoleShown_; }
    void ToggleConsole() { consoleShown_ = !consoleShown_; }

    int GetScreenWidth() const { return screenWidth_; }
    int GetScreenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);

    // ---- Music, ambient and movie requests ----
    // Ignored while a movie is pending; a null name asks for silence.
    void PlayMusic(const char* name, int extraTicks);
    const std::string& GetMusicName() const { return musicName_; }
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
    // next frame, the music stops and the tick schedule resynchronises.
    void PlayMovie(const char* name);
    const std::string& GetPendingMovie() const { return pendingMovie_; }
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
    // A numeric setting of the configuration file with its default and the
    // range the rest of the program can use.
    struct IntSetting {
        const char* key;
        int CEngine::*field;
        int defaultValue;
        int minimum;
        int maximum;
    };
    static const std::array<IntSetting, 13> kIntSettings;

    struct HandedOverBox {
        std::string text;
        bool question = false;
        bool answered = false;
    };

    bool TakeKey(OneShotKey key);
    void SetAllDefaults();
    void OpenSessionLog();
    // True for OK.
    bool ShowBox(std::string_view text, bool question);
    void ClearActionStates();
    // Reads one device's events after a lost-input recovery; false when the
    // device failed (the action state is then cleared at the end of the poll).
    template <class Event, class Read> bool ReadDevice(std::vector<Event>& events, Read read);
    void HandleKey(int code, bool down);
    void HandleMouseButton(int code, bool down);
    void HandleWheel(int code);
    void BindCapturedCode(int code);
    int InputLineLength() const;
    int ClampedInputLength();

    // Runs one process's Update or Draw; a process replaced meanwhile is
    // deleted afterwards.
    template <class Call> void RunProcess(std::string_view name, Call call);

    std::unique_ptr<CList> processes_;
    CProcess* runningProcess_ = nullptr;
    std::unique_ptr<CProcess> replacedProcess_;

    int mouseX_ = 0;
    int mouseY_ = 0;
    bool mouseActive_ = false;
    std::array<bool, kActionCount> pressed_{};
    std::array<bool, kActionCount> released_{};
    std::array<bool, kActionCount> held_{};
    std::array<int, kActionCount> bindings_{};
    std::array<int, kActionCount> bindingsBackup_{};
    int sensitivityBackup_ = 0;
    int capturingAction_ = -1;

    char* inputLine_ = nullptr;
    int inputCapacity_ = 0;
    int inputCaret_ = 0;
    std::array<bool, 8> oneShot_{};

    std::string cdPath_;
    std::string language_;
    int displayResolution_ = 0;
    int displayMode_ = 0;
    int textureMode_ = 0;
    int textureQuality_ = 0;
    int textureFilter_ = 0;
    int displayMethod_ = 0;
    int shadowReflect_ = 0;
    int gamma_ = 0;
    int sensitivity_ = 0;
    bool verboseMode_ = false;
    bool fpsCounter_ = false;
    bool consoleShown_ = false;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    int soundVolume_ = 0;
    int voiceVolume_ = 0;
    int musicVolume_ = 0;
    int movieVolume_ = 0;

    std::string musicName_;
    int musicExtraTicks_ = 0;
    bool musicChangeRequested_ = false;
    float musicFade_ = 1.0f;
    float musicFadeTarget_ = 1.0f;
    float musicFadeStep_ = 0.0f;
    std::string ambientName_;
    std::string pendingMovie_;

    // Read by the worker threads without a lock.
    std::atomic<bool> quit_{false};
    std::atomic<bool> restart_{false};
    int mouseHoldCount_ = 0;
    bool loadingScreen_ = false;
    bool preloadDone_ = false;
    float progressStart_ = 0.0f;
    float progressEnd_ = 1.0f;
    bool listenerUpdateRequested_ = true;
    bool developerMode_ = false;

    platform::InputDevice* input_ = nullptr;
    CScreenHooks* hooks_ = nullptr;

    UniqueFile log_;
    std::mutex logMutex_;

    std::thread::id mainThread_;
    std::mutex boxMutex_;
    std::condition_variable boxAnswered_;
    std::deque<std::shared_ptr<HandedOverBox>> handedOverBoxes_;

    CCoreHost* previousHost_ = nullptr;
    CScriptEngine* previousScriptEngine_ = nullptr;
};

extern CEngine* g_engine;
