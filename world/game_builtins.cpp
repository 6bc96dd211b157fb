// The script built-ins, dispatched by name on the game object (the table
// is world/builtin_table.cpp).
#include "world/builtin_table.h"
#include "world/game.h"

bool CGame::CallBuiltin(CScript& /*script*/, std::string_view name, int count, CVariable* const* arguments,
                        CVariable& result) {
    return CallBuiltinFunction(name, {count, arguments, result});
}
