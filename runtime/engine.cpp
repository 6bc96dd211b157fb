// The engine object's life cycle, requests and flags.
#include "runtime/engine.h"

#include "runtime/script_scopes_run.h"

#include "core/files/file_namers.h"
#include "core/files/origin.h"
#include "core/maths/geometry.h"
#include "core/maths/random.h"
#include "runtime/engine_names.h"
#include "runtime/shell/shell_flags.h"

#include <algorithm>
#include <ctime>

// Set by the constructor and cleared by the destructor only while it still points at that engine,
// so a newer engine's pointer survives an older one's destruction.
CEngine* g_engine = nullptr;

namespace {

// Keeps at most kMaxTextLength characters, counted as bytes. Shorter text is copied whole.
std::string Clip(std::string_view text) { return std::string(text.substr(0, CEngine::kMaxTextLength)); }

} // namespace

CEngine::CEngine()
    : CVariableTable(kVariableCapacity, &EngineReserve()), mainThread_(std::this_thread::get_id()) {
    // The previous host and script engine are kept so the destructor can put them back, in reverse
    // order.
    previousHost_ = SetCoreHost(this);
    g_engine = this;
    previousScriptEngine_ = SetScriptEngine(this);
    CreateScriptScopes(); // kept when the shell already made them for the run

    // The seed is the wall clock in whole seconds, so engines built in the same second get the
    // same sequence.
    SeedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
    FillDegreeTables();
    consoleShown_ = false;

    ReadConfigFiles();
    OpenSessionLog();
}

CEngine::~CEngine() {
    {
        // Once the log is closed, messages from saving the configuration or destroying processes
        // reach stdout through WriteLog's fallback.
        std::lock_guard lock(logMutex_);
        log_.Close();
    }
    SaveConfigFile();
    DestroyProcesses();
    SetScriptEngine(previousScriptEngine_);
    SetCoreHost(previousHost_);
    if (g_engine == this)
        g_engine = nullptr;
}

void CEngine::OpenSessionLog() {
    UniqueFile log = OpenOwnFile(kSessionLogPath, "a+");
    // On failure the engine goes on without a log, and WriteLog writes to stdout.
    if (!log) {
        ShowFatalError(
            "Cannot open session log file.  Make sure you have enough hard disk space to run the game.");
        return;
    }
    std::lock_guard lock(logMutex_);
    log_.Attach(std::move(log));
}

bool CEngine::ClearSessionLog() {
    std::lock_guard lock(logMutex_);
    log_.Close();
    // Opening with "w" empties the file, and that handle is dropped at once. The file is then
    // opened again for appending. The mutex is held throughout, and on either failure the log
    // stays closed.
    if (!OpenOwnFile(kSessionLogPath, "w"))
        return false;
    UniqueFile log = OpenOwnFile(kSessionLogPath, "a+");
    if (!log)
        return false;
    log_.Attach(std::move(log));
    return true;
}

void CEngine::WriteLog(std::string_view text) {
    std::lock_guard lock(logMutex_);
    if (log_.IsOpen()) {
        log_.Write(text);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

std::size_t CEngine::GetMemorySize() const {
    std::size_t size = sizeof(CEngine) + CVariableTable::GetMemorySize();
    if (processes_)
        size += processes_->GetMemorySize();
    return size;
}

void CEngine::SetScreenHooks(CScreenHooks* hooks) {
    hooks_ = hooks;
    input_.SetScreenHooks(hooks);
}
// ---- Music, ambient and movie requests ----

void CEngine::PlayMusic(const char* name, int extraTicks) {
    // A pending movie blocks music requests, because PlayMovie has already set the music state.
    if (!pendingMovie_.empty())
        return;
    musicChangeRequested_ = true;
    musicName_ = name ? Clip(name) : std::string();
    musicNamedBy_ = CFileNamer::DescribeAll();
    musicOrigin_ = CurrentOrigin();
    musicExtraTicks_ = extraTicks;
}

void CEngine::SetMusicFade(float target, float step) {
    musicFadeTarget_ = target;
    musicFadeStep_ = step;
}

void CEngine::FadeMusicTo(float target) {
    // The step is the whole distance, so one StepMusicFade reaches the target. From 1.0 to 0.25
    // the step is 0.75.
    const float distance = musicFade_ > target ? musicFade_ - target : target - musicFade_;
    SetMusicFade(target, distance);
}

void CEngine::StepMusicFade() {
    if (musicFade_ > musicFadeTarget_) {
        // A gap smaller than the step snaps to the target instead of overshooting. An equal level
        // is left alone, and a zero step never moves it.
        if (musicFade_ - musicFadeTarget_ < musicFadeStep_)
            musicFade_ = musicFadeTarget_;
        else
            musicFade_ -= musicFadeStep_;
    } else if (musicFade_ < musicFadeTarget_) {
        if (musicFadeTarget_ - musicFade_ < musicFadeStep_)
            musicFade_ = musicFadeTarget_;
        else
            musicFade_ += musicFadeStep_;
    }
}

void CEngine::SetAmbientName(std::string_view name) { ambientName_ = Clip(name); }

void CEngine::PlayMovie(const char* name) {
    if (!name)
        return;
    pendingMovie_ = Clip(name);
    pendingMovieNamedBy_ = CFileNamer::DescribeAll();
    pendingMovieOrigin_ = CurrentOrigin();
    // The movie clears the music name and extra ticks and raises a change request, which asks for
    // silence.
    musicName_.clear();
    musicExtraTicks_ = 0;
    musicChangeRequested_ = true;
    RequestResync();
}

bool CEngine::TakeListenerUpdate() {
    // Read and clear, so each request is reported once. The flag starts true, so the first call
    // gives true.
    const bool requested = listenerUpdateRequested_;
    listenerUpdateRequested_ = false;
    return requested;
}

// ---- Loading screen ----

void CEngine::BeginLoadingScreen() {
    loadingScreen_ = true;
    // Only the start is reset; the end keeps the last range set.
    progressStart_ = 0.0f;
}

void CEngine::EndLoadingScreen() {
    loadingScreen_ = false;
    progressStart_ = 0.0f;
}

void CEngine::SetLoadingRange(float start, float end) {
    progressStart_ = start;
    progressEnd_ = end;
}

// ---- Quit and restart ----

void CEngine::Restart() {
    // GetVariable creates the variable when it is absent.
    GetVariable("noerase_currentgame")->SetInt(1);
    restart_ = true;
    quit_ = true;
}

CScriptScopes& CEngine::GetScriptScopes() {
    // The qualified call reaches the global accessor, not this member. The scopes are created only
    // when none exist yet.
    if (!::GetScriptScopes())
        CreateScriptScopes();
    return *::GetScriptScopes();
}
