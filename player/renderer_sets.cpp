/*
 * This builds the player and his hidden look holders when he enters a level, and fills the holders
 * from armour files. LoadPlayerRenderers runs its steps in a fixed order. It finds or makes the
 * player, sets up the charge glow, makes every set, weapon and skill holder, names him, loads the
 * armour sets, recalculates statistics and then picks the set for his state. The holders must
 * exist before LoadArmorSets, which skips any that are missing. SetRendererSet then shows a loaded
 * set on him. Every path starts from player_directory in the level globals.
 */
#include "player/renderer_sets.h"

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "player/action_state.h"
#include "player/player_entity.h"
#include "world/level/level.h"
#include "world/level/level_services.h"

#include <array>

namespace {

constexpr std::string_view kChargeKey = "sfxCharge";
constexpr std::string_view kChargeRenderer = "data/specialfx/charge.rs";
// The skill holders are named dummySkill0 to dummySkill3.
constexpr int kSkillHolders = 4;

// The file of each set holder that is loaded here, in loading order; the
// first two have their textures asked for at once. The climbing set is
// loaded when a climb starts.
struct CSetFile {
    int set;
    std::string_view file;
};
// Order matters, because only the first kStreamedSets entries request textures. The astral entry
// has no file name because LoadArmorSets gives it the single astral renderer for every armour
// type.
constexpr std::array<CSetFile, 9> kSetFiles = {{{kSetNormal, "normal.rs"},
                                                {kSetFight, "fight.rs"},
                                                {kSetDying, "dying.rs"},
                                                {kSetSlash, "slash.rs"},
                                                {kSetThrust, "thrust.rs"},
                                                {kSetBow, "bow.rs"},
                                                {kSetGun, "gun.rs"},
                                                {kSetParry, "parry.rs"},
                                                {kSetAstral, ""}}};
constexpr std::size_t kStreamedSets = 2;

void ShowByDayAndNight(CEntity& entity) {
    entity.GetVariable("light_showbyday")->SetBool(true);
    entity.GetVariable("light_showbynight")->SetBool(true);
}

// Null when a full table refused him.
CEntity* MakePlayer(CLevel& level) {
    // An existing player, such as one from a saved level, is returned as is. His lit, shadow and
    // reflection flags and his collision entry are not set again.
    if (CEntity* const player = level.FindPlayer())
        return player;
    auto* const player = new CEntity(&level);
    player->SetLit(true);
    player->SetCastsShadow(true);
    player->SetReflects(true);
    ShowByDayAndNight(*player);
    // A refused player gets no collision entry, and the null result makes LoadPlayerRenderers
    // stop.
    if (!level.AddEntity(CLevel::kPlayerKey, player))
        return nullptr;
    level.InsertCollisionEntry(CLevel::kPlayerKey, player);
    return player;
}

void SetUpChargeGlow(CLevel& level) {
    CEntity* charge = level.FindEntity(kChargeKey);
    if (!charge) {
        charge = new CEntity(&level);
        charge->SetLit(false);
        charge->SetCastsShadow(false);
        ShowByDayAndNight(*charge);
        charge->SetRenderer(kChargeRenderer);
        if (!level.AddEntity(kChargeKey, charge))
            return;
    }
    // The glow is reset on every load to animation 0 and alpha 0, so it starts invisible. A new
    // glow the table refused never reaches this reset.
    charge->SetAnimation(0);
    charge->SetAlpha(0.0f);
    charge->SetColor(0.55f, 0.45f, 0.35f);
}

// A hidden holder, made when missing (unless a full table refuses it).
void MakeHolder(CLevel& level, const std::string& key) {
    CEntity* holder = level.FindEntity(key);
    if (!holder) {
        holder = new CEntity(&level);
        if (!level.AddEntity(key, holder))
            return;
    }
    // The holder is hidden on every load, whether it was just made or kept.
    holder->SetVisible(false);
}

const char* Portrait(CLevel& level) {
    // An angle of 0 counts as indoors whatever the hour. Otherwise hours 6 to 18 inclusive are
    // daytime, so hour 18 gives Daytime and 19 gives Nighttime.
    if (VariableInt(level, "angle") == 0)
        return "Indoor";
    const int hour = VariableInt(LevelGlobals(), "time_hour");
    return hour >= 6 && hour <= 18 ? "Daytime" : "Nighttime";
}

// The set his state shows; -1 for a state that keeps his look (dead).
int SetForState(std::string_view state) {
    // Weapon stances are checked first, so any of them maps to the fight set.
    if (IsWeaponStance(state))
        return kSetFight;
    if (state == "normal")
        return kSetNormal;
    if (state == "astral")
        return kSetAstral;
    return -1;
}

} // namespace

