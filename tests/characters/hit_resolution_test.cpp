// A character's blow settled: the formulas, hits and misses with the
// clamped chance, damage by body part with its texts, the specials, and
// the player as target.
#include "characters/fighting/hit_resolution.h"

#include "characters/fighting/hit_formulas.h"
#include "player/action_state.h"
#include "player/combat_formulas.h"
#include "tests/characters/npc_fixture.h"

#include <string>
#include <utility>

namespace {

// With attack_min and attack_max both at 100 every blow lands, and prob_torso 100 puts it on the
// torso. The attacker's damage is fixed at 3, and the target stands 50 units ahead of it at (500,
// -450).
class HitTest : public NpcTest {
protected:
    HitTest() {
        SetGlobals({{"attack_min", "100"},
                    {"attack_max", "100"},
                    {"prob_head", "0"},
                    {"prob_torso", "100"},
                    {"msg_npc_damaged", "hit"},
                    {"msg_npc_partdead", "struck down"},
                    {"msg_torsodead", "torso gone"},
                    {"msg_headdead", "head gone"},
                    {"msg_lifedrain", "drained"},
                    {"part_torso_name", "Torso"},
                    {"part_head_name", "Head"},
                    {"part_torso_penalty", "0.5"}});
        // The attacker faces the target straight ahead (+y).
        attacker = &AddNpc("npc_attacker", 500, -500,
                           {{"attack_mindamage0", "3"},
                            {"attack_maxdamage0", "3"},
                            {"side", "hostile"},
                            {"health_torso", "10"},
                            {"health_rightarm", "10"}});
        target = &AddNpc("npc_target", 500, -450,
                         {{"health_total", "20"},
                          {"health_totalmult", "20"},
                          {"health_torso", "5"},
                          {"health_head", "5"},
                          {"is_killable", "1"},
                          {"no_bounce", "1"}});
    }
    // The target is looked up by name on each strike.
    bool Strike() { return ResolveHit(*level, *attacker, 0, level->FindEntity("npc_target")); }
    std::string Shown() { return Var(*level, "message_text0"); }

