// What several groups of built-ins share: the globals by name, the
// feedback line that floats over the player, and the charge of the work a
// built-in does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CLevel;
class CVariable;
struct SBuiltinCall;

// The global of that name (made when absent).
CVariable& BuiltinGlobal(std::string_view name);

// "<text of the message global> : <detail>" floating over the player (over
// the level's own position when it has no player) in yellow. The texts are
// joined, never used as a format.
void ShowItemFeedback(CLevel& level, std::string_view message, std::string_view detail);

// The work of reading a file of the game's folders and taking it in, by
// its size (world/work/work_prices.h); a name outside them is only looked at.
std::int64_t FileReadWork(std::string_view path, std::int64_t bytesPerStep);

// Charges the work a built-in is about to do, in steps beyond the call's
// own (world/work/work_prices.h), to the running script and the
// tick's script allowance (core/script/script_work.h). False when the
// allowance cannot hold it: the built-in then does nothing, and the script
// that called it stops there with a line that names the built-in.
bool ChargeBuiltinWork(const SBuiltinCall& call, std::int64_t steps);
