// The script built-ins, looked up by exact name. Each entry states how many
// arguments it needs; a call that names no entry, or gives too few (or, for
// a fixed count, other than that many) arguments, fails before anything is
// changed, and the interpreter ends the run with its invalid-function line.
// The built-ins of items, money, time, statistics, entities and fights join
// the table with their own files.
#pragma once

#include <string_view>

class CVariable;

struct SBuiltinCall {
    int count;
    CVariable* const* arguments;
    CVariable& result;
};

// True when the name is a built-in, its argument rule is met and it ran.
bool CallBuiltinFunction(std::string_view name, const SBuiltinCall& call);