    CEntity* attacker = nullptr;
    CEntity* target = nullptr;
};

TEST_F(HitTest, RatingDefenceAndDamageTakeWoundsAndConditions) {
    SetGlobals({{"part_rightarm_penalty", "-20"}, {"part_leftarm_penalty", "-10"}});
    CEntity& a = AddNpc("npc_x", 0, 0,
                        {{"attack_rating1", "40"},
                         {"health_rightarm", "0"},
                         {"state_focus", "3"},
                         {"state_focuspoints", "7"},
                         {"state_curse", "0"},
                         {"state_cursepoints", "-50"},
                         {"defense", "30"},
                         {"health_leftarm", "2"},
                         {"state_avoid", "1"},
                         {"state_avoidpoints", "5"}});
    // The slot-1 rating of 40, minus 20 for the disabled right arm, plus 7 focus points because
    // state_focus is set, gives 27.
    EXPECT_EQ(GetAttackRating(*level, a, 1), 40 - 20 + 7);
    // Defence is 30 plus 5 avoid points, and the curse points count only while state_curse is
    // nonzero.
    EXPECT_EQ(GetDefense(*level, a), 30 + 5);
    a.GetVariable("health_leftarm")->SetInt(0);
    a.GetVariable("state_curse")->SetInt(4);
    // With the left arm down (-10) and the curse active (-50): 30 - 10 + 5 - 50 = -25.
    EXPECT_EQ(GetDefense(*level, a), 30 - 10 + 5 - 50);

    // Equal bounds draw nothing; a wounded torso halves; nothing becomes 1.
    a.GetVariable("attack_mindamage0")->SetInt(7);
    a.GetVariable("attack_maxdamage0")->SetInt(7);
    a.GetVariable("health_torso")->SetInt(1);
    SeedRandom(99);
    EXPECT_EQ(GetDamageRange(*level, a, 0), 7);
    const int next = Random();
    SeedRandom(99);
    EXPECT_EQ(next, Random());
    a.GetVariable("health_torso")->SetInt(0);
    EXPECT_EQ(GetDamageRange(*level, a, 0), 3);
    EXPECT_EQ(GetDamageRange(*level, a, 2), 1);
    // With bounds 7 to 10 and the torso whole, the rolls stay between 7 and 9.
    for (int i = 0; i < 50; ++i) {
        a.GetVariable("attack_maxdamage0")->SetInt(10);
        a.GetVariable("health_torso")->SetInt(1);
        const int roll = GetDamageRange(*level, a, 0);
        EXPECT_GE(roll, 7);
        EXPECT_LE(roll, 9);
    }
}

// The attacker's prob_head of 100 wins over the global torso odds. With head and torso odds both
// at 0, the right arm is what remains.
TEST_F(HitTest, HitLocationFollowsTheAttackersOwnOrTheGlobalOdds) {
    CEntity& a = AddNpc("npc_x", 0, 0);
    EXPECT_EQ(PickHitLocation(*level, a), "torso"); // globals: torso 100
    a.GetVariable("prob_head")->SetInt(100);
    EXPECT_EQ(PickHitLocation(*level, a), "head");
    SetGlobals({{"prob_torso", "0"}});
    a.GetVariable("prob_head")->SetInt(0);
    EXPECT_EQ(PickHitLocation(*level, a), "rightarm"); // what the odds leave
}

// Each hit of 3 comes off both the total and the torso: 20 to 17 and 5 to 2. The second hit takes
// the torso from 2 to -1, so the part-dead text with the torso message appears. The third finds
// the torso already below zero and shows the plain text again.
TEST_F(HitTest, AHitTakesTheDamageOffTheTotalAndAPartWithItsText) {
    EXPECT_TRUE(Strike());
    EXPECT_EQ(Int(*target, "health_total"), 17);
    EXPECT_EQ(Int(*target, "health_torso"), 2);
    EXPECT_EQ(Shown(), "hit (3)");
    EXPECT_EQ(Var(*level, "message_color0"), "1"); // a hostile attacker: red
    EXPECT_EQ(Int(*attacker, "attack_number"), 0);
    EXPECT_EQ(Int(*target, "is_bounce"), 0); // no knock-back for it
    // message_delay0 is cleared before each further strike so that its text is read from slot 0.
    level->GetVariable("message_delay0")->SetInt(0);
    EXPECT_TRUE(Strike());
    EXPECT_EQ(Shown(), "struck down (3): torso gone");
    level->GetVariable("message_delay0")->SetInt(0);
    EXPECT_TRUE(Strike()); // already down: the plain text
    EXPECT_EQ(Int(*target, "health_torso"), -4);
    EXPECT_EQ(Shown(), "hit (3)");
}

// A chance of -1 makes every blow miss: the target keeps its health and its 50-unit distance,
// stepping sideways round the attacker at speed 12 because bounce is allowed.
TEST_F(HitTest, AMissSidestepsAndOutsideTheConeNothingHappens) {
    SetGlobals({{"attack_min", "-1"}, {"attack_max", "-1"}});
    target->GetVariable("no_bounce")->SetBool(false);
    EXPECT_FALSE(Strike());
    EXPECT_EQ(Int(*target, "health_total"), 20);
    EXPECT_NEAR(target->DistanceSquared(500, -500), 2500.0f, 1.0f);
    EXPECT_NE(target->GetTargetX(), 500.0f); // stepping sideways round the attacker
    EXPECT_EQ(target->GetPlanarSpeed(), 12.0f);
    // Behind the attacker: no hit, no miss.
    SetGlobals({{"attack_min", "100"}, {"attack_max", "100"}});
    // At (500, -600) the target is behind the attacker, which faces +y, so the strike returns
    // false with no effect, and so does a null target.
    target->SetPosition(500, -600, 0);
    EXPECT_FALSE(Strike());
    EXPECT_EQ(Int(*target, "health_total"), 20);
    EXPECT_FALSE(ResolveHit(*level, *attacker, 0, nullptr));
}

// Even with a chance of -1, a sleeping target is hit and its sleep is set to 0.
TEST_F(HitTest, ASleeperIsAlwaysHitAndWakes) {
    SetGlobals({{"attack_min", "-1"}, {"attack_max", "-1"}});
    target->GetVariable("state_sleep")->SetInt(40);
    EXPECT_TRUE(Strike());
    EXPECT_EQ(Int(*target, "state_sleep"), 0);
}

// 3 damage on a total of 3 sets the total to -1 rather than 0 and kills the target, leaving the
// torso and the message untouched.
TEST_F(HitTest, AFatalBlowKillsWithoutPartDamageOrText) {
    target->GetVariable("health_total")->SetInt(3);
    EXPECT_TRUE(Strike());
    EXPECT_EQ(Int(*target, "health_total"), -1);
    EXPECT_EQ(Int(*target, "health_torso"), 5);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(Var(*target, "state"), "dead");
}

// With no_partdamage the head still drops from 2 to -1, but the target lives and gets the plain
// text. Without it, the destroyed head kills and the total is set to -1.
TEST_F(HitTest, ADestroyedHeadKillsUnlessPartsAreSpared) {
    SetGlobals({{"prob_head", "100"}});
    target->GetVariable("health_head")->SetInt(2);
    CEntity& spared =
        AddNpc("npc_spared", 500, -450,
               {{"health_total", "20"}, {"health_head", "2"}, {"no_partdamage", "1"}, {"no_bounce", "1"}});
    EXPECT_TRUE(ResolveHit(*level, *attacker, 0, &spared));
    EXPECT_EQ(Var(spared, "state"), "");
    EXPECT_EQ(Int(spared, "health_head"), -1);
    EXPECT_EQ(Shown(), "hit (3)");
    EXPECT_TRUE(Strike());
    EXPECT_EQ(Var(*target, "state"), "dead");
    EXPECT_EQ(Int(*target, "health_total"), -1);
}

// Each case writes wparam or lparam into a condition variable: poison sets both its duration and
// its rate, and curse sets its points. Freeze leaves state_slow empty, while slow also sets the
// speed divisor to 2.
TEST_F(HitTest, SpecialsWriteTheirConditions) {
    struct Case {
        const char* special;
        const char* wparam;
        const char* lparam;
        const char* variable;
        const char* value;
    };
    const Case cases[] = {
        {"poison", "5", "100", "state_poison", "100"}, {"poison", "5", "100", "state_poisonrate", "5"},
        {"stun", "0", "30", "state_stun", "30"},       {"curse", "-8", "60", "state_cursepoints", "-8"},
        {"slow", "0", "45", "state_slow", "45"},       {"freeze", "0", "45", "state_slow", ""},
    };
    int index = 0;
    for (const Case& c : cases) {
        // A fresh victim is made for each case, so no condition carries over.
        CEntity& victim = AddNpc("npc_v" + std::to_string(index++), 500, -450,
                                 {{"health_total", "50"}, {"health_torso", "50"}, {"no_bounce", "1"}});
        attacker->GetVariable("attack_special0")->SetString(c.special);
        attacker->GetVariable("attack_wparam0")->SetString(c.wparam);
        attacker->GetVariable("attack_lparam0")->SetString(c.lparam);
        EXPECT_TRUE(ResolveHit(*level, *attacker, 0, &victim));
        EXPECT_EQ(Var(victim, c.variable), c.value) << c.special;
        if (std::string(c.special) == "slow") {
            EXPECT_EQ(victim.GetSpeedDivisor(), 2);
        }
    }
}

// A drain share of 0.25 on a 3-point blow is 0.75, rounded by adding 0.5 to 1, so the attacker
// goes from 10 to 11. The drain message shows even though npc_damageoff leaves slot 1 without a
// damage text.
TEST_F(HitTest, DrainGivesTheAttackerAShareAndShowsItEvenWithDamageTextsOff) {
    SetGlobals({{"npc_damageoff", "1"}});
    attacker->GetVariable("health_totalmult")->SetInt(30);
    attacker->GetVariable("health_total")->SetInt(10);
    attacker->GetVariable("attack_special0")->SetString("drain");
    attacker->GetVariable("attack_lparam0")->SetString("0.25");
    EXPECT_TRUE(Strike());
    EXPECT_EQ(Int(*attacker, "health_total"), 11); // int(0.75 + 0.5)
    EXPECT_EQ(Shown(), "drained: 1");
    EXPECT_EQ(Var(*level, "message_text1"), ""); // no damage text
}

// A helm bonus of 10 against 3 damage still takes 1 point, the head goes from 1 to 0 with the
// knocked-out text, and the health display is held for 60 ticks. Without the helm the full 3 comes
// off, 39 to 36, and the head text carries no knocked-out part.
TEST_F(HitTest, ThePlayerLosesAtLeastOnePointThroughHisArmour) {
    CEntity& player = *level->FindPlayer();
    player.SetPosition(500, -450, 0);
    SetGlobals({{"prob_head", "100"},
                {"damage_bonus_helm", "10"},
                {"health_total", "40"},
                {"health_head", "1"},
                {"part_head_name", "Head"},
                {"msg_headdead", "knocked out"}});
    EXPECT_TRUE(ResolveHit(*level, *attacker, 0, &player));
    EXPECT_EQ(Global("health_total"), "39");
    EXPECT_EQ(Global("health_head"), "0");
    EXPECT_EQ(Shown(), "Head (1) : knocked out");
    EXPECT_EQ(Global("display_health_timer"), "60");
    level->GetVariable("message_delay0")->SetInt(0);
    SetGlobals({{"damage_bonus_helm", "0"}});
    EXPECT_TRUE(ResolveHit(*level, *attacker, 0, &player));
    EXPECT_EQ(Shown(), "Head (3)");
    EXPECT_EQ(Global("health_total"), "36");
}

TEST_F(HitTest, SavedNumbersPastTheIntRangeSaturate) {
    // Every number here may come from a level or a saved game.
    CEntity& a = AddNpc("npc_x", 0, 0,
                        {{"attack_rating0", "2147483647"},
                         {"state_focus", "1"},
                         {"state_focuspoints", "2147483647"},
                         {"defense", "-2147483648"},
                         {"state_avoid", "1"},
                         {"state_avoidpoints", "-2147483648"},
                         {"attack_mindamage0", "-2147483648"},
                         {"attack_maxdamage0", "2147483647"},
                         {"health_torso", "1"}});
    // An INT_MAX rating plus INT_MAX focus points stays at INT_MAX, and defence likewise stays at
    // INT_MIN.
    EXPECT_EQ(GetAttackRating(*level, a, 0), 2147483647);
    EXPECT_EQ(GetDefense(*level, a), -2147483648);
    // The span from INT_MIN to INT_MAX has to be drawn without overflowing.
    for (int i = 0; i < 20; ++i)
        GetDamageRange(*level, a, 0); // a span wider than an int
    a.GetVariable("prob_head")->SetInt(-2147483648);
    EXPECT_EQ(PickHitLocation(*level, a), "rightarm"); // the draw passes the other odds of 0
    a.GetVariable("health_torso")->SetInt(0);
    a.GetVariable("attack_mindamage0")->SetInt(4);
    a.GetVariable("attack_maxdamage0")->SetInt(4);
    // A torso penalty of 1e30 scales 4 far beyond the range and saturates to INT_MAX, while -1e30
    // saturates to INT_MIN.
    for (const auto& [penalty, damage] :
         {std::pair{"1e30", 2147483647}, std::pair{"-1e30", -2147483647 - 1}}) {
        SetGlobals({{"part_torso_penalty", penalty}});
        EXPECT_EQ(GetDamageRange(*level, a, 0), damage) << penalty;
    }

    // A drain of a share beyond reason, and a blow on a total at the bottom
    // of the range: the target dies rather than wrapping round to full health.
    attacker->GetVariable("health_totalmult")->SetInt(30);
    attacker->GetVariable("health_total")->SetInt(10);
    attacker->GetVariable("attack_special0")->SetString("drain");
    attacker->GetVariable("attack_lparam0")->SetString("1e30");
    target->GetVariable("health_total")->SetInt(-2147483647 - 1);
    EXPECT_TRUE(Strike());
    // A share of 1e30 saturates to INT_MAX and is shown whole, while the attacker's total stops at
    // its maximum of 30. The target at INT_MIN takes 3 more, dies and has its total set to -1.
    EXPECT_EQ(Int(*attacker, "health_total"), 30);
    EXPECT_EQ(Shown(), "drained: 2147483647");
    EXPECT_EQ(Var(*target, "state"), "dead");
    EXPECT_EQ(Int(*target, "health_total"), -1);

    // The player parrying with a damage factor beyond reason, then hit on a
    // total at the bottom.
    CEntity& player = *level->FindPlayer();
    player.SetPosition(500, -450, 0);
    attacker->GetVariable("attack_special0")->SetString("");
    attacker->GetVariable("health_torso")->SetInt(10); // the drain filled it to a maximum of 0
    SetGlobals({{"health_total", "100"},
                {"attack_min", "100"},
                {"attack_max", "100"},
                {"renderer_index", std::to_string(kSetParry).c_str()},
                {"parry_damage_mult", "1e30"}});
    player.SetRenderer(kBody); // a renderer with a parry guard's sequence
    player.SetAnimation(1);
    ASSERT_TRUE(IsPlayerParrying(*level));
    EXPECT_TRUE(ResolveHit(*level, *attacker, 0, &player));
    EXPECT_EQ(Global("health_total"), "-2147483547"); // 100 - 2147483647
    // With renderer_index back at 0, a hit on a total already at INT_MIN leaves it there rather
    // than wrapping round.
    SetGlobals({{"health_total", "-2147483648"}, {"renderer_index", "0"}});
    EXPECT_TRUE(ResolveHit(*level, *attacker, 0, &player));
    EXPECT_EQ(Global("health_total"), "-2147483648");
}

} // namespace
