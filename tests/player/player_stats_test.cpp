// The statistics recompute: current statistics under a curse, the weapon
// tables of fists, blades, bows, guns and shields with their proficiency
// factors, the armour values, the total defence, the clamping of health
// and chakra, and wear scripts (which may not nest a recompute).
#include "player/player_stats.h"

#include "core/script/script_scopes.h"
#include "tests/player/player_fixture.h"

#include <string>
#include <vector>

namespace {

// Fixture for the statistics tests. All four statistics are 10 and proficiency levels are 1 except
// the one for defence, so factors start at 1 and most weapon values come through unchanged.
class PlayerStatsTest : public PlayerTest {
protected:
    PlayerStatsTest() {
        // An empty primary slot means fists, whose values come from the fist_* globals below.
        SetGlobals({{"equip_primary", ""}, // fists unless a case says otherwise
                    {"stat_strength", "10"},
                    {"stat_agility", "10"},
                    {"stat_constitution", "10"},
                    {"stat_wisdom", "10"},
                    {"proficiency_attackmult", "0.1"},
                    {"proficiency_damagemult", "0.2"},
                    {"proficiency_defensemult", "0.1"},
                    {"skill_level_brown0", "1"},
                    {"skill_level_brown1", "1"},
                    {"skill_level_brown2", "1"},
                    {"skill_level_brown3", "0"},
                    {"fist_range", "20"},
                    {"fist_attack", "8.5"},
                    {"fist_damagemin", "1.5"},
                    {"fist_damagemax", "4"},
                    {"sabre_range1", "40"},
                    {"sabre_range2", "45"},
                    {"axe_range", "38"},
                    {"spear_range", "60"},
                    {"bow_range", "400"},
                    {"gun_range", "300"},
                    // A sabre, a bow, three guns, a shield, armour and a helm.
                    {"item_weapon_type_sabre", "sabre"},
                    {"item_weapon_attack1_sabre", "7"},
                    {"item_weapon_attack2_sabre", "5"},
                    {"item_weapon_damage1_min_sabre", "4"},
                    {"item_weapon_damage1_max_sabre", "9"},
                    {"item_weapon_damage2_min_sabre", "3"},
                    {"item_weapon_damage2_max_sabre", "6"},
                    {"item_weapon_special_sabre", "stun"},
                    {"item_weapon_lparam_sabre", "20"},
                    {"item_weapon_wparam_sabre", "50"},
                    {"item_weapon_armor_sabre", "2"},
                    {"item_type_bow", "bow"},
                    {"item_weapon_type_bow", "longbow"},
                    {"item_weapon_attack1_bow", "8"},
                    {"item_weapon_attack2_bow", "2"},
                    {"item_weapon_damage1_min_bow", "5"},
                    {"item_weapon_damage1_max_bow", "10"},
                    {"item_weapon_damage2_min_bow", "1"},
                    {"item_weapon_damage2_max_bow", "2"},
                    {"item_type_pistol", "gun"},
                    {"item_weapon_type_pistol", "pistol"},
                    {"item_weapon_attack1_pistol", "6"},
                    {"item_weapon_damage1_min_pistol", "12"},
                    {"item_weapon_damage1_max_pistol", "20"},
                    {"item_type_musket", "gun"},
                    {"item_weapon_type_musket", "musket"},
                    {"item_type_bayonet", "gun"},
                    {"item_weapon_type_bayonet", "bayonet"},
                    {"item_type_shield", "shield"},
                    {"item_armor_type_shield", "1"},
                    {"item_armor_defense_shield", "4"},
                    {"item_armor_damage_shield", "2"},
                    {"item_armor_type_mail", "0"},
                    {"item_armor_defense_mail", "5"},
                    {"item_armor_damage_mail", "1"},
                    {"item_armor_type_cap", "3"},
                    {"item_armor_defense_cap", "2"},
                    {"item_armor_damage_cap", "1"}});
    }
    // Each call recomputes from the saved globals; the wear-script tests call it twice to show
    // that it does not build on its own earlier output.
    void Recompute() { RecalcPlayerStats(*level); }
};

// One equipment set and the values it must give.
struct StatsCase {
    // Printed as the case's label and used by PrintTo.
    const char* what;
    // Written over the fixture's globals before the recompute.
    NamedValues given;
    // Compared as strings, so a truncated value such as 8 from 8.5 must match exactly.
    std::vector<std::pair<const char*, const char*>> expected;
};

// Values are truncated toward zero, so 8.5 gives 8 and 1.5 gives 1. Fists scale attack by
// agility/10 and damage by strength/10: 8.5 × 20/10 = 17, 1.5 × 15/10 = 2.25 → 2, 4 × 15/10 = 6.
// The sabre at agility 15 gives 7 × 1.5 = 10.5 → 10 and 5 × 1.5 = 7.5 → 7, and its defence is
// agility 15 plus its armour 2 = 17.
const StatsCase kStatsCases[] = {
    {"fists and an empty secondary hand",
     {},
     {{"prim_type", "none"},
      {"prim_attack1_type", "slash"},
      {"prim_attack2_type", "thrust"},
      {"prim_attack1_mod", "8"},
      {"prim_attack2_mod", "8"},
      {"prim_damage1_min", "1"},
      {"prim_damage2_max", "4"},
      {"prim_range1", "20"},
      {"prim_special", ""},
      {"sec_type", "none"},
      {"sec_attack1_mod", "10"},
      {"sec_damage1_min", "1"},
      {"sec_damage2_max", "3"},
      {"sec_range2", "30"},
      {"is_slash", "1"},
      {"is_thrust", "1"},
      {"is_bow", "0"},
      {"defense_total", "10"}}},
    {"fists scale with the statistics, never with proficiency",
     {{"stat_strength", "15"}, {"stat_agility", "20"}, {"skill_level_brown1", "5"}},
     {{"prim_attack1_mod", "17"},
      {"prim_damage1_min", "2"},
      {"prim_damage1_max", "6"},
      {"sec_attack2_mod", "20"}}},
    {"a sabre at agility 15 truncates 10.5 to 10",
     {{"equip_primary", "sabre"}, {"stat_agility", "15"}},
     {{"prim_type", "sabre"},
      {"prim_range1", "40"},
      {"prim_range2", "45"},
      {"prim_attack1_mod", "10"},
      {"prim_attack2_mod", "7"},
      {"prim_damage1_min", "4"},
      {"prim_damage2_max", "6"},
      {"prim_special", "stun"},
      {"prim_lparam", "20"},
      {"prim_wparam", "50"},
      {"defense_primary", "2"},
      {"defense_total", "17"}}},
    {"slash and thrust take their own proficiencies",
     {{"equip_primary", "sabre"}, {"skill_level_brown1", "3"}, {"skill_level_brown0", "0"}},
     // Slash: 7 x 1.2, 4 x 1.4, 9 x 1.4. Thrust: 5 x 0.9, 3 x 0.8, 6 x 0.8.
     {{"prim_attack1_mod", "8"},
      {"prim_damage1_min", "5"},
      {"prim_damage1_max", "12"},
      {"prim_attack2_mod", "4"},
      {"prim_damage2_min", "2"},
      {"prim_damage2_max", "4"}}},
    {"a bow's shot ignores strength, its slash does not",
     {{"equip_secondary", "bow"}, {"stat_strength", "20"}, {"skill_level_brown2", "3"}},
     // Shot: 8 x 1.2 = 9.6; damage 5 x 1.4 = 7, 10 x 1.4 = 14. Slash: 1 x 20 / 10.
     {{"sec_type", "bow"},
      {"sec_attack1_type", "bow"},
      {"sec_attack2_type", "slash"},
      {"sec_range1", "400"},
      {"sec_range2", "20"},
      {"sec_attack1_mod", "9"},
      {"sec_damage1_min", "7"},
      {"sec_damage1_max", "14"},
      {"sec_damage2_min", "2"},
      {"sec_damage2_max", "4"},
      {"is_bow", "1"},
      {"is_slash", "1"},
      {"is_shoot", "0"}}},
    {"a pistol shoots and strikes with the butt",
     {{"equip_secondary", "pistol"}},
     {{"sec_type", "gun"},
      {"sec_attack1_type", "shoot"},
      {"sec_attack2_type", "slash"},
      {"sec_range1", "300"},
      {"sec_range2", "20"},
      {"sec_attack1_mod", "6"},
      {"sec_damage1_max", "20"},
      {"is_shoot", "1"},
      {"is_bow", "0"}}},
    {"a musket clubs at an axe's reach",
     {{"equip_secondary", "musket"}},
     {{"sec_range2", "38"}, {"sec_attack2_type", "slash"}, {"is_shoot", "1"}}},
    {"a bayonet thrusts at a spear's reach",
     {{"equip_secondary", "bayonet"}},
     {{"sec_range2", "60"}, {"sec_attack2_type", "thrust"}, {"is_shoot", "1"}, {"is_thrust", "1"}}},
    {"a shield parries and guards the arms",
     {{"equip_secondary", "shield"}, {"sec_attack1_mod", "9"}, {"sec_range", "12"}},
     {{"sec_type", "shield"},
      {"sec_attack1_type", "parry"},
      {"sec_attack2_type", "parry"},
      {"sec_attack1_mod", "0"},
      {"sec_damage2_max", "0"},
      {"sec_range", "0"},
      {"defense_secondary", "4"},
      {"damage_bonus_arms", "2"},
      {"equip_shieldtype", "1"},
      {"is_parry", "1"},
      {"is_slash", "1"}, // from the fists
      {"defense_total", "14"}}},
    {"taking the shield off clears its defence and arm bonus",
     {{"defense_secondary", "4"}, {"damage_bonus_arms", "2"}, {"equip_shieldtype", "1"}},
     {{"defense_secondary", "0"}, {"damage_bonus_arms", "0"}, {"equip_shieldtype", "1"}}},
    {"armour, helm, weapon and shield add up under the defence proficiency",
     {{"equip_armor", "mail"},
      {"equip_helm", "cap"},
      {"equip_primary", "sabre"},
      {"equip_secondary", "shield"},
      {"skill_level_brown3", "2"}},
     // (0.1 x 2 + 1) x (10 + 5 + 2 + 2 + 4) = 27.6
     {{"defense_armor", "5"},
      {"damage_bonus_armor", "1"},
      {"equip_helmtype", "3"},
      {"defense_helm", "2"},
      {"damage_bonus_helm", "1"},
      {"equip_boottype", "0"},
      {"defense_total", "27"}}},
    {"a curse lowers every current statistic",
     {{"state_curse", "5"}, {"state_cursepoints", "-3"}},
     {{"stat_cur_strength", "7"},
      {"stat_cur_agility", "7"},
      {"stat_cur_constitution", "7"},
      {"stat_cur_wisdom", "7"},
      {"defense_total", "7"}}},
    {"saved statistics and curse points stop at the ends of the int range",
     {{"state_curse", "1"},
      {"state_cursepoints", "2000000000"},
      {"stat_strength", "2000000000"},
      {"stat_agility", "2000000000"},
      {"stat_wisdom", "-2000000000"},
      {"fist_damagemax", "100"},
      {"equip_armor", "mail"}},
     // Agility at the end of the range plus the mail's 5 defence.
     {{"stat_cur_strength", "2147483647"},
      {"stat_cur_agility", "2147483647"},
      {"stat_cur_wisdom", "0"},
      {"prim_damage1_max", "2147483647"},
      {"defense_total", "2147483647"}}},
    {"and below",
     {{"state_curse", "1"},
      {"state_cursepoints", "-2000000000"},
      {"stat_strength", "-2000000000"},
      {"stat_agility", "-2000000000"}},
     {{"stat_cur_strength", "-2147483648"},
      {"stat_cur_agility", "-2147483648"},
      {"defense_total", "-2147483648"}}},
    {"curse points without a curse do nothing",
     {{"state_curse", "0"}, {"state_cursepoints", "-3"}},
     {{"stat_cur_agility", "10"}}},
    {"a weapon type outside the table keeps the kinds it had",
     {{"equip_primary", "club"},
      {"item_weapon_type_club", "club"},
      {"item_weapon_attack1_club", "6"},
      {"item_weapon_attack2_club", "6"},
      {"item_weapon_damage2_min_club", "4"},
      {"prim_attack1_type", "none"},
      {"prim_attack2_type", "parry"},
      {"prim_range1", "77"}},
     // Attack 1 "none": both factors 1. Attack 2 "parry": no attack value, full damage.
     {{"prim_type", "club"},
      {"prim_range1", "77"},
      {"prim_attack1_mod", "6"},
      {"prim_attack2_mod", "0"},
      {"prim_damage2_min", "4"}}},
};

void PrintTo(const StatsCase& c, std::ostream* out) { *out << c.what; }

// Parameterised over kStatsCases on top of the full fixture, so each case starts from the same
// base globals.
class PlayerStatsTableTest : public PlayerStatsTest, public ::testing::WithParamInterface<StatsCase> {};

} // namespace

