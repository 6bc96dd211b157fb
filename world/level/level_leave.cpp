// What the level keeps of the player when he leaves it: his facing for the
// next level, his place on the maps, the time he left (characters catch up
// on it when he returns); summoned and projected characters and a charged
// skill's auras do not stay behind, and the level's sounds stop.
#include "world/level/level.h"

#include "core/entities/entity.h"
#include "core/variables/list.h"
#include "core/variables/variable.h"
#include "runtime/media/ambient.h"
#include "runtime/engine.h"

#include <string>
#include <vector>

namespace {

void CopyVariable(CVariableTable& to, std::string_view toName, CVariableTable& from,
                  std::string_view fromName) {
    to.GetVariable(toName)->SetString(VariableText(from, fromName));
}

} // namespace

void CLevel::StorePlayerOnLeave() {
    CVariableTable& globals = LevelGlobals();
    if (globals.GetVariable("player_present")->IsTrue()) {
        if (const CEntity* const player = FindPlayer()) {
            globals.GetVariable("lastplayeryaw")->SetFloat(player->GetRotationX());
            if (VariableInt(*this, "angle") == 1) {
                globals.GetVariable("map_player_x")->SetFloat(player->GetPositionX());
                globals.GetVariable("map_player_y")->SetFloat(player->GetPositionY());
                CopyVariable(globals, "map_bound_x", *this, "boundx2");
                CopyVariable(globals, "map_bound_y", *this, "boundy1");
            }
        }
        if (FindVariable("mapworld_player_x")) {
            CopyVariable(globals, "mapworld_player_x", *this, "mapworld_player_x");
            CopyVariable(globals, "mapworld_player_y", *this, "mapworld_player_y");
        }
        if (globals.GetVariable("is_charged")->IsTrue()) {
            for (const char* const aura : {"charged_aura1", "charged_aura2"}) {
                const std::string key(VariableText(globals, aura));
                if (!key.empty())
                    RemoveEntity(key);
            }
        }
    }

    // Collected first: removing while walking the sorted list would skip
    // the neighbour of every removed actor.
    std::vector<std::string> leaving;
    for (int i = 0; i < actors_->GetCount(); ++i) {
        const std::string_view name = VariableText(*actors_->GetValueAs<CEntity>(i), "name");
        if (name.find("Project") != std::string_view::npos || name.find("Summon") != std::string_view::npos)
            leaving.emplace_back(actors_->GetKey(i));
    }
    for (const std::string& key : leaving)
        RemoveEntity(key);

    GetVariable("leave_tic")->SetString(VariableText(globals, "time_tic"));

    if (CEntity* const ambient = FindEntity("dummyambient"))
        ambient->StopSound();
    if (g_engine)
        StopAmbient(*g_engine);
}
