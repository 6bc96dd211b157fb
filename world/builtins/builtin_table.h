// The script built-ins, looked up by exact name. Each entry states how many
// arguments it needs and whether it acts on the level or on the player; a
// call that names no entry, gives too few (or, for a fixed count, other
// than that many) arguments, or needs a level or a player that is not there
// (the main menu, after the end of the game, a console "runscript"), fails
// before anything is changed, and the interpreter ends the run with its
// invalid-function line. A call that passes is charged the price of its
// work (world/work/work_prices.h) before it runs: one the tick's script
// allowance cannot pay for does nothing, and its script stops there.
#pragma once

#include <string_view>

class CLevel;
class CScript;
class CVariable;

struct SBuiltinCall {
    int count;
    CVariable* const* arguments;
    CVariable& result;
    // The process "game" when it is a level; the table fills it in, and a
    // built-in marked as needing the level sees it non-null.
    CLevel* level = nullptr;
    // The running script that made the call (null for calls made from
    // code) and the built-in's name, which the table fills in.
    CScript* script = nullptr;
    std::string_view name = {};

    // Argument i read as the built-in needs it (no type test: a text where
    // a number is expected reads as its leading number, usually 0).
    const char* Text(int i) const;
    int Int(int i) const;
    float Float(int i) const;
};

// True when the name is a built-in, its argument rule is met and it ran.
bool CallBuiltinFunction(std::string_view name, const SBuiltinCall& call);

// The built-ins' names in the table's order, for tools that call each one.
int GetBuiltinCount();
std::string_view GetBuiltinName(int index);
