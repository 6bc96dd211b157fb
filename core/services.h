// What the core asks of the program around it: the session log, the fatal
// error box, the verbose setting and the missing-file prompt. The runtime
// installs its engine as the host; tests install a recorder. Without a host
// the log goes to standard output and errors end quietly.
#pragma once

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

void LogPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void FatalError(std::string_view text);
bool IsVerbose();
