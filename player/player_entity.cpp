/*
 * Keeps the global player pointer and shows the player's state once a level has started.
 * RefreshPlayerStateEffects tints him for the light, takes away the icons of conditions not in
 * force, and recomputes his statistics. It then gives him a speed factor of 1 when he has none,
 * updates his night light, and updates the skill effects.
 */
#include "player/player_entity.h"

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "player/player_stats.h"
#include "player/equipment_look.h"
#include "player/player_update.h"
#include "player/skill_hotkeys.h"
#include "world/level/level.h"
#include "world/level/level_globals.h"
#include "world/level/level_services.h"

#include <array>

CEntity* g_playerEntity = nullptr;

namespace {

// The player's conditions and their status icons; a condition with a rate
// is in force only while both are set.
struct CConditionIcon {
    const char* condition;
    const char* rate;
    int icon;
};
// A condition with a rate counts only while both values are nonzero, so poison with a poison rate
// of 0 loses its icon.
constexpr std::array<CConditionIcon, 7> kConditionIcons = {{{"state_curse", nullptr, 7},
                                                            {"state_avoid", nullptr, 1},
                                                            {"state_focus", nullptr, 2},
                                                            {"state_read", nullptr, 3},
                                                            {"state_sense", nullptr, 11},
                                                            {"state_poison", "state_poisonrate", 0},
                                                            {"state_reversal", nullptr, 13}}};

} // namespace

void ForgetPlayerEntity(CLevel&) { g_playerEntity = nullptr; }

void RefreshPlayerStateEffects(CLevel& level, CEntity& player) {
    SetLightTint(player, g_lightingFlag);
    CVariableTable& globals = LevelGlobals();
    for (const CConditionIcon& entry : kConditionIcons) {
        const bool inForce = VariableInt(globals, entry.condition) != 0 &&
                             (!entry.rate || VariableInt(globals, entry.rate) != 0);
        // Icons are only taken away here; the icons of conditions still in force are left as they
        // are, and none is added.
        if (!inForce)
            LevelServices().RemoveStatusIcon(level, player, entry.icon);
    }
    RecalcPlayerStats(level);
    // Only a factor of exactly 0 is replaced; any other value, negative ones included, is kept.
    if (VariableFloat(player, "speedfactor") == 0.0f)
        player.GetVariable("speedfactor")->SetFloat(1.0f);
    UpdatePlayerNightLight(level, player);
    UpdateSkillEffects(level);
}

void PlayerNoOp(CLevel&, CEntity&) {}
