/*
 * Finds the SDL window by id and returns its native X11 window handle, or 0 when the window is
 * missing or not on X11.
 */
#include "platform/tests/x11_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

unsigned long X11WindowId(std::uint32_t sdlWindowId) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_Window* window = SDL_GetWindowFromID(sdlWindowId);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return info.info.x11.window;
}
