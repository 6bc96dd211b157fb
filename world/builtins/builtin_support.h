// What several groups of built-ins share: the globals by name and the
// feedback line that floats over the player.
#pragma once

#include <string>
#include <string_view>

class CLevel;
class CVariable;

// The global of that name (made when absent).
CVariable& BuiltinGlobal(std::string_view name);

// "<text of the message global> : <detail>" floating over the player (over
// the level's own position when it has no player) in yellow. The texts are
// joined, never used as a format.
void ShowItemFeedback(CLevel& level, std::string_view message, std::string_view detail);
