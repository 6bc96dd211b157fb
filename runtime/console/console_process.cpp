// The developer console's tick: opening and closing, the log view, the
// input line with its history, completion and scrolling, the
// frames-per-second line and screenshots.
#include "runtime/console/console_process.h"

#include "core/entities/entity.h"
#include "core/services.h"
#include "core/variables/numbers.h"
#include "runtime/console/console_commands.h"
#include "runtime/console/console_completion.h"
#include "runtime/console/console_output.h"
#include "runtime/engine.h"
#include "runtime/graphics/graphics_system.h"
#include "runtime/key_bindings.h"
#include "runtime/shell/shell.h"
#include "runtime/shell/shell_flags.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// Alignment flags of the text process.
constexpr int kLeftTop = 1 | 4;
constexpr int kRightTop = 2 | 4;
constexpr int kLeftBottom = 1 | 8;

// Text space of "consoletext" (view distance 1536): x from -768 to 768,
// y from 576 to -576.
constexpr float kLeft = -768.0f;
// The 31 log rows run from y 512 downwards in steps of 32, so the last row sits at -448, above the
// prompt at -512.
constexpr float kLogTop = 512.0f;
constexpr float kLogLineStep = 32.0f;
constexpr float kPromptY = -512.0f;
constexpr float kLineX = -752.0f;

// State of the program run.
char g_consoleLine[CConsoleProcess::kLineCapacity] = {};
// -1 keeps the view at the end of the log. Any other value is the index of the last view line
// shown, in the form CConsoleLogView::Fill takes it.
int g_scrollLine = -1;
bool g_firstOpening = true;

CVariable* EngineVariable(std::string_view name) { return g_engine->GetVariable(name); }

void PrintText(CConsoleOutput* out, float x, float y, const std::string& text, int caret = -1) {
    if (out)
        out->Print(x, y, text.c_str(), false, caret, nullptr);
}

void SetStyle(CConsoleOutput* out, int alignment, float red, float green, float blue) {
    if (!out)
        return;
    out->SetAlignment(alignment);
    out->SetColour(red, green, blue);
}

} // namespace

// Once SetInputLine has been given this buffer, the input system edits it in place.
char* CConsoleProcess::GetConsoleLine() { return g_consoleLine; }

int CConsoleProcess::GetScrollLine() { return g_scrollLine; }

void CConsoleProcess::ResetRunState() {
    g_consoleLine[0] = '\0';
    g_scrollLine = -1;
    g_firstOpening = true;
}

bool CConsoleProcess::Load() {
    SetView(0.0f, 0.05f, 1.0f, 0.9f, 0.75f);
    SetPosition(0.0f, 0.0f, -512.0f);
    CProcess::Update();
    // The entity is registered under "background", the name that Background looks up on every
    // tick.
    auto* const background = new CEntity(this);
    background->SetRenderer(kBackgroundRenderer);
    background->FadeAlpha(0.0f, 1.0f);
    background->Update(false);
    AddEntity("background", background);
    return true;
}

CEntity* CConsoleProcess::Background() { return FindEntity("background"); }

void CConsoleProcess::Update() {
    // The output is looked up anew each tick from the "consoletext" process. A null output turns
    // every print below into a no-op.
    CConsoleOutput* const out = FindConsoleOutput(g_engine->FindProcess("consoletext"));
    OpenOnConsoleAction();
    if (!g_engine->IsConsoleShown()) {
        // The input line is released only while it is still the console's buffer, so a line bound
        // by another part of the program is left alone.
        if (g_engine->GetInput().GetInputLine() == g_consoleLine)
            g_engine->GetInput().SetInputLine(nullptr, 0, 0);
        if (CEntity* background = Background())
            background->FadeAlpha(0.0f, 1.0f);
    } else {
        UpdateShown(out);
    }
    // fflush(nullptr) flushes every output stream, so lines logged this tick are in the file when
    // the log view rereads it.
    std::fflush(nullptr);

    if (g_engine->GetSettings().IsFpsCounterOn()) {
        SetStyle(out, kRightTop, 1.0f, 1.0f, 0.8f);
        PrintText(out, 766.0f, 576.0f, FormatInt(GetFramesPerSecond()) + " fps");
    }
    UpdateScreenshot(out);

    if (CEntity* background = Background())
        background->Update(false);
    CProcess::Update();
}

