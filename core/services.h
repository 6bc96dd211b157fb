// What the core asks of the program around it: the session log, the fatal
// error box, the verbose setting and the missing-file prompt. The runtime
// installs its engine as the host; tests install a recorder. Without a host
// the log goes to standard output and errors end quietly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CCoreHost {
public:
    virtual ~CCoreHost() = default;

    // One piece of session-log text, already formatted (it carries its own newlines).
    virtual void WriteLog(std::string_view text) = 0;
    // The fatal box: shows the text and sets the quit flag.
    virtual void ShowFatalError(std::string_view text) = 0;
    virtual bool IsVerbose() const = 0;
    virtual bool IsQuitting() const = 0;
    // The folder tried before a data path when the path itself does not open.
    virtual std::string GetCdPath() const = 0;
    // The insert-disc prompt for a path that did not open; Cancel sets the quit flag.
    virtual void ReportFileError(std::string_view path) = 0;
};

// Installs the host (null restores the default one). Returns the previous host.
CCoreHost* SetCoreHost(CCoreHost* host);
CCoreHost& GetCoreHost();

// A watch told of every fatal box the program's host shows, from the
// thread that raised it and before the box: the engine tells it of each of
// its own, those of its constructor included, and the fuzz targets that
// read what players bring fail on one. Null for none; returns the watch
// before.
using FatalBoxWatch = void (*)(std::string_view text);
FatalBoxWatch SetFatalBoxWatch(FatalBoxWatch watch);
FatalBoxWatch GetFatalBoxWatch();

// A watch told of every insert-disc prompt the program's host shows, with
// the path asked for, before the prompt: the fuzz targets that read what
// players bring fail on one, as on a fatal box (Cancel ends the game, OK
// asks again). Null for none; returns the watch before.
using FilePromptWatch = void (*)(std::string_view path);
FilePromptWatch SetFilePromptWatch(FilePromptWatch watch);
FilePromptWatch GetFilePromptWatch();

void LogPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The line that ends a script run with an error (where it stopped and why):
// written past the run's bound of lines, once a run; a second one, and any
// beyond the tick's bound, are held back as other lines are.
void LogRunError(std::string_view line);
void FatalError(std::string_view text);
bool IsVerbose();

// What one stretch of the main thread's work may write to the log. Scripts
// and data that levels and saved games bring can make a line come on every
// step of a script run and from every character of a tick, each line
// different. A script run opens a scope of its first kRunLines lines (runs
// nested in it through built-in calls count towards it), the level's tick
// one of its first kTickBytes bytes (a line that starts within them is
// written whole). Once a scope is past its bound, whatever else comes while
// it lives is counted instead of written, and one line says how much when
// it closes. A scope opened inside one of its kind adds nothing. Lines of
// other threads (textures streaming, movies) are not bounded here.
class CLogScope {
public:
    enum class EKind { Run, Tick };
    // The shipped scripts write no line in a run but for errors, one each;
    // the busiest tick of the shipped game (a level change in verbose mode)
    // writes under two kilobytes.
    static constexpr std::int64_t kRunLines = 8;
    static constexpr std::int64_t kTickBytes = std::int64_t{32} << 10;

    explicit CLogScope(EKind kind);
    ~CLogScope();
    CLogScope(const CLogScope&) = delete;
    CLogScope& operator=(const CLogScope&) = delete;

private:
    const EKind kind_;
    bool outermost_ = false;
};
