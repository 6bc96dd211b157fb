// An attackable object hit by the player: within his weapon's reach it
// takes its hit look (renderer and animation), stops being attackable,
// and runs its hit cutscene, scripts, text and sound. Callers test
// "is_attackable" first; an object hit again still reacts.
#include "world/level/level.h"

#include "core/entities/entity.h"
#include "core/services.h"
#include "core/variables/variable.h"
#include "world/game/data_scripts.h"
#include "core/files/contained_paths.h"
#include "world/level/level_services.h"
#include "world/objects/object_display.h"

#include <string>

namespace {

std::string Text(CEntity& entity, const char* name) { return std::string(VariableText(entity, name)); }

} // namespace

void CLevel::OnObjectHit(CEntity& object, std::string_view weapon) {
    const std::string key = FindEntityKey(object);
    CEntity* const player = FindPlayer();
    if (key.empty() || !player)
        return;
    const float range = LevelServices().GetPlayerWeaponRange(*this, weapon);
    if (object.DistanceSquared(player->GetPositionX(), player->GetPositionY()) > range * range)
        return;

    const std::string renderer = Text(object, "hit_rs");
    if (!renderer.empty()) {
        if (IsContainedDataPath(renderer))
            object.SetRenderer(renderer);
        else
            LogPrintf("Refused hit renderer: %s\n", renderer.c_str());
    }
    object.SetAnimation(VariableInt(object, "is_attackable"));
    object.GetVariable("is_attackable")->SetInt(0);
    CVariable* const cutscene = object.FindVariable("hit_cutscene");
    if (cutscene && !cutscene->IsEmpty()) {
        const std::string name = cutscene->GetString();
        cutscene->Clear();
        StartCutscene(name);
    }
    const std::string script = Text(object, "hit_startscript");
    const std::string miniscript = Text(object, "hit_miniscript");
    RunDataScriptFile(object, script);
    // The scripts may remove or replace the object.
    CEntity* current = FindEntity(key);
    if (current && !miniscript.empty()) {
        current->RunScriptText(key, miniscript);
        current = FindEntity(key);
    }
    if (!current)
        return;
    const std::string text = Text(*current, "hit_text");
    if (!text.empty())
        ShowDisplayText(*current, text);
    const std::string sound = Text(*current, "hit_sound");
    PlayVariantSound(current,
                     sound.empty() ? std::string(VariableText(LevelGlobals(), "playersound_thud")) : sound);
}
