// Scripts that a character's variables name (death, talk and item scripts):
// the file "<player_ai_directory><name>.ai" run with the character as
// "this". Names from level files and saved games stay inside the data
// folders.
#pragma once

#include <string_view>

class CEntity;

// False when the name was refused or the file could not be run.
bool RunNpcScriptFile(CEntity& npc, std::string_view name);