void CConsoleProcess::OpenOnConsoleAction() {
    // Only a hidden console opens here: while it is shown the key reaches
    // it as the one-shot console key, which closes it and takes the hold
    // back. Opening twice would give the hold back twice.
    if (!g_engine->GetInput().WasReleased(kActionConsole) || !g_engine->IsDeveloperMode() ||
        g_engine->IsConsoleShown())
        return;
    // This release is paired with the AddMouseHold made when the console closes.
    g_engine->GetInput().ReleaseMouseHold();
    g_engine->ToggleConsole();
    if (g_firstOpening) {
        g_firstOpening = false;
        ExecuteConsoleCommand("version");
    }
}

void CConsoleProcess::UpdateShown(CConsoleOutput* out) {
    PrintLogView(out);
    SetStyle(out, kLeftBottom, 0.0f, 1.0f, 0.0f);
    PrintText(out, kLeft, kPromptY, "]");
    if (out)
        out->SetColour(1.0f, 1.0f, 1.0f);

    CVariable* const position = EngineVariable("consolebufferpos");
    // -1 means that no history entry is recalled. An empty variable, as on a first run, is given
    // that value.
    if (position->IsEmpty())
        position->SetInt(-1);
    // When something else has taken the input line, the buffer is cleared and bound again with the
    // caret at 0.
    if (g_engine->GetInput().GetInputLine() != g_consoleLine) {
        g_consoleLine[0] = '\0';
        g_engine->GetInput().SetInputLine(g_consoleLine, kLineCapacity, 0);
    }

    // Both keys are taken before the test, so neither stays pending for the next tick.
    const bool escape = g_engine->GetInput().TakeEscapeKey();
    const bool consoleKey = g_engine->GetInput().TakeConsoleKey();
    if (escape || consoleKey) {
        g_scrollLine = -1;
        position->SetInt(-1);
        g_engine->ToggleConsole();
        g_engine->GetInput().AddMouseHold();
    } else {
        PrintText(out, kLineX, kPromptY, g_consoleLine, g_engine->GetInput().GetInputCursor());
        HandleEditingKeys();
    }
    if (CEntity* background = Background())
        background->FadeAlpha(0.8f, 1.0f);
}

void CConsoleProcess::PrintLogView(CConsoleOutput* out) {
    UniqueFile log = OpenFile(CEngine::kSessionLogPath, "r");
    view_.Fill(log.get(), g_scrollLine);
    SetStyle(out, kLeftTop, 1.0f, 1.0f, 1.0f);
    for (int row = 0; row < CConsoleLogView::kLines; ++row)
        PrintText(out, kLeft, kLogTop - kLogLineStep * static_cast<float>(row), view_.GetLine(row));
}

// At most one key a tick.
void CConsoleProcess::HandleEditingKeys() {
    if (g_engine->GetInput().TakeEnterKey())
        EnterLine();
    else if (g_engine->GetInput().TakeUpKey())
        RecallOlder();
    else if (g_engine->GetInput().TakeDownKey())
        RecallNewer();
    else if (g_engine->GetInput().TakeTabKey())
        CompleteLine();
    else if (g_engine->GetInput().TakePageUpKey())
        ScrollUp();
    else if (g_engine->GetInput().TakePageDownKey())
        ScrollDown();
}

// The history size as stored, kept within what the history can hold (the
// configuration file may say anything).
int CConsoleProcess::GetHistorySize() {
    // A stored 50 gives 31, and a stored -3 gives 0.
    return std::clamp(EngineVariable("consolebuffersize")->GetInt(), 0, kHistoryEntries);
}

void CConsoleProcess::EnterLine() {
    const std::string line = g_consoleLine;
    if (!line.empty()) {
        // Each entry moves one slot older, from 29 into 30 down to 0 into 1, dropping the oldest
        // before the new line goes into slot 0. An empty line is not stored but is still echoed
        // and executed.
        for (int i = kHistoryEntries - 1; i > 0; --i) {
            const std::string older = EngineVariable(JoinNameIndex("consolebuffer", i - 1))->GetString();
            EngineVariable(JoinNameIndex("consolebuffer", i))->SetString(older);
        }
        EngineVariable("consolebuffersize")->SetInt(std::min(GetHistorySize() + 1, kHistoryEntries));
        EngineVariable("consolebuffer0")->SetString(line);
    }
    g_scrollLine = -1;
    EngineVariable("consolebufferpos")->SetInt(-1);
    // The echo carries the same "]" as the prompt. It is written before the command runs, so the
    // command's answers follow it in the log.
    LogPrintf("]%s\n", line.c_str());
    ExecuteConsoleCommand(line);
    g_consoleLine[0] = '\0';
    g_engine->GetInput().SetInputLine(g_consoleLine, kLineCapacity, 0);
}

