/*
 * Reaches the running game's globals through the script game object; GameGlobals falls back to one
 * static spare table of 256 while no game exists.
 */
#include "ui/kit/game_globals.h"

#include "core/script/script_scopes.h"
#include "core/variables/variable_table.h"

CVariableTable* FindGameGlobals() {
    CScriptGame* const game = GetScriptGame();
    return game ? &game->GetGlobals() : nullptr;
}

CVariableTable& GameGlobals() {
    static CVariableTable spare(256);
    CVariableTable* const globals = FindGameGlobals();
    return globals ? *globals : spare;
}

CVariable& GameGlobal(std::string_view name) { return *GameGlobals().GetVariable(name); }
