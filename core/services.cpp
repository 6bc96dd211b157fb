#include "core/services.h"

#include <atomic>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

// Standing in until the runtime installs the engine: log lines go to
// standard output, and a failed file ends the load as if Cancel was chosen.
class CDefaultHost final : public CCoreHost {
public:
    void WriteLog(std::string_view text) override {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    }
    void ShowFatalError(std::string_view text) override {
        WriteLog(text);
        WriteLog("\n");
        quitting_ = true;
    }
    bool IsVerbose() const override { return false; }
    bool IsQuitting() const override { return quitting_; }
    std::string GetCdPath() const override { return {}; }
    void ReportFileError(std::string_view) override { quitting_ = true; }

private:
    bool quitting_ = false;
};

CDefaultHost g_defaultHost;
CCoreHost* g_host = &g_defaultHost;
std::atomic<FatalBoxWatch> g_fatalBoxWatch{nullptr};
std::atomic<FilePromptWatch> g_filePromptWatch{nullptr};

// An open scope of one kind on this thread: what it let through and what
// it held back.
struct SLogScopeState {
    bool open = false;
    std::int64_t lines = 0;
    std::int64_t bytes = 0;
    std::int64_t heldLines = 0;
    std::int64_t heldBytes = 0;
    // A run's error line has been let through past the bound.
    bool errorWritten = false;

    bool IsHolding() const { return heldLines > 0 || heldBytes > 0; }
    void Hold(std::int64_t textLines, std::int64_t textBytes) {
        heldLines += textLines;
        heldBytes += textBytes;
    }
};

thread_local SLogScopeState t_run;
thread_local SLogScopeState t_tick;
// The last text let through ended inside a line (a line that comes in pieces).
thread_local bool t_insideLine = false;

SLogScopeState& ScopeState(CLogScope::EKind kind) { return kind == CLogScope::EKind::Run ? t_run : t_tick; }

std::int64_t CountLines(std::string_view text) {
    std::int64_t lines = 0;
    for (const char c : text)
        lines += c == '\n';
    return lines;
}

// Whether the tick's scope lets the text through; what it holds back is counted.
bool PassesTick(std::string_view text, std::int64_t lines) {
    if (!t_tick.open)
        return true;
    const auto bytes = static_cast<std::int64_t>(text.size());
    if (t_tick.IsHolding() || t_tick.bytes >= CLogScope::kTickBytes) {
        t_tick.Hold(lines, bytes);
        return false;
    }
    t_tick.lines += lines;
    t_tick.bytes += bytes;
    return true;
}

// Whether the scopes open on this thread let the text through.
bool PassesScopes(std::string_view text) {
    const std::int64_t lines = CountLines(text);
    if (t_run.open) {
        if (t_run.IsHolding() || t_run.lines >= CLogScope::kRunLines) {
            t_run.Hold(lines, static_cast<std::int64_t>(text.size()));
            return false;
        }
        t_run.lines += lines;
    }
    return PassesTick(text, lines);
}

void Write(std::string_view text) {
    if (text.empty())
        return;
    t_insideLine = text.back() != '\n';
    g_host->WriteLog(text);
}

} // namespace

CCoreHost* SetCoreHost(CCoreHost* host) {
    CCoreHost* const previous = g_host;
    g_host = host ? host : &g_defaultHost;
    return previous;
}

CCoreHost& GetCoreHost() { return *g_host; }

FatalBoxWatch SetFatalBoxWatch(FatalBoxWatch watch) { return g_fatalBoxWatch.exchange(watch); }

FatalBoxWatch GetFatalBoxWatch() { return g_fatalBoxWatch.load(); }

FilePromptWatch SetFilePromptWatch(FilePromptWatch watch) { return g_filePromptWatch.exchange(watch); }

FilePromptWatch GetFilePromptWatch() { return g_filePromptWatch.load(); }

void LogPrintf(const char* format, ...) {
    char small[1024];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        return;
    }
    if (static_cast<std::size_t>(length) < sizeof small) {
        va_end(again);
        const std::string_view text(small, length);
        if (PassesScopes(text))
            Write(text);
        return;
    }
    std::vector<char> large(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(large.data(), large.size(), format, again);
    va_end(again);
    const std::string_view text(large.data(), length);
    if (PassesScopes(text))
        Write(text);
}

void LogRunError(std::string_view line) {
    if (!t_run.open || t_run.errorWritten) {
        LogPrintf("%.*s", static_cast<int>(line.size()), line.data());
        return;
    }
    t_run.errorWritten = true;
    const std::int64_t lines = CountLines(line);
    t_run.lines += lines;
    if (PassesTick(line, lines))
        Write(line);
}

void FatalError(std::string_view text) { g_host->ShowFatalError(text); }

bool IsVerbose() { return g_host->IsVerbose(); }

CLogScope::CLogScope(EKind kind) : kind_(kind) {
    SLogScopeState& state = ScopeState(kind);
    if (state.open)
        return;
    state = SLogScopeState{};
    state.open = true;
    outermost_ = true;
}

CLogScope::~CLogScope() {
    if (!outermost_)
        return;
    SLogScopeState& state = ScopeState(kind_);
    const SLogScopeState closed = state;
    state = SLogScopeState{};
    if (!closed.IsHolding())
        return;
    // On a line of its own, after a line left in pieces.
    const char* const start = t_insideLine ? "\n" : "";
    const char* const lines = closed.heldLines == 1 ? "line" : "lines";
    char line[160];
    int length = 0;
    if (kind_ == EKind::Run)
        length = std::snprintf(line, sizeof line,
                               "%sThis script run wrote %" PRId64 " more %s, left out of the log\n", start,
                               closed.heldLines, lines);
    else
        length =
            std::snprintf(line, sizeof line,
                          "%sThis tick wrote %" PRId64 " more %s (%" PRId64 " bytes), left out of the log\n",
                          start, closed.heldLines, lines, closed.heldBytes);
    const std::string_view text(line, static_cast<std::size_t>(length));
    // A run's count is one more line of the tick it ran in.
    if (kind_ == EKind::Tick || PassesTick(text, 1))
        Write(text);
}
