// Examining a character: its reading cutscene when the player can read it,
// or its examine cutscene, or the examine screen with its portrait (red for
// a corpse), its description in pages and its name; and the player's
// remark on it.
#include "characters/character_interaction.h"

#include "core/entities/entity.h"
#include "core/services.h"
#include "core/variables/variable.h"
#include "world/items/examine_pages.h"
#include "world/level/level.h"
#include "core/files/contained_paths.h"

#include <string>

namespace {

constexpr const char* kNpcPortraits = "data/npcs/EXAMINE/";
constexpr const char* kDefaultPortrait = "data/npcs/EXAMINE/default.rs";

// Starts the cutscene the variable names, once; false when it names none.
bool StartOnce(CLevel& level, CEntity& npc, const char* variable) {
    const std::string cutscene(VariableText(npc, variable));
    if (cutscene.empty())
        return false;
    level.GetVariable("startcutscene")->SetString(cutscene);
    npc.GetVariable(variable)->Clear();
    return true;
}

std::string PortraitOf(CEntity& npc) {
    const std::string portrait(VariableText(npc, "portrait"));
    if (portrait.empty())
        return kDefaultPortrait;
    const std::string path =
        VariableText(npc, "name").find("player") != std::string_view::npos
            ? std::string(VariableText(LevelGlobals(), "player_directory")) + "portrait/" + portrait + ".rs"
            : kNpcPortraits + portrait + ".rs";
    if (IsContainedDataPath(path))
        return path;
    LogPrintf("Refused portrait: %s\n", path.c_str());
    return kDefaultPortrait;
}

} // namespace

void ExamineCharacter(CLevel& level, CEntity& player, CEntity& npc) {
    CVariableTable& globals = LevelGlobals();
    const bool read = VariableInt(globals, "state_read") > 0 &&
                      VariableInt(globals, "state_readlevel") > VariableInt(npc, "read_level");
    if (read && StartOnce(level, npc, "read_cutscene"))
        return;
    if (StartOnce(level, npc, "examine_cutscene"))
        return;
    level.GetVariable("examine")->SetString(PortraitOf(npc));
    if (VariableText(npc, "state") == "dead")
        level.GetVariable("examine_red")->SetBool(true);
    std::string text(VariableText(npc, "examine_text"));
    if (read) {
        text += "\n\n";
        text += VariableText(npc, "read_text");
    }
    level.GetVariable("examine_pages")->SetInt(WriteExaminePages(level, text));
    level.GetVariable("examine_name")->SetString(VariableText(npc, "real_name"));
    level.GetVariable("examine_stats")->Clear();
    if (const std::string voice(VariableText(npc, "examine_voice")); !voice.empty())
        player.PlaySound(std::string(VariableText(globals, "player_directory")) + "voices/" + voice, true,
                         false, false);
}
