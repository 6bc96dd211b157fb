// The numbers of the player's blows: which attack a kind picks, the attack
// value with aim, bow power, focus and a disabled arm, the damage roll and
// its factors, the body part struck, and the defence with parry and avoid.
#include "player/combat_formulas.h"

#include "core/maths/random.h"
#include "tests/player/player_fixture.h"

#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

class CombatFormulaTest : public PlayerTest {
protected:
    CombatFormulaTest() {
        SetGlobals({{"weapon_active", "1"},
                    {"prim_attack1_type", "slash"},
                    {"prim_attack2_type", "thrust"},
                    {"prim_attack1_mod", "10"},
                    {"prim_attack2_mod", "20"},
                    {"prim_range1", "40.5"},
                    {"prim_range2", "50"},
                    {"prim_damage1_min", "5"},
                    {"prim_damage1_max", "5"},
                    {"prim_damage2_min", "7"},
                    {"prim_damage2_max", "9"},
                    {"sec_attack1_type", "bow"},
                    {"sec_attack2_type", "slash"},
                    {"sec_attack1_mod", "30"},
                    {"sec_attack2_mod", "3"},
                    {"sec_range1", "400"},
                    {"is_charged", "0"}});
    }
    int Attack(const char* kind) { return GetPlayerAttackValue(*level, kind); }
    int Damage(const char* kind) { return GetPlayerDamage(*level, kind); }
};

} // namespace

TEST_F(CombatFormulaTest, TheKindPicksAttackOneOnlyWhenItIsTheWeaponsFirstKind) {
    EXPECT_EQ(Attack("slash"), 10);
    EXPECT_EQ(Attack("thrust"), 20);
    EXPECT_EQ(Attack("bow"), 20); // a kind the weapon lacks reads attack 2
    EXPECT_FLOAT_EQ(GetPlayerWeaponRange(*level, "slash"), 40.5f);
    EXPECT_FLOAT_EQ(GetPlayerWeaponRange(*level, "thrust"), 50.0f);
    SetGlobals({{"weapon_active", "0"}});
    EXPECT_EQ(Attack("slash"), 10); // anything but 2 is the primary
    SetGlobals({{"weapon_active", "2"}});
    EXPECT_EQ(Attack("slash"), 3);
    EXPECT_FLOAT_EQ(GetPlayerWeaponRange(*level, "bow"), 400.0f);
}

TEST_F(CombatFormulaTest, AttackValueAddsAimBowPowerFocusAndTheArmPenalty) {
    SetGlobals({{"is_charged", "1"}, {"charged_skill", "AIM"}, {"aimskill_attackmod", "15"}});
    EXPECT_EQ(Attack("slash"), 25);
    EXPECT_EQ(Global("is_charged"), "0");
    EXPECT_EQ(Global("is_attackaimed"), "1");
    EXPECT_EQ(Attack("slash"), 10); // the charge is spent: the next blow is not aimed
    EXPECT_EQ(Global("is_attackaimed"), "0");

    SetGlobals({{"is_charged", "1"}, {"charged_skill", "STRIKE"}, {"is_attackaimed", "1"}});
    EXPECT_EQ(Attack("slash"), 10);
    EXPECT_EQ(Global("is_attackaimed"), "0");
    EXPECT_EQ(Global("is_charged"), "1");

    SetGlobals({{"weapon_active", "2"}, {"bow_power3bonus", "12"}, {"bow_power0bonus", "1"}});
    level->GetVariable("bowpower")->SetInt(3);
    EXPECT_EQ(Attack("bow"), 42);
    EXPECT_EQ(Attack("slash"), 3); // only a bow shot takes the bonus

    SetGlobals({{"weapon_active", "1"},
                {"state_focus", "2"},
                {"state_focuspoints", "4"},
                {"health_rightarmstate", "1"},
                {"part_rightarm_penalty", "-6"}});
    EXPECT_EQ(Attack("slash"), 8);
}

TEST_F(CombatFormulaTest, DamageRollsFromTheMinimumBelowTheMaximum) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(Damage("thrust"));
    EXPECT_EQ(seen, (std::set<int>{7, 8})); // 9 is never rolled
    EXPECT_EQ(Damage("slash"), 5);          // minimum = maximum
    SetGlobals({{"prim_damage2_min", "5"}, {"prim_damage2_max", "6"}});
    EXPECT_EQ(Damage("thrust"), 5);
    SetGlobals({{"prim_damage2_min", "8"}, {"prim_damage2_max", "6"}});
    seen.clear();
    for (int i = 0; i < 200; ++i)
        seen.insert(Damage("thrust"));
    EXPECT_EQ(seen, (std::set<int>{8, 9})); // below the minimum, the roll climbs above it
}

TEST_F(CombatFormulaTest, DamageFactorsMultiplyAndNeverLeaveNothing) {
    struct Case {
        const char* what;
        NamedValues given;
        int sequence;
        int damage;
    };
    const Case cases[] = {
        {"plain", {}, 0, 5},
        {"combo second blow",
         {{"state_detail", "combo"}, {"combo_mult", "1.5"}, {"charged_level", "1"}},
         2,
         15},
        {"combo first blow",
         {{"state_detail", "combo"}, {"combo_mult", "1.5"}, {"charged_level", "1"}},
         1,
         5},
        {"disabled torso", {{"health_torsostate", "1"}, {"part_torso_penalty", "0.5"}}, 0, 2},
        {"torso penalty to nothing", {{"health_torsostate", "1"}, {"part_torso_penalty", "0.1"}}, 0, 1},
        {"strike",
         {{"is_charged", "1"},
          {"charged_skill", "STRIKE"},
          {"strike_mult", "0.5"},
          {"strike_plus", "1"},
          {"charged_level", "2"}},
         0,
         10},
        {"negative factor", {{"health_torsostate", "1"}, {"part_torso_penalty", "-1"}}, 0, -5},
    };
    for (const Case& c : cases) {
        SetGlobals({{"state_detail", "attack"}, {"health_torsostate", "3"}, {"is_charged", "0"}});
        SetGlobals(c.given);
        player->SetAnimation(c.sequence);
        EXPECT_EQ(Damage("slash"), c.damage) << c.what;
    }
    SetGlobals({{"is_charged", "1"}, {"charged_skill", "STRIKE"}});
    Damage("slash");
    EXPECT_EQ(Global("is_charged"), "1"); // STRIKE is not spent by the roll
}

