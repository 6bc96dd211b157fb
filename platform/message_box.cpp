/*
 * Shows an SDL message box over the current GL window, or answers at once when KORVA_MSGBOX is
 * set. While the box stands, a BlockingWait makes a quit signal end the program at once rather
 * than wait for an answer.
 */
#include "platform/message_box.h"

#include "platform/quit_signals.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

MessageBoxResult ShowMessageBox(std::string_view caption, std::string_view text, MessageBoxIcon icon,
                                MessageBoxButtons buttons) {
    if (const char* automatic = std::getenv("KORVA_MSGBOX"); automatic && *automatic) {
        // Any non-empty value answers. Only exactly "cancel" with a Cancel button gives Cancel;
        // every other value gives Ok.
        const bool cancel = std::strcmp(automatic, "cancel") == 0 && buttons == MessageBoxButtons::OkCancel;
        return {cancel ? MessageBoxAnswer::Cancel : MessageBoxAnswer::Ok, true};
    }

    // These copies give SDL the NUL-terminated strings it needs.
    const std::string captionText(caption);
    const std::string bodyText(text);
    SDL_MessageBoxButtonData choices[2] = {};
    int count = 0;
    // Button id 1 is OK, chosen by Return; id 0 is Cancel, chosen by Escape. Any id other than 1
    // reads as Cancel.
    choices[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "OK"};
    if (buttons == MessageBoxButtons::OkCancel)
        choices[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Cancel"};

    SDL_MessageBoxData data = {};
    data.flags = icon == MessageBoxIcon::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    data.window = SDL_GL_GetCurrentWindow();
    data.title = captionText.c_str();
    data.message = bodyText.c_str();
    data.numbuttons = count;
    data.buttons = choices;

    int pressed = 0;
    // Nobody may be there to answer: a quit signal ends the program here.
    const BlockingWait waiting;
    if (SDL_ShowMessageBox(&data, &pressed) != 0)
        pressed =
            buttons == MessageBoxButtons::OkCancel ? 0 : 1; // no box could be shown: Cancel where offered
    return {pressed == 1 ? MessageBoxAnswer::Ok : MessageBoxAnswer::Cancel, false};
}

} // namespace platform
