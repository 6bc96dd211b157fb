// The script built-ins, dispatched by name on the game object (the table
// is world/builtins/builtin_table.cpp).
#include "world/builtins/builtin_table.h"
#include "world/game/game.h"

bool CGame::CallBuiltin(CScript& script, std::string_view name, int count, CVariable* const* arguments,
                        CVariable& result) {
    return CallBuiltinFunction(name, {count, arguments, result, nullptr, &script});
}