TEST_F(CombatFormulaTest, BodyPartsByTheirChancesAndTheAimedHead) {
    SetGlobals({{"prob_head", "10"}, {"prob_torso", "40"}, {"prob_legs", "20"}, {"prob_leftarm", "15"}});
    // The draw each seed gives, then the part it must strike.
    std::map<std::string, std::set<int>> byPart;
    for (unsigned seed = 0; seed < 400; ++seed) {
        SeedRandom(seed);
        const int draw = rnd(100);
        SeedRandom(seed);
        byPart[ChooseHitBodyPart(*level)].insert(draw);
    }
    const auto within = [&](const char* part, int low, int high) {
        const std::set<int>& draws = byPart[part];
        ASSERT_FALSE(draws.empty()) << part;
        EXPECT_EQ(*draws.begin(), low) << part;
        EXPECT_EQ(*draws.rbegin(), high) << part;
    };
    within("head", 0, 9);
    within("torso", 10, 49);
    within("legs", 50, 69);
    within("leftarm", 70, 84);
    within("rightarm", 85, 99);

    // An aimed blow tries the head at aimskill_plus + mult x level percent,
    // then draws again; it is aimed only once.
    SetGlobals({{"aimskill_plus", "100"}, {"aimskill_mult", "0"}, {"is_attackaimed", "1"}});
    SeedRandom(7);
    EXPECT_EQ(ChooseHitBodyPart(*level), "head");
    EXPECT_EQ(Global("is_attackaimed"), "0");
    SetGlobals({{"aimskill_plus", "0"}, {"prob_head", "0"}, {"is_attackaimed", "1"}});
    EXPECT_NE(ChooseHitBodyPart(*level), "head");
}

TEST_F(CombatFormulaTest, DefenceAddsParryAvoidAndTheArmPenalty) {
    SetGlobals({{"defense_total", "20"},
                {"parry_defense_mod", "0.1"},
                {"skill_level_brown3", "2"},
                {"stat_cur_agility", "10"},
                {"parry_defense_bonus", "5"}});
    EXPECT_EQ(GetPlayerDefenseValue(*level), 20);
    Show(kSetParry, 1);
    EXPECT_TRUE(IsPlayerParrying(*level));
    EXPECT_EQ(GetPlayerDefenseValue(*level), 20 + 18); // 1.2 x 15
    Show(kSetParry, 0);
    EXPECT_FALSE(IsPlayerParrying(*level));
    SetGlobals({{"state_avoid", "-1"},
                {"state_avoidpoints", "7"},
                {"health_leftarmstate", "1"},
                {"part_leftarm_penalty", "-2"}});
    EXPECT_EQ(GetPlayerDefenseValue(*level), 25);
    level->RemoveEntity("player");
    EXPECT_FALSE(IsPlayerParrying(*level));
}

TEST_F(CombatFormulaTest, SavedNumbersPastTheIntRangeSaturate) {
    // Every number here comes from the saved globals.
    SetGlobals(
        {{"prim_attack1_mod", "2147483647"}, {"state_focus", "1"}, {"state_focuspoints", "2147483647"}});
    EXPECT_EQ(Attack("slash"), 2147483647);

    SetGlobals({{"prim_damage1_min", "-2147483648"}, {"prim_damage1_max", "2147483647"}});
    for (int i = 0; i < 20; ++i)
        Damage("slash"); // a span wider than an int
    SetGlobals({{"prim_damage1_min", "5"}, {"prim_damage1_max", "5"}, {"health_torsostate", "1"}});
    for (const auto& [penalty, damage] :
         {std::pair{"1e30", 2147483647}, std::pair{"-1e30", -2147483647 - 1}}) {
        SetGlobals({{"part_torso_penalty", penalty}});
        EXPECT_EQ(Damage("slash"), damage) << penalty;
    }

    // An aimed blow's head chance beyond reason is sure; the odds of the
    // parts at the bottom of the range leave the draw to the right arm.
    SetGlobals(
        {{"aimskill_plus", "5"}, {"aimskill_mult", "1e30"}, {"charged_level", "1"}, {"is_attackaimed", "1"}});
    EXPECT_EQ(ChooseHitBodyPart(*level), "head");
    SetGlobals(
        {{"prob_head", "-2147483648"}, {"prob_torso", "0"}, {"prob_legs", "0"}, {"prob_leftarm", "0"}});
    EXPECT_EQ(ChooseHitBodyPart(*level), "rightarm");

    SetGlobals({{"defense_total", "2147483647"},
                {"parry_defense_mod", "1e30"},
                {"skill_level_brown3", "1"},
                {"stat_cur_agility", "2147483647"},
                {"parry_defense_bonus", "2147483647"}});
    Show(kSetParry, 1);
    EXPECT_EQ(GetPlayerDefenseValue(*level), 2147483647);
}
