/*
 * Finds the cursor, a named fader and the small text on the running engine, each null without one;
 * showing or hiding the cursor does nothing when none is found.
 */
#include "world/level/level_processes.h"

#include "runtime/screens/cursor_process.h"
#include "runtime/screens/fader_process.h"
#include "runtime/screens/text_process.h"

CCursorProcess* FindCursorProcess() { return g_engine ? g_engine->GetCursor() : nullptr; }

CFaderProcess* FindFader(const char* name) { return FindScreen<CFaderProcess>(name); }

CTextProcess* FindSmallText() { return g_engine ? g_engine->GetSmallText() : nullptr; }

void ShowLevelCursor(bool plainMode) {
    if (CCursorProcess* const cursor = FindCursorProcess()) {
        cursor->ShowCursor();
        // Mode 0 is set only when asked; otherwise the cursor keeps the mode it had.
        if (plainMode)
            cursor->SetCursorMode(0);
    }
}

void HideLevelCursor() {
    if (CCursorProcess* const cursor = FindCursorProcess())
        cursor->HideCursor();
}
