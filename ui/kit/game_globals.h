// The running game's globals table as the screens reach it. The screens
// of the front end also run before any game exists.
#pragma once

#include <string_view>

class CVariable;
class CVariableTable;

// The game object's globals; null while no game object exists.
CVariableTable* FindGameGlobals();
// The same, or a table the kit keeps while no game object exists, so a
// screen still shows (with empty values) and what it writes goes nowhere
// that lasts.
CVariableTable& GameGlobals();
// One variable of GameGlobals(), made when it does not exist yet.
CVariable& GameGlobal(std::string_view name);
