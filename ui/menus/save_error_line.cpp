/*
 * Shows a one-line message for a limited number of calls. A counter variable on the screen drops
 * by one on each call, and the line is printed through the engine's "text" process while the
 * counter was above zero. ShowSaveErrorLine and ShowNoticeLine fix the counter, the text and the
 * height.
 */
#include "ui/menus/save_error_line.h"

#include "core/entities/process.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "runtime/screens/text_process.h"

#include <string>

void ShowCountedLine(CProcess& screen, const char* counter, std::string_view line, float y) {
    CVariable* const count = screen.FindVariable(counter);
    if (!count || count->GetInt() <= 0)
        return;
    // The counter drops before the text process is looked up, so the message runs out even on
    // calls where it cannot be printed.
    count->SetInt(count->GetInt() - 1);
    auto* const text = g_engine ? dynamic_cast<CTextProcess*>(g_engine->FindProcess("text")) : nullptr;
    if (!text)
        return;
    text->SetAlignment(0);
    text->SetAlpha(1.0f);
    // A black shadow, then the line 2 left and 2 up of it.
    text->SetColour(0.0f, 0.0f, 0.0f);
    text->Print(2.0f, y - 2.0f, line);
    text->SetColour(1.0f, 1.0f, 0.8f);
    text->Print(0.0f, y, line);
}

void ShowSaveErrorLine(CProcess& screen) {
    ShowCountedLine(screen, "saveerrormessage", "No saved game selected", 52.0f);
}

void ShowNoticeLine(CProcess& screen) {
    const std::string line = screen.GetVariable("notice")->GetString();
    ShowCountedLine(screen, "noticecount", line, 82.0f);
}
