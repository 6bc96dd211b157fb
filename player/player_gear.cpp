#include "player/player_gear.h"

#include "core/entity.h"
#include "core/variable.h"
#include "player/action_state.h"
#include "player/gear_anim_table.h"
#include "player/player_turns.h"
#include "player/player_entity.h"
#include "world/level/level.h"

#include <array>
#include <string>

namespace {

// The gear in the order of renaming, with its variable and base name.
struct CGearSlot {
    const char* variable;
    const char* baseName;
};
constexpr std::array<CGearSlot, 4> kGearSlots = {{{"secondary_entity", "gearSecondary"},
                                                  {"weapon_entity", "gearWeapon"},
                                                  {"helm_entity", "gearHelm"},
                                                  {"boot_entity", "gearBoot"}}};

// Draw places (1 drawn first) of the secondary, weapon, helm and boots by
// the player's facing.
using DrawPlaces = std::array<int, 4>;

DrawPlaces DrawPlacesFor(float facing) {
    constexpr float kEighth = kPi / 8.0f;
    if (facing > kPi - kEighth && facing <= kPi + kEighth)
        return {3, 4, 2, 1}; // facing -y: the boots first, the weapon last
    if (facing > kEighth && facing <= kPi - kEighth)
        return {1, 4, 3, 2};
    if (facing > kPi + kEighth && facing <= 2.0f * kPi - kEighth)
        return {4, 1, 3, 2};
    return {1, 2, 4, 3};
}

// The gear plays its animation on the player's frame, facing his way.
void Follow(CEntity& gear, int animation, const CEntity& player) {
    gear.SetAnimation(animation);
    gear.SetFrame(player.GetFrame());
    gear.SetRotation(player.GetRotationX(), 0.0f, 0.0f);
}

} // namespace

void UpdatePlayerGear(CLevel& level) {
    CEntity* const player = level.FindPlayer();
    g_playerEntity = player;
    if (!player)
        return;
    CVariableTable& globals = LevelGlobals();
    const GearAnimations gear =
        GetGearAnimations(VariableInt(globals, "renderer_index"), player->GetAnimation());

    if (CEntity* const helm = FindGear(level, "helm_entity"); helm && gear[kGearHelm] != -1) {
        helm->SetVisible(true);
        Follow(*helm, gear[kGearHelm], *player);
    }
    if (CEntity* const secondary = FindGear(level, "secondary_entity")) {
        secondary->SetVisible(gear[kGearSecondary] != -1);
        if (gear[kGearSecondary] != -1)
            Follow(*secondary, gear[kGearSecondary], *player);
    }
    if (CEntity* const weapon = FindGear(level, "weapon_entity"); weapon && gear[kGearWeapon] != -1)
        Follow(*weapon, gear[kGearWeapon], *player);

    // Every piece back to its base name before any takes a place name, so
    // that no two ever hold one name, whatever places they swap.
    const DrawPlaces places = DrawPlacesFor(player->GetRotationX());
    for (const CGearSlot& slot : kGearSlots)
        if (FindGear(level, slot.variable))
            level.RenameEntity(std::string(VariableText(globals, slot.variable)), slot.baseName);
    for (std::size_t i = 0; i < kGearSlots.size(); ++i) {
        const CGearSlot& slot = kGearSlots[i];
        CVariable* const variable = globals.FindVariable(slot.variable);
        if (!variable || variable->IsEmpty())
            continue;
        CEntity* const entity = level.FindEntity(slot.baseName);
        if (!entity)
            continue;
        const std::string placeName = JoinNameIndex("plGear", places[i]);
        level.RenameEntity(slot.baseName, placeName);
        variable->SetString(placeName);
        entity->SetPosition(player->GetPositionX(), player->GetPositionY(), player->GetPositionZ());
        entity->Update(false);
    }
}
