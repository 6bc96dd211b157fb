/*
 * Builds the script path from the globals' AI folder, refuses and logs any path outside the data
 * folders, and otherwise runs it on the character.
 */
#include "characters/npc_scripts.h"

#include "core/entity.h"
#include "core/services.h"
#include "world/level.h"
#include "world/level_paths.h"

#include <string>

bool RunNpcScriptFile(CEntity& npc, std::string_view name) {
    const std::string path =
        std::string(VariableText(LevelGlobals(), "player_ai_directory")) + std::string(name) + ".ai";
    if (!IsContainedDataPath(path)) {
        LogPrintf("Refused character script: %s\n", path.c_str());
        return false;
    }
    return npc.RunScriptFile(path);
}
