/*
 * Helpers that read and write the player's action state in the level globals and that build or
 * reuse the weapon gear entity. Renderers come from hidden holder entities: SetRendererSet copies
 * one onto the player, and weapon gear copies one onto itself. RemoveWeaponGear, MakeWeaponGear
 * and TakeUpWeaponGear all find the gear through FindGear, which reads its key from
 * "weapon_entity".
 */
#include "player/action_state.h"

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "world/level/level.h"

#include <string>

namespace {

// The level's "angle" picks the tint of a new weapon gear: light grey on
// level ground, dark blue on tilted levels.
void TintWeaponGear(CLevel& level, CEntity& gear) {
    if (VariableInt(level, "angle") == 0)
        gear.SetColor(0.7f, 0.7f, 0.7f);
    else
        gear.SetColor(0.1f, 0.2f, 0.3f);
}

void GiveHolderRenderer(CLevel& level, CEntity& entity, std::string_view holder) {
    if (CEntity* const source = level.FindEntity(holder))
        entity.SetRenderer(source->GetRendererName());
}

} // namespace

bool EndsInAim(std::string_view state) {
    // Only the first "aim" counts: "bowaim" finds it at 3, and 3 + 3 = 6 = size, so true; "aimaim"
    // finds it at 0, so false.
    const std::size_t at = state.find("aim");
    return at != std::string_view::npos && at + 3 == state.size();
}

bool IsWeaponStance(std::string_view state) { return state == "fighting" || EndsInAim(state); }

void SetRendererSet(CLevel& level, CEntity& player, int set) {
    GiveHolderRenderer(level, player, JoinNameIndex(kSetHolderPrefix, set));
    // Set even when the holder is missing and the player keeps his old renderer.
    LevelGlobals().GetVariable("renderer_index")->SetInt(set);
}

CEntity* FindGear(CLevel& level, std::string_view variable) {
    const std::string_view key = VariableText(LevelGlobals(), variable);
    // Renaming, hiding or removing him as gear would take the player out of
    // his own level.
    if (key.empty() || key == CLevel::kPlayerKey)
        return nullptr;
    return level.FindEntity(key);
}

void RemoveWeaponGear(CLevel& level, bool emptyAnyway) {
    const bool present = FindGear(level, "weapon_entity") != nullptr;
    if (!present && !emptyAnyway)
        return;
    CVariable* const name = LevelGlobals().GetVariable("weapon_entity");
    // The variable holds the key, so it is read before Clear empties it.
    if (present)
        level.RemoveEntity(std::string(name->GetString()));
    name->Clear();
}

CEntity* MakeWeaponGear(CLevel& level, std::string_view holder, bool tint) {
    // Removing the old gear first frees kWeaponGearKey, the key the new entity is added under.
    RemoveWeaponGear(level);
    auto* const gear = new CEntity(&level);
    gear->GetVariable("light_showbyday")->SetBool(true);
    gear->GetVariable("light_showbynight")->SetBool(true);
    gear->SetLit(true);
    gear->SetCastsShadow(true);
    gear->SetReflects(true);
    if (tint)
        TintWeaponGear(level, *gear);
    GiveHolderRenderer(level, *gear, holder);
    if (!level.AddEntity(kWeaponGearKey, gear))
        return nullptr;
    // Set only once AddEntity has accepted the gear, so the variable never names a refused entity.
    LevelGlobals().GetVariable("weapon_entity")->SetString(kWeaponGearKey);
    return gear;
}

void TakeUpWeaponGear(CLevel& level, std::string_view holder) {
    if (CEntity* const gear = FindGear(level, "weapon_entity"))
        GiveHolderRenderer(level, *gear, holder);
    else
        MakeWeaponGear(level, holder, true);
}