TEST_P(PlayerStatsTableTest, EquipmentGivesTheTable) {
    const StatsCase& c = GetParam();
    // The case's globals are written over the fixture's before the recompute, so a case needs to
    // list only what it changes.
    SetGlobals(c.given);
    Recompute();
    for (const auto& [name, value] : c.expected)
        EXPECT_EQ(Global(name), value) << name;
}

// With no name generator, Google Test numbers the cases, and PrintTo shows which description
// failed.
INSTANTIATE_TEST_SUITE_P(Table, PlayerStatsTableTest, ::testing::ValuesIn(kStatsCases));

TEST_F(PlayerStatsTest, ProficiencyLevelZeroLowersTheFactorByTheMultiplier) {
    // The factor looks like 1 + mult × (level − 1): level 3 with 0.1 gives 1.2, and level 0 here
    // with 0.5 gives 0.5.
    SetGlobals({{"equip_primary", "sabre"}, {"skill_level_brown1", "0"}, {"proficiency_attackmult", "0.5"}});
    Recompute();
    EXPECT_EQ(GlobalInt("prim_attack1_mod"), 3); // 7 x 0.5
}

// The curse lowers constitution and wisdom to 5, and the values expected afterwards, 50 and 5, are
// half of the 100 and 10 they held.
TEST_F(PlayerStatsTest, HealthAndChakraAboveLoweredMaximaAreCut) {
    SetGlobals({{"health_totalmult", "100"},
                {"health_headmult", "20"},
                {"chakra_redmult", "10"},
                {"chakra_bluemult", "10"},
                {"health_total", "100"},
                {"health_head", "20"},
                {"chakra_red", "10"},
                {"chakra_blue", "3"},
                {"state_curse", "9"},
                {"state_cursepoints", "-5"}});
    Recompute();
    EXPECT_EQ(GlobalInt("health_total"), 50);
    EXPECT_EQ(GlobalInt("health_head"), 20); // parts are not clamped
    EXPECT_EQ(GlobalInt("chakra_red"), 5);
    EXPECT_EQ(GlobalInt("chakra_blue"), 3); // nothing is raised
}

