#include "player/player_gear.h"

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "player/action_state.h"
#include "player/gear_anim_table.h"
#include "player/player_turns.h"
#include "player/player_entity.h"
#include "world/level/level.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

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

// The gear pieces named by the variables get the place names they want
// directly, when they only trade the place names they hold among
// themselves: every non-empty variable names an existing piece under a
// place name that another piece (or itself) wants, and no entity holds a
// base name. Giving every piece its base name and then its place name
// would leave the level's table just as this does, with no entity deleted,
// but every such rename moves the piece across the sorted table, past all
// that lies between the base and the place names. Here a piece moves only
// among the place names, and most ticks nothing changes at all. False, and
// nothing renamed, when the pieces are not in that state.
bool TradePlaceNames(CLevel& level, CVariableTable& globals, const DrawPlaces& places) {
    // Where a piece waits while the others pass their names round; it sorts
    // right before the place names.
    constexpr std::string_view kSpare = "plGear";
    std::array<std::string, kGearSlots.size()> held;
    std::array<std::string, kGearSlots.size()> wanted;
    for (std::size_t i = 0; i < kGearSlots.size(); ++i) {
        const CVariable* const variable = globals.FindVariable(kGearSlots[i].variable);
        if (!variable || variable->IsEmpty())
            continue;
        if (!FindGear(level, kGearSlots[i].variable) || level.FindEntity(kGearSlots[i].baseName))
            return false;
        held[i] = variable->GetString();
        wanted[i] = JoinNameIndex("plGear", places[i]);
    }
    // The place names are distinct: every held name taken by exactly one
    // piece, and held by only one, makes the two sets of names equal.
    bool moves = false;
    for (std::size_t i = 0; i < held.size(); ++i) {
        if (held[i].empty())
            continue;
        int holders = 0;
        int takers = 0;
        for (std::size_t j = 0; j < held.size(); ++j) {
            holders += held[j] == held[i];
            takers += wanted[j] == held[i];
        }
        if (holders != 1 || takers != 1)
            return false;
        moves = moves || held[i] != wanted[i];
    }
    if (!moves)
        return true;
    if (level.FindEntity(kSpare))
        return false;
    // Round each cycle of the trade: the first piece waits under the spare
    // name, the piece that wants the name it left takes it, and so on until
    // the name the first piece wants comes free.
    for (std::size_t first = 0; first < held.size(); ++first) {
        if (held[first] == wanted[first])
            continue;
        level.RenameEntity(held[first], kSpare);
        std::string freed = held[first];
        for (;;) {
            std::size_t taker = 0;
            while (wanted[taker] != freed)
                ++taker;
            if (taker == first) {
                level.RenameEntity(kSpare, freed);
                held[first] = freed;
                break;
            }
            level.RenameEntity(held[taker], freed);
            std::swap(freed, held[taker]);
        }
    }
    return true;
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
    const bool traded = TradePlaceNames(level, globals, places);
    if (!traded)
        for (const CGearSlot& slot : kGearSlots)
            if (FindGear(level, slot.variable))
                level.RenameEntity(std::string(VariableText(globals, slot.variable)), slot.baseName);
    for (std::size_t i = 0; i < kGearSlots.size(); ++i) {
        const CGearSlot& slot = kGearSlots[i];
        CVariable* const variable = globals.FindVariable(slot.variable);
        if (!variable || variable->IsEmpty())
            continue;
        const std::string placeName = JoinNameIndex("plGear", places[i]);
        CEntity* const entity = level.FindEntity(traded ? std::string_view(placeName) : slot.baseName);
        if (!entity)
            continue;
        if (traded)
            entity->GetVariable("name")->SetString(placeName); // as a rename would
        else
            level.RenameEntity(slot.baseName, placeName);
        variable->SetString(placeName);
        entity->SetPosition(player->GetPositionX(), player->GetPositionY(), player->GetPositionZ());
        entity->Update(false);
    }
}
