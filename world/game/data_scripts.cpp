/*
 * Joins a script name to the globals' "player_ai_directory" and runs that file on a variable
 * table, but only when IsContainedDataPath accepts the joined path.
 */
#include "world/game/data_scripts.h"

#include "core/services.h"
#include "core/variables/variable_table.h"
#include "world/level/level.h"
#include "core/files/contained_paths.h"

std::string DataScriptPath(std::string_view name) {
    // No separator is added, so the directory must end in one: "scripts/" and "guard" give
    // "scripts/guard.ai".
    return std::string(VariableText(LevelGlobals(), "player_ai_directory")) + std::string(name) + ".ai";
}

bool RunDataScriptFile(CVariableTable& owner, std::string_view name) {
    if (name.empty())
        return false;
    const std::string path = DataScriptPath(name);
    // The whole joined path is checked, so a name cannot step out of the directory unnoticed.
    if (!IsContainedDataPath(path)) {
        LogPrintf("Refused script: %s\n", path.c_str());
        return false;
    }
    return owner.RunScriptFile(path);
}