TEST_F(PlayerStatsTest, WearScriptsRunOnTheGlobalsInSlotOrder) {
    // The armour's script runs before the weapon's: 10 + 5 = 15, then 15 × 2 = 30. In the other
    // order the result would be 25.
    SetGlobals({{"equip_armor", "mail"},
                {"equip_primary", "sabre"},
                {"item_wearscript_mail", "this.stat_cur_agility = this.stat_cur_agility + 5;"},
                {"item_wearscript_sabre", "this.stat_cur_agility = this.stat_cur_agility * 2;"}});
    Recompute();
    EXPECT_EQ(GlobalInt("stat_cur_agility"), 30);
    // 7 × 30/10 = 21, so the weapon values are computed after the wear scripts.
    EXPECT_EQ(GlobalInt("prim_attack1_mod"), 21); // the weapon sees the raised agility
    Recompute();                                  // from the base again, not on top of the last run
    EXPECT_EQ(GlobalInt("stat_cur_agility"), 30);
}

// A saved game may give an item a wear script that never ends: it stops,
// says so once, and the recompute goes on with the next slot.
TEST_F(PlayerStatsTest, AWearScriptThatNeverEndsStopsOnceLoggedAndTheRecomputeGoesOn) {
    // The mail's loop runs a million iterations and reaches the step limit before its assignment
    // of 99. Agility stays 10, the sabre doubles it to 20, and 7 × 20/10 = 14.
    SetGlobals({{"equip_armor", "mail"},
                {"equip_primary", "sabre"},
                {"item_wearscript_mail", "i = 0; while (i < 1000000) i++; this.stat_cur_agility = 99;"},
                {"item_wearscript_sabre", "this.stat_cur_agility = this.stat_cur_agility * 2;"}});
    host->log.clear();
    Recompute();
    Recompute();
    EXPECT_EQ(GlobalInt("stat_cur_agility"), 20);
    EXPECT_EQ(GlobalInt("prim_attack1_mod"), 14); // the weapon sees the doubled agility
    // Two recomputes give only one log line, so the step-limit message is written once and not on
    // every run.
    EXPECT_EQ(host->log, "item_wearscript_mail(1):  step limit reached\n");
}

