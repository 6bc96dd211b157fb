/*
 * Finds the cursor, fader and small-text processes through the engine, giving null when there is
 * no engine, and shows or hides the level cursor.
 */
#include "world/level_processes.h"

#include "runtime/cursor_process.h"
#include "runtime/fader_process.h"
#include "runtime/text_process.h"

CCursorProcess* FindCursorProcess() { return g_engine ? g_engine->GetCursor() : nullptr; }

CFaderProcess* FindFader(const char* name) { return FindScreen<CFaderProcess>(name); }

CTextProcess* FindSmallText() { return g_engine ? g_engine->GetSmallText() : nullptr; }

void ShowLevelCursor(bool plainMode) {
    if (CCursorProcess* const cursor = FindCursorProcess()) {
        cursor->ShowCursor();
        // Plain mode also resets the cursor to mode 0.
        if (plainMode)
            cursor->SetCursorMode(0);
    }
}

void HideLevelCursor() {
    if (CCursorProcess* const cursor = FindCursorProcess())
        cursor->HideCursor();
}
