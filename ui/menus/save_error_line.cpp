#include "ui/menus/save_error_line.h"

#include "core/entities/process.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "runtime/screens/text_process.h"

void ShowSaveErrorLine(CProcess& screen) {
    CVariable* const counter = screen.FindVariable("saveerrormessage");
    if (!counter || counter->GetInt() <= 0)
        return;
    counter->SetInt(counter->GetInt() - 1);
    auto* const text = g_engine ? dynamic_cast<CTextProcess*>(g_engine->FindProcess("text")) : nullptr;
    if (!text)
        return;
    constexpr const char* kLine = "No saved game selected";
    text->SetAlignment(0);
    text->SetAlpha(1.0f);
    // A black shadow, then the line 2 left and 2 up of it.
    text->SetColour(0.0f, 0.0f, 0.0f);
    text->Print(2.0f, 50.0f, kLine);
    text->SetColour(1.0f, 1.0f, 0.8f);
    text->Print(0.0f, 52.0f, kLine);
}