namespace {

// The globals of the fixture with one built-in that asks for a recompute,
// as the equipment built-ins do.
class CRecomputingGame : public CScriptGame {
public:
    // A script game that exposes the fixture's globals and answers only the RecomputeStats
    // built-in, returning false for any other name.
    CRecomputingGame(CVariableTable& globals, CLevel& level) : globals_(globals), level_(level) {}
    CVariableTable& GetGlobals() override { return globals_; }
    bool CallBuiltin(CScript&, std::string_view name, int, CVariable* const*, CVariable&) override {
        if (name != "RecomputeStats")
            return false;
        // calls counts every request, including one that the running recompute does not act on.
        ++calls;
        RecalcPlayerStats(level_);
        return true;
    }
    int calls = 0;

private:
    CVariableTable& globals_;
    CLevel& level_;
};

} // namespace

TEST_F(PlayerStatsTest, AWearScriptAskingForARecomputeDoesNotNestOne) {
    CRecomputingGame game(Globals(), *level);
    // SetScriptGame returns the game it replaced, which is restored right after the recompute.
    CScriptGame* const previous = SetScriptGame(&game);
    SetGlobals({{"equip_armor", "mail"},
                {"item_wearscript_mail",
                 "globals.wears = globals.wears + 1; RecomputeStats(); globals.equip_primary = 'sabre';"}});
    Recompute();
    SetScriptGame(previous);
    // One call shows the built-in ran. A wears count of 1 shows that the wear script did not run
    // again inside a nested recompute.
    EXPECT_EQ(game.calls, 1);
    EXPECT_EQ(GlobalInt("wears"), 1);
    EXPECT_EQ(Global("prim_type"), "sabre"); // the running recompute picked the change up
}
