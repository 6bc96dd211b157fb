/*
 * Keeps the player's visible equipment in step with the globals. UpdateEquipmentLook first gives
 * the weapon holders their renderers, then removes the plGear draw places, sets the weapon in hand
 * by "state", makes or removes the secondary and helm gear, runs UpdatePlayerGear, and finally
 * asks for or gives up the attack sets' textures by their is_<kind> flags. Gear entities copy
 * their look from the holders, so the holders must be set first. RecalcArmor reloads the armour
 * sets only when the armour type changes, and then re-applies the current set to the player.
 */
#include "player/equipment_look.h"

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "player/action_state.h"
#include "player/player_gear.h"
#include "player/renderer_sets.h"
#include "player/weapon_tables.h"
#include "world/level/level.h"
#include "world/level/level_globals.h"

#include <array>
#include <string>

namespace {

// Gear tints: by day (or on a level without lights) and by night.
constexpr float kDayTint = 0.7f;
// Red, green and blue, passed to SetColor in that order.
constexpr std::array<float, 3> kNightTint = {0.1f, 0.2f, 0.3f};

constexpr std::string_view kSecondaryGearKey = "gearSecondary";
constexpr std::string_view kHelmGearKey = "gearHelm";
// Draw places plGear1 to plGear4, removed on every update.
constexpr int kDrawPlaces = 4;

// The attack sets whose textures follow the attack-kind flags.
struct CAttackSet {
    const char* flag;
    int set;
};
// Each set's holder is found as kSetHolderPrefix joined with the set number.
constexpr std::array<CAttackSet, 5> kAttackSets = {{{"is_slash", kSetSlash},
                                                    {"is_thrust", kSetThrust},
                                                    {"is_shoot", kSetGun},
                                                    {"is_bow", kSetBow},
                                                    {"is_parry", kSetParry}}};

// The directory is joined as it is, so it must end with its separator: "data/" and "sword" give
// "data/weapons/sword.rs".
std::string WeaponLook(std::string_view word) {
    return std::string(VariableText(LevelGlobals(), "player_directory")) + "weapons/" + std::string(word) +
           ".rs";
}

// A holder given a look and its textures asked for, or left without one.
void SetHolderLook(CLevel& level, std::string_view holder, std::string_view word) {
    CEntity* const entity = level.FindEntity(holder);
    if (!entity)
        return;
    // An empty word releases the holder's renderer, as it does for an unequipped primary.
    if (word.empty()) {
        entity->ReleaseRenderer();
        return;
    }
    entity->SetRenderer(WeaponLook(word));
    entity->RequestTextureSet();
}

// A gear entity shown at all hours, lit, with shadow and reflection, in the
// day or night tint; it replaces whatever the level held under its key, and
// the globals variable names it (none, when a full table refused it).
void MakeGear(CLevel& level, std::string_view key, std::string_view variable, const std::string& look,
              bool dayTint) {
    // Made with new and handed to the level; if AddEntity refuses it, the variable is cleared.
    auto* const gear = new CEntity(&level);
    gear->GetVariable("light_showbyday")->SetBool(true);
    gear->GetVariable("light_showbynight")->SetBool(true);
    gear->SetLit(true);
    gear->SetCastsShadow(true);
    gear->SetReflects(true);
    // An empty look, as from a holder that has none, leaves the gear without a renderer.
    if (!look.empty())
        gear->SetRenderer(look);
    SetLightTint(*gear, dayTint);
    CVariable* const name = LevelGlobals().GetVariable(variable);
    if (level.AddEntity(key, gear))
        name->SetString(key);
    else
        name->Clear();
}

// The gear entity the variable names removed, and the variable emptied.
void RemoveGear(CLevel& level, std::string_view variable) {
    // Removed only when FindGear finds it; the variable is emptied either way.
    if (FindGear(level, variable))
        level.RemoveEntity(std::string(VariableText(LevelGlobals(), variable)));
    LevelGlobals().GetVariable(variable)->Clear();
}

std::string HolderLook(CLevel& level, std::string_view holder) {
    const CEntity* const entity = level.FindEntity(holder);
    // Empty when the holder is missing, which MakeGear then treats as no look.
    return entity ? std::string(entity->GetRendererName()) : std::string();
}

// The weapon in hand by the state: the primary while fighting, the gun
// while aiming it, none while drawing the bow.
void UpdateWeaponInHand(CLevel& level) {
    CVariableTable& globals = LevelGlobals();
    const std::string state(VariableText(globals, "state"));
    // The tint follows the level's "angle": 0 gives the day tint, any other value the night tint.
    const bool dayTint = VariableInt(level, "angle") == 0;
    // Any state other than these three leaves weapon_active and the gear in hand as they were.
    if (state == "fighting") {
        globals.GetVariable("weapon_active")->SetInt(1);
        if (VariableText(globals, "prim_type") != "none")
            MakeGear(level, kWeaponGearKey, "weapon_entity", HolderLook(level, kPrimaryHolder), dayTint);
        else
            RemoveGear(level, "weapon_entity");
    } else if (state == "bowaim") {
        globals.GetVariable("weapon_active")->SetInt(2);
        RemoveGear(level, "weapon_entity");
    } else if (state == "gunaim") {
        globals.GetVariable("weapon_active")->SetInt(2);
        if (VariableText(globals, "sec_type") != "none")
            MakeGear(level, kWeaponGearKey, "weapon_entity", HolderLook(level, kSecondaryHolder), dayTint);
        else
            RemoveGear(level, "weapon_entity");
    }
}

} // namespace

