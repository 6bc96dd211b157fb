/*
 * Keeps one process-wide show count and touches SDL only when that count crosses between -1 and 0.
 */
#include "platform/cursor.h"

#include <SDL.h>

namespace platform {

namespace {
int g_showCount = 0;
} // namespace

void ApplyCursorState() {
    // Before video starts nothing is applied; the window's opening applies it.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(g_showCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
}

int ShowCursor(bool show) {
    const bool wasVisible = g_showCount >= 0;
    g_showCount += show ? 1 : -1;
    if (wasVisible != (g_showCount >= 0))
        ApplyCursorState();
    return g_showCount;
}

int GetCursorShowCount() { return g_showCount; }

} // namespace platform
