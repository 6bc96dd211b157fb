// Built-ins for random numbers, from the program's one generator (0 to
// 32767), and rounding.
#include "core/maths/random.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "world/builtins/builtins.h"

#include <cstdlib>

// 0 to |n| - 1; n of 0 gives 0 (the remainder is undefined there).
bool BuiltinRandomInt(const SBuiltinCall& call) {
    const int n = call.arguments[0]->GetInt();
    const int value = Random();
    call.result.SetInt(n != 0 ? value % n : 0);
    return true;
}

// From 0 to x, both ends included.
bool BuiltinRandomFloat(const SBuiltinCall& call) {
    call.result.SetFloat(static_cast<float>(Random()) / 32767.0f * call.arguments[0]->GetFloat());
    return true;
}

// x + 0.5 cut toward zero: 2.5 gives 3, -2.6 gives -2 (and -0.6 gives 0).
bool BuiltinRound(const SBuiltinCall& call) {
    call.result.SetInt(TruncateToInt(call.Float(0) + 0.5f));
    return true;
}