void SetLightTint(CEntity& entity, bool dayTint) {
    if (dayTint)
        entity.SetColor(kDayTint, kDayTint, kDayTint);
    else
        entity.SetColor(kNightTint[0], kNightTint[1], kNightTint[2]);
}

void RecalcArmor(CLevel& level) {
    CVariableTable& globals = LevelGlobals();
    const std::string armor(VariableText(globals, "equip_armor"));
    const int type = armor.empty() ? 0 : VariableInt(globals, "item_armor_type_" + armor);
    if (type != VariableInt(globals, "equip_armortype")) {
        LoadArmorSets(level, type);
        const int set = VariableInt(globals, "renderer_index");
        CEntity* const player = level.FindPlayer();
        // The player's renderer is re-applied from the current set's holder only for a set inside
        // the player's renderer sets, and only when both the player and the holder exist.
        if (CEntity* const holder = level.FindEntity(JoinNameIndex(kSetHolderPrefix, set));
            player && holder && set >= 0 && set < kPlayerRendererSets)
            player->SetRenderer(holder->GetRendererName());
    }
    // Stored every time, so the next call reloads the sets only when the type changes again.
    globals.GetVariable("equip_armortype")->SetInt(type);
    globals.GetVariable("defense_armor")
        ->SetInt(armor.empty() ? 0 : VariableInt(globals, "item_armor_defense_" + armor));
    globals.GetVariable("damage_bonus_armor")
        ->SetInt(armor.empty() ? 0 : VariableInt(globals, "item_armor_damage_" + armor));
    RequestStreamedSetTextures(level);
}

void UpdateEquipmentLook(CLevel& level) {
    CVariableTable& globals = LevelGlobals();
    const std::string_view primary = VariableText(globals, "equip_primary");
    // The primary holder takes prim_type's look only while a primary is equipped; otherwise the
    // empty word releases it.
    SetHolderLook(level, kPrimaryHolder, primary.empty() ? "" : VariableText(globals, "prim_type"));
    SetHolderLook(level, kSecondaryHolder, SecondaryGearWord(globals));

    // Old draw places are removed before any new gear is made.
    for (int place = 1; place <= kDrawPlaces; ++place)
        level.RemoveEntity(JoinNameIndex("plGear", place));
    UpdateWeaponInHand(level);

    const std::string_view secondaryType = VariableText(globals, "sec_type");
    // Secondary gear is shown only for a bow or a shield, tinted by g_lightingFlag rather than by
    // the level's angle.
    if (secondaryType == "bow" || secondaryType == "shield")
        MakeGear(level, kSecondaryGearKey, "secondary_entity", HolderLook(level, kSecondaryHolder),
                 g_lightingFlag);
    else
        RemoveGear(level, "secondary_entity");

    const std::string helm(VariableText(globals, "equip_helm"));
    // The helm's look is the word stored as the helm item's armour type.
    if (!helm.empty())
        MakeGear(level, kHelmGearKey, "helm_entity",
                 WeaponLook(VariableText(globals, "item_armor_type_" + helm)), g_lightingFlag);
    else
        RemoveGear(level, "helm_entity");

    UpdatePlayerGear(level);
    // Sets whose holder is missing are skipped.
    for (const CAttackSet& entry : kAttackSets) {
        CEntity* const holder = level.FindEntity(JoinNameIndex(kSetHolderPrefix, entry.set));
        if (!holder)
            continue;
        if (VariableIsTrue(globals, entry.flag))
            holder->RequestTextureSet();
        else
            holder->CancelTextureSet();
    }
}
