#include "core/services.h"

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

} // namespace

CCoreHost* SetCoreHost(CCoreHost* host) {
    CCoreHost* const previous = g_host;
    g_host = host ? host : &g_defaultHost;
    return previous;
}

CCoreHost& GetCoreHost() { return *g_host; }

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
        g_host->WriteLog(std::string_view(small, length));
        return;
    }
    std::vector<char> large(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(large.data(), large.size(), format, again);
    va_end(again);
    g_host->WriteLog(std::string_view(large.data(), length));
}

void FatalError(std::string_view text) { g_host->ShowFatalError(text); }

bool IsVerbose() { return g_host->IsVerbose(); }
