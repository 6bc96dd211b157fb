// Message boxes over the game window. Automated runs set the environment
// variable KORVA_MSGBOX to "ok" or "cancel": no box is shown, that answer is
// returned at once, and the caller writes the caption and text to the
// session log instead.
#pragma once

#include <string_view>

namespace platform {

enum class MessageBoxIcon { Error, Information };
enum class MessageBoxButtons { Ok, OkCancel };
enum class MessageBoxAnswer { Ok, Cancel };

struct MessageBoxResult {
    MessageBoxAnswer answer = MessageBoxAnswer::Ok;
    bool automated = false; // answered by KORVA_MSGBOX, nothing was shown
};

MessageBoxResult ShowMessageBox(std::string_view caption, std::string_view text, MessageBoxIcon icon,
                                MessageBoxButtons buttons);

} // namespace platform