void CConsoleProcess::RecallOlder() {
    CVariable* const position = EngineVariable("consolebufferpos");
    // With three stored entries, repeated Up moves the position from -1 to 0, 1 and 2, and then it
    // stays at 2. With none stored it stays at -1 and the line is left as it is.
    int entry = std::clamp(position->GetInt(), -1, kHistoryEntries - 1);
    if (entry < GetHistorySize() - 1)
        ++entry;
    position->SetInt(entry);
    if (entry >= 0)
        AttachLine(EngineVariable(JoinNameIndex("consolebuffer", entry))->GetString());
}

void CConsoleProcess::RecallNewer() {
    CVariable* const position = EngineVariable("consolebufferpos");
    int entry = std::clamp(position->GetInt(), -1, kHistoryEntries - 1);
    if (entry > -1)
        --entry;
    position->SetInt(entry);
    // Coming back to -1 empties the console line.
    AttachLine(entry == -1 ? "" : EngineVariable(JoinNameIndex("consolebuffer", entry))->GetString());
}

void CConsoleProcess::CompleteLine() {
    // The view returns to the end so that candidates listed in the log are visible.
    g_scrollLine = -1;
    const std::string line = g_consoleLine;
    const std::string completed = CompleteConsoleLine(line);
    if (completed != line)
        AttachLine(completed);
}

void CConsoleProcess::CompleteName(std::string_view line) {
    const std::string completed = CompleteConsoleName(line);
    if (completed != line)
        AttachLine(completed);
}

void CConsoleProcess::ScrollUp() {
    // The line count includes the final empty read, so count minus 2 is the index of the last
    // entry. With a count of 41, the first Page Up sets 39, and each further key lowers it by one,
    // never below 0.
    g_scrollLine = g_scrollLine == -1 ? view_.GetLineCount() - 2 : g_scrollLine - 1;
    g_scrollLine = std::max(g_scrollLine, 0);
}

void CConsoleProcess::ScrollDown() {
    if (g_scrollLine == -1)
        return;
    // With a count of 41 the scroll line goes from 37 to 38, then from 38 straight back to -1,
    // following the end again.
    if (++g_scrollLine >= view_.GetLineCount() - 2)
        g_scrollLine = -1;
}

void CConsoleProcess::AttachLine(std::string_view text) {
    // The text is cut to kLineCapacity - 1 bytes so the terminator fits, and the caret goes after
    // the copied text.
    const std::size_t length = std::min<std::size_t>(text.size(), kLineCapacity - 1);
    std::memcpy(g_consoleLine, text.data(), length);
    g_consoleLine[length] = '\0';
    g_engine->GetInput().SetInputLine(g_consoleLine, kLineCapacity, static_cast<int>(length));
}

void CConsoleProcess::UpdateScreenshot(CConsoleOutput* out) {
    CVariable* const fileName = GetVariable("screenshotfilename");
    CVariable* const ticks = GetVariable("screenshotmessage");
    if (g_engine->GetInput().WasPressed(kActionScreenshot)) {
        // Without a graphics system, the press is handled as a failed write.
        const std::optional<std::string> written = g_graphics ? g_graphics->SaveScreenshot() : std::nullopt;
        if (written) {
            fileName->SetString(*written);
            LogPrintf("Wrote: ./%s\n", written->c_str());
            // The file name and a tick count are kept in process variables, so the message stays
            // on screen for the next 100 ticks.
            ticks->SetInt(kScreenshotMessageTicks);
        } else {
            LogPrintf("Could not write a screenshot.\n");
        }
        RequestResync();
    }
    const int left = ticks->GetInt();
    if (left <= 0)
        return;
    ticks->SetInt(left - 1);
    const std::string message = std::string("Wrote: ./") + fileName->GetString();
    // The message is drawn twice, first in black 2 units to the right of and below the pale yellow
    // copy, as its shadow.
    SetStyle(out, kLeftTop, 0.0f, 0.0f, 0.0f);
    PrintText(out, -764.0f, 574.0f, message);
    if (out)
        out->SetColour(1.0f, 1.0f, 0.8f);
    PrintText(out, -766.0f, 576.0f, message);
}
