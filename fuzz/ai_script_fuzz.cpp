// Script files are data anyone can edit: the characters' .ai scripts (run
// when the player talks to them, gives them an item, or every tick while
// their behaviour is "scripted"), and the scripts of objects and item
// combinations. Any bytes as such a file must run without faults in a real
// game, against the real built-ins, and the game must tick on afterwards.
//
// The input is written as data/scripts/fuzz.ai in a new game on the sample
// data. It is run as the level's scripts run it (the globals as "this."),
// as the talk script of each character of the first level, and then as
// the running script of the first of them, for some ticks.
#include "core/entities/entity.h"
#include "fuzz/sample_game.h"
#include "fuzz/work_folder.h"
#include "world/game/data_scripts.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kMostCharacters = 4;
constexpr int kTicks = 10;

// The keys of the level's characters, as they stand before any script runs.
std::vector<std::string> CharacterKeys(CLevel& level) {
    std::vector<std::string> keys;
    for (int i = 0; i < level.GetEntityCount() && static_cast<int>(keys.size()) < kMostCharacters; ++i) {
        CEntity* const entity = level.GetEntityAt(i);
        if (entity && !VariableText(*entity, "behavior").empty())
            keys.push_back(level.FindEntityKey(*entity));
    }
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CFuzzFolder folder("ai_script", EFuzzData::Sample);
    const CInFuzzFolder in(folder);
    if (std::FILE* file = std::fopen("data/scripts/fuzz.ai", "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    CSampleGame game;
    CLevel* level = game.Level();
    if (!level)
        std::abort(); // the sample game must start

    RunDataScriptFile(LevelGlobals(), "fuzz");
    const std::vector<std::string> keys = CharacterKeys(*level);
    for (const std::string& key : keys) {
        level = game.Level();
        CEntity* const npc = level ? level->FindEntity(key) : nullptr;
        if (npc)
            RunDataScriptFile(*npc, "fuzz");
    }
    level = game.Level();
    if (CEntity* const npc = level && !keys.empty() ? level->FindEntity(keys.front()) : nullptr) {
        npc->GetVariable("behavior")->SetString("scripted");
        npc->GetVariable("running_script")->SetString("data/scripts/fuzz.ai");
    }
    game.Tick(kTicks);
    return 0;
}
