// The script built-ins, dispatched by name on the game object. None is
// known yet: every call reports an unknown function, which ends the run
// with the interpreter's invalid-function line.
#include "world/game.h"

bool CGame::CallBuiltin(CScript& /*script*/, std::string_view /*name*/, int /*count*/,
                        CVariable* const* /*arguments*/, CVariable& /*result*/) {
    return false;
}
