// The standard processes the level's tick works on, found by name on the
// running engine (null when there is no engine or no such process), and
// the few things it asks of the cursor.
#pragma once

#include "core/entities/process.h"
#include "runtime/engine.h"

class CCursorProcess;
class CFaderProcess;
class CTextProcess;

template <class Screen> Screen* FindScreen(const char* name) {
    return g_engine ? dynamic_cast<Screen*>(g_engine->FindProcess(name)) : nullptr;
}

CCursorProcess* FindCursorProcess();
CFaderProcess* FindFader(const char* name);
CTextProcess* FindSmallText();

// The cursor entity shown (in the plain mode, when asked) or hidden.
void ShowLevelCursor(bool plainMode);
void HideLevelCursor();