std::string PlayerArmorFile(std::string_view file) {
    // The armour type is read afresh on each call.
    return PlayerArmorFile(VariableInt(LevelGlobals(), "equip_armortype"), file);
}

std::string PlayerArmorFile(int armorType, std::string_view file) {
    return std::string(VariableText(LevelGlobals(), "player_directory")) + "armor" +
           std::to_string(armorType) + "/" + std::string(file);
}

void LoadArmorSets(CLevel& level, int armorType, bool requestStreamed) {
    const std::string astral =
        std::string(VariableText(LevelGlobals(), "player_directory")) + "astral/astral.rs";
    for (std::size_t i = 0; i < kSetFiles.size(); ++i) {
        const CSetFile& entry = kSetFiles[i];
        CEntity* const holder = level.FindEntity(JoinNameIndex(kSetHolderPrefix, entry.set));
        if (!holder)
            continue;
        // For example, armour type 2 gives "<player_directory>armor2/fight.rs" for the fight
        // holder.
        holder->SetRenderer(entry.set == kSetAstral ? astral : PlayerArmorFile(armorType, entry.file));
        if (requestStreamed && i < kStreamedSets)
            holder->RequestTextureSet();
    }
}

void RequestStreamedSetTextures(CLevel& level) {
    for (std::size_t i = 0; i < kStreamedSets; ++i)
        if (CEntity* const holder = level.FindEntity(JoinNameIndex(kSetHolderPrefix, kSetFiles[i].set)))
            holder->RequestTextureSet();
}

void LoadPlayerRenderers(CLevel& level) {
    CVariableTable& globals = LevelGlobals();
    // Without room for him the level goes on without a player.
    CEntity* const made = MakePlayer(level);
    if (!made)
        return;
    CEntity& player = *made;
    // Collision group 0 is set on every load, including for a player kept from before.
    player.SetCollisionGroup(0);
    SetUpChargeGlow(level);

    for (int set = 0; set < kPlayerRendererSets; ++set)
        MakeHolder(level, JoinNameIndex(kSetHolderPrefix, set));
    MakeHolder(level, std::string(kPrimaryHolder));
    MakeHolder(level, std::string(kSecondaryHolder));
    for (int i = 0; i < kSkillHolders; ++i)
        MakeHolder(level, JoinNameIndex("dummySkill", i));

    player.GetVariable("real_name")->SetString(VariableText(globals, "player_name"));
    // This portrait is a text chosen by level and hour, separate from the global portrait number.
    player.GetVariable("portrait")->SetString(Portrait(level));

    // The armour sets load before the set choice below, so the set shown already carries the
    // current armour.
    LoadArmorSets(level, VariableInt(globals, "equip_armortype"), true);

    RecalcPlayerStats(level);

    globals.GetVariable("state_detail")->SetString("stance");
    const int set = SetForState(VariableText(globals, "state"));
    // A state with no set, such as dead, leaves his renderer and animation as they were.
    if (set >= 0) {
        SetRendererSet(level, player, set);
        player.SetAnimation(0);
    }

    // While is_charged is true, both auras are created again on each load, coloured by the stored
    // aura colours.
    if (VariableIsTrue(globals, "is_charged")) {
        const CLevelServices& services = LevelServices();
        services.CreateEffect(level, player, nullptr, "aura1", VariableText(globals, "charged_color_aura1"));
        services.CreateEffect(level, player, nullptr, "aura2", VariableText(globals, "charged_color_aura2"));
    }
}
