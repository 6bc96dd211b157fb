// CConsoleProcess: the developer console, registered as "console". With the
// developer switch, releasing the console action opens a full-screen
// overlay over everything: the tail of the session log, an input line with
// a green prompt, a command history kept in the engine variables
// consolebuffer0..30, consolebuffersize and consolebufferpos (so it is
// saved with save/config.ini), Tab completion and one-line scrolling.
// Entered lines go to ExecuteConsoleCommand, whose answers land in the log
// and so in the view. Shown or not, the process also draws the
// frames-per-second counter and takes screenshots on the screenshot action.
//
// Everything is printed through the text process "consoletext" (see
// console_output.h), which is emptied every tick, so the console prints
// anew every tick.
#pragma once

#include "core/entities/process.h"
#include "runtime/console/console_log_view.h"

#include <string>
#include <string_view>

class CConsoleOutput;
class CEntity;

class CConsoleProcess : public CGenericProcess {
public:
    // The console line holds at most this many bytes with its terminator.
    static constexpr int kLineCapacity = 96;
    static constexpr int kHistoryEntries = 31;
    static constexpr int kScreenshotMessageTicks = 100;
    static constexpr const char* kBackgroundRenderer = "data/misc/black.rs";

    CConsoleProcess() = default;
    ~CConsoleProcess() override = default;

    bool Load() override;
    void Update() override;

    // Tab completion of a scoped name on the console line.
    void CompleteName(std::string_view line);

    // The one console line of the program and the state kept for the
    // program run (scroll line, first opening).
    static char* GetConsoleLine();
    static int GetScrollLine();
    // Back to the state of a program start (tests).
    static void ResetRunState();

private:
    void OpenOnConsoleAction();
    void UpdateShown(CConsoleOutput* out);
    void PrintLogView(CConsoleOutput* out);
    void HandleEditingKeys();
    void EnterLine();
    void RecallOlder();
    void RecallNewer();
    void CompleteLine();
    void ScrollUp();
    void ScrollDown();
    void UpdateScreenshot(CConsoleOutput* out);
    // Puts the text on the console line with the caret at its end.
    void AttachLine(std::string_view text);
    int GetHistorySize();
    CEntity* Background();

    CConsoleLogView view_;
};
