#include "player/player_stats.h"

#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "player/equipment_look.h"
#include "player/health_chakra.h"
#include "player/weapon_tables.h"
#include "world/level/level.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr std::array<std::string_view, 4> kStatistics = {"strength", "agility", "constitution", "wisdom"};
// The slots whose items' wear scripts run, in order.
constexpr std::array<std::string_view, 5> kEquipmentSlots = {"equip_armor", "equip_helm", "equip_boot",
                                                             "equip_primary", "equip_secondary"};
constexpr std::array<std::string_view, 5> kAttackKindFlags = {"is_slash", "is_thrust", "is_shoot", "is_bow",
                                                              "is_parry"};

// Set while a recompute runs: a wear script asking for one must not nest.
bool g_recomputing = false;

// Saved statistics and curse points may be anything: the sums are worked
// out in 64 bits and held within the int range.
void RecalcCurrentStatistics(CVariableTable& globals) {
    const bool cursed = VariableInt(globals, "state_curse") > 0;
    const long long points = cursed ? VariableInt(globals, "state_cursepoints") : 0;
    for (const std::string_view statistic : kStatistics)
        globals.GetVariable("stat_cur_" + std::string(statistic))
            ->SetInt(ClampToInt(VariableInt(globals, "stat_" + std::string(statistic)) + points));
}

void RunWearScripts(CVariableTable& globals) {
    for (const std::string_view slot : kEquipmentSlots) {
        const std::string item(VariableText(globals, slot));
        if (item.empty())
            continue;
        const std::string name = "item_wearscript_" + item;
        if (const CVariable* const script = globals.FindVariable(name)) {
            const std::string text = script->GetString(); // the script may rewrite its own variable
            globals.RunScriptText(name, text);
        }
    }
}

// Helm or boots: type, defence and damage bonus of the item, or 0.
void RecalcArmorPiece(CVariableTable& globals, std::string_view slot, std::string_view piece) {
    const std::string item(VariableText(globals, slot));
    const std::string suffix(piece);
    const auto property = [&](std::string_view name) {
        return item.empty() ? 0 : VariableInt(globals, "item_armor_" + std::string(name) + "_" + item);
    };
    globals.GetVariable("equip_" + suffix + "type")->SetInt(property("type"));
    globals.GetVariable("defense_" + suffix)->SetInt(property("defense"));
    globals.GetVariable("damage_bonus_" + suffix)->SetInt(property("damage"));
}

// Agility and the defence of everything worn, scaled by the defence
// proficiency (the level itself: level 0 is neutral here).
void RecalcTotalDefense(CVariableTable& globals) {
    long long sum = VariableInt(globals, "stat_cur_agility");
    for (const char* const name :
         {"defense_armor", "defense_boot", "defense_helm", "defense_primary", "defense_secondary"})
        sum += VariableInt(globals, name);
    const float factor = VariableFloat(globals, "proficiency_defensemult") *
                             static_cast<float>(VariableInt(globals, "skill_level_brown3")) +
                         1.0f;
    // Single precision as before; a product beyond the int range stops at its end.
    globals.GetVariable("defense_total")->SetInt(TruncateToInt(factor * static_cast<float>(ClampToInt(sum))));
}

// Health and chakra lowered to maxima that may have dropped; the body parts
// keep their values.
void ClampToMaxima(CVariableTable& globals) {
    CVariable* const total = globals.GetVariable("health_total");
    total->SetInt(std::min(total->GetInt(), PlayerHealthMaximum(globals)));
    for (const std::string_view colour : kChakraColours) {
        CVariable* const energy = globals.GetVariable("chakra_" + std::string(colour));
        energy->SetInt(std::min(energy->GetInt(), PlayerChakraMaximum(globals, colour)));
    }
}

} // namespace

void RecalcPlayerStats(CLevel& level) {
    if (g_recomputing)
        return;
    struct CRecomputing {
        CRecomputing() { g_recomputing = true; }
        ~CRecomputing() { g_recomputing = false; }
    } const recomputing;

    CVariableTable& globals = LevelGlobals();
    RecalcCurrentStatistics(globals);
    RunWearScripts(globals);
    for (const std::string_view flag : kAttackKindFlags)
        globals.GetVariable(flag)->SetBool(false);
    RecalcArmor(level);
    RecalcArmorPiece(globals, "equip_helm", "helm");
    RecalcArmorPiece(globals, "equip_boot", "boot");
    RecalcPrimaryWeapon(globals);
    RecalcSecondaryWeapon(globals);
    UpdateEquipmentLook(level);
    RecalcTotalDefense(globals);
    ClampToMaxima(globals);
}
