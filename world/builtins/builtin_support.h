// What several groups of built-ins share: the globals by name, the
// feedback line that floats over the player, and the charge of the work a
// built-in does.
#pragma once

#include "world/work/work_prices.h"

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

// The work of opening a file of the game's folders (`open` steps), and
// reading it and taking it in, by its size (world/work/work_prices.h), or
// of asking for it when it is not there; a name outside them is only
// looked at.
std::int64_t FileReadWork(std::string_view path, std::int64_t bytesPerStep,
                          std::int64_t open = work_prices::kFileOpen);

// Charges the look at the disk for a name that a cache does not know
// (`known`: the cache's IsKnown), before the name is looked up. False when
// the allowance cannot hold it: nothing is looked for then, and the script
// stops as ChargeBuiltinWork says.
bool ChargeNameLook(const SBuiltinCall& call, bool known);

// Charges the work a built-in is about to do, in steps beyond the call's
// own (world/work/work_prices.h), to the running script and the
// tick's script allowance (core/script/script_work.h). False when the
// allowance cannot hold it: the built-in then does nothing, and the script
// that called it stops there with a line that names the built-in.
bool ChargeBuiltinWork(const SBuiltinCall& call, std::int64_t steps);

// A designer's mistake in the call that does nothing and would say nothing
// (a cast of no skill, a trap's hit of no kind): logged as
// "<script>(<line>):  <what>" the first time the level meets it from that
// line of that script, never again while the level is held.
void LogMistakeOnce(const SBuiltinCall& call, std::string_view what);
