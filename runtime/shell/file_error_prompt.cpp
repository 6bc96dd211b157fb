#include "runtime/shell/file_error_prompt.h"

#include "core/variables/numbers.h"

#include <mutex>

namespace {

// Lives for the whole run; loads on the worker threads report too.
std::mutex g_promptMutex;
std::string g_lastReportedPath;
int g_repeatCount = 0;
bool g_anyReported = false;

constexpr int kShortPromptCount = 4;

} // namespace

std::string ComposeFileErrorText(std::string_view path, std::string_view cdPath, bool* first) {
    int repeat = 0;
    {
        std::lock_guard lock(g_promptMutex);
        if (!g_anyReported || path != g_lastReportedPath) {
            g_lastReportedPath = path;
            g_repeatCount = 0;
            g_anyReported = true;
        } else {
            ++g_repeatCount;
        }
        repeat = g_repeatCount;
    }
    if (first)
        *first = repeat == 0;

    // Files under "data2/" are on disc 2; "data/" carries no disc number.
    const bool underData = path.starts_with("data");
    const int disc = underData ? ParseInt(path.substr(4)) : 0;
    // The disc folder is set to "D:/" when the devices start; an empty one
    // names that drive rather than a character that cannot be shown.
    const std::string drive(1, cdPath.empty() ? 'D' : cdPath.front());
    const std::string named = "Error reading file: " + std::string(path) + "\n\n";

    if (disc != 0) {
        const std::string prompt = "Please insert game disc " + FormatInt(disc) + " in drive " + drive + ":.";
        return repeat < kShortPromptCount ? prompt + "\n" : named + prompt;
    }
    const std::string prompt = "Please insert game disc in drive " + drive + ":.";
    return repeat < kShortPromptCount && underData ? prompt : named + prompt;
}

void ResetFileErrorPrompt() {
    std::lock_guard lock(g_promptMutex);
    g_lastReportedPath.clear();
    g_repeatCount = 0;
    g_anyReported = false;
}
