// Script files named by level data, items and objects: the name is joined
// to the globals' "player_ai_directory" as "<directory><name>.ai". The
// names come from level files, saved games and scripts, so a path that
// would lead out of the working folder is logged and refused, not run.
#pragma once

#include <string>
#include <string_view>

class CVariableTable;

std::string DataScriptPath(std::string_view name);

// Runs the named file with the owner as "this.". Nothing for an empty name;
// true when a file was run.
bool RunDataScriptFile(CVariableTable& owner, std::string_view name);
