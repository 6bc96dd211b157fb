// Fighters over many ticks: a melee guard closing in on the player and
// striking on the first tick of each blow, an archer keeping its range,
// the weighted choice and the skills' conditions.
#include "characters/fighting/npc_fight.h"

#include "characters/behaviour/npc_animation.h"
#include "characters/fighting/attack_choice.h"
#include "tests/characters/npc_fixture.h"

#include <cmath>
#include <map>
#include <string>

namespace {

// Each attack and cast chains to its release, and the release back to standing.
const std::map<int, int> kFightChains = {{8, 9},  {9, 1},   {10, 11}, {11, 1},  {12, 13},
                                         {13, 1}, {14, 15}, {15, 1},  {16, 17}, {17, 1}};

class FightTest : public NpcTest {
protected:
    FightTest() {
        // The fighter renderer uses the chains above, so an attack started at 8 releases at 9 and
        // ends at 1.
        dir.Write("data/npc/fighter.rs", NpcRendererText(kNpcAnimations, kFightChains));
        SetGlobals({{"attack_min", "100"},
                    {"attack_max", "100"},
                    {"prob_torso", "100"},
                    {"health_total", "100"},
                    {"health_torso", "100"},
                    {"health_head", "10"},
                    {"state", "normal"},
                    {"time_tic", "1001"}});
        // Attack weight factors are read without an entity, as GetAttackWeightFactor(0) shows.
        // Resetting them gives each test the same starting factors.
        ResetAttackWeightFactors();
        player = level->FindPlayer();
        // Every fighter below is placed relative to this point.
        player->SetPosition(500, -500, 0);
    }
    CEntity& AddFighter(const std::string& key, float x, float y, NamedValues values) {
        CEntity& npc = AddNpc(key, x, y, values, "data/npc/fighter.rs");
        // Each fighter sees 600 units, more than the 300 the guard starts from the player.
        npc.GetVariable("sight_distance")->SetFloat(600);
        return npc;
    }
    CEntity* player = nullptr;
};

TEST_F(FightTest, AMeleeGuardClosesInAndStrikesOnceABlow) {
    // The guard starts 300 units from the player, with one attack of range 70 that deals exactly 2
    // damage.
    CEntity& guard = AddFighter("npc_guard", 800, -500,
                                {{"behavior", "melee_fight"},
                                 {"side", "hostile"},
                                 {"target_entity", "player"},
                                 {"num_attacks", "1"},
                                 {"attack_range0", "70"},
                                 {"attack_mindamage0", "2"},
                                 {"attack_maxdamage0", "2"},
                                 {"attack_lag0", "20"},
                                 {"health_torso", "10"},
                                 {"health_rightarm", "10"}});
    int blows = 0, previous = 0;
    for (int tick = 0; tick < 300; ++tick) {
        Tick("npc_guard");
        // A blow is counted once, on the tick the animation first turns to 9.
        if (guard.GetAnimation() == 9 && previous != 9)
            ++blows;
        previous = guard.GetAnimation();
    }
    EXPECT_LT(std::sqrt(guard.DistanceSquared(500, -500)), 75.0f);
    EXPECT_GE(blows, 5);
    // Each counted blow must take exactly 2 health. A blow dealt on two ticks, or on none, breaks
    // this equality.
    EXPECT_EQ(std::stoi(Global("health_total")), 100 - 2 * blows);
    // The behaviour fills these in from the attack list: the greatest distance equals
    // attack_range0, and an unset use count reads -1.
    EXPECT_EQ(Var(guard, "range_max_distance"), "70");
    EXPECT_EQ(Var(guard, "fight_allowance"), "50");
    EXPECT_EQ(Var(guard, "attack_numtimes0"), "-1");
}

TEST_F(FightTest, AnArcherBacksOffAfterAShotAtCloseRange) {
    // The archer starts 200 units away with a range of 400.
    CEntity& archer = AddFighter("npc_archer", 700, -500,
                                 {{"behavior", "range_fight"},
                                  {"side", "hostile"},
                                  {"target_entity", "player"},
                                  {"num_attacks", "1"},
                                  {"attack_range0", "400"},
                                  {"attack_rs0", "data/specialfx/arrow.rs"},
                                  {"attack_lag0", "40"}});
    int shots = 0, previous = 0;
    for (int tick = 0; tick < 300; ++tick) {
        Tick("npc_archer");
        if (archer.GetAnimation() == 9 && previous != 9)
            ++shots;
        previous = archer.GetAnimation();
    }
    // A lower distance of 250 is expected even though only the range of 400 was given. This is the
    // distance the archer backs off to.
    EXPECT_EQ(Var(archer, "range_min_distance"), "250");
    EXPECT_EQ(Var(archer, "range_max_distance"), "400");
    EXPECT_GE(shots, 1);
    EXPECT_EQ(Var(archer, "projectile_rs"), "data/specialfx/arrow.rs");
    EXPECT_GT(std::sqrt(archer.DistanceSquared(500, -500)), 250.0f);
    EXPECT_EQ(Global("health_total"), "100"); // shots hit when they arrive
}

TEST_F(FightTest, WithoutATargetAFighterFollowsItsLeader) {
    // The post is about 141 units from the fighter.
    AddEntity(*level, "mark_post")->SetPosition(1500, -1500, 0);
    CEntity& npc = AddFighter("npc_a", 1400, -1400,
                              {{"behavior", "melee_fight"},
                               {"side", "ally"},
                               {"follow_entity", "mark_post"},
                               {"follow_next_behavior", "idle"}});
    for (int tick = 0; tick < 200 && Var(npc, "behavior") != "idle"; ++tick)
        Tick("npc_a");
    EXPECT_EQ(Var(npc, "behavior"), "idle");
}

TEST_F(FightTest, WeightedChoiceOfTwoBlowsInReach) {
    // The npc stands 50 units from the player, inside every range of 70. Only the first two
    // attacks count, and both skills are spent (0 uses).
    CEntity& npc = AddFighter("npc_a", 500, -450,
                              {{"num_attacks", "2"},
                               {"attack_range0", "70"},
                               {"attack_range1", "70"},
                               {"attack_range2", "70"},
                               {"attack_numtimes0", "3"},
                               {"attack_numtimes1", "-1"},
                               {"attack_numtimes2", "0"},
                               {"chakra_numtimes0", "0"},
                               {"chakra_numtimes1", "0"}});
    int first = 0;
    constexpr int kTrials = 2600;
    for (int i = 0; i < kTrials; ++i) {
        // Results are one-based, so 1 is attack 0 and 2 is attack 1.
        const int choice = ChooseNpcAttack(*level, npc, *player, nullptr, FightStyle::Melee, true, false);
        ASSERT_TRUE(choice == 1 || choice == 2);
        first += choice == 1 ? 1 : 0;
    }
    // Three uses against unlimited ones is expected to come out as 3 in 13, which is 600 of 2600
    // trials, give or take 80.
    EXPECT_NEAR(first, kTrials * 3 / 13, 80);
    // After the trials, the weight factor for attack 0 is expected to read 2.
    EXPECT_EQ(GetAttackWeightFactor(0), 2.0f);
    // Nothing armed, nothing chosen; a shot in reach wins by the shorter range.
    EXPECT_EQ(ChooseNpcAttack(*level, npc, *player, nullptr, FightStyle::Melee, false, false), 0);
    npc.GetVariable("attack_rs1")->SetString("data/specialfx/arrow.rs");
    // Attack 1 becomes a shot with a range of 60, still over the 50-unit distance.
    npc.GetVariable("attack_range1")->SetFloat(60);
    EXPECT_EQ(ChooseNpcAttack(*level, npc, *player, nullptr, FightStyle::Melee, true, false), 2);
}

TEST_F(FightTest, UsesASavedGameClaimsPastTheIntRangeStillChooseABlowOrASkill) {
    CEntity& npc = AddFighter("npc_a", 500, -450,
                              {{"num_attacks", "3"},
                               {"attack_range0", "70"},
                               {"attack_range1", "70"},
                               {"attack_range2", "70"},
                               {"attack_numtimes0", "2147483647"},
                               {"attack_numtimes1", "2147483647"},
                               {"attack_numtimes2", "2147483647"},
                               {"chakra_numtimes0", "2147483647"},
                               {"chakra_numtimes1", "2147483647"}});
    // The weights' sums stay within an int (the sanitizer build stops at
    // one that does not), and a blow is still chosen.
    for (int i = 0; i < 30; ++i) {
        // Three attacks and two skills are allowed here, so any result from 1 to 5 is accepted.
        const int choice = ChooseNpcAttack(*level, npc, *player, nullptr, FightStyle::Melee, true, true);
        EXPECT_TRUE(choice >= 1 && choice <= 5) << choice;
    }
}

TEST_F(FightTest, SpentUsesAreNeverChosenAgain) {
    CEntity& npc = AddFighter(
        "npc_a", 500, -450,
        {{"num_attacks", "1"}, {"attack_range0", "70"}, {"attack_numtimes0", "2"}, {"attack_lag0", "30"}});
    // Each use starts animation 8, sets the 30-tick lag and clears attack_flag. Two uses bring the
    // count from 2 to 0.
    for (int use = 0; use < 2; ++use) {
        npc.SetAnimation(1);
        ScheduleNpcAction(*level, npc, 1, *player, nullptr);
        EXPECT_EQ(npc.GetAnimation(), 8);
        EXPECT_EQ(Var(npc, "attack_lag_time"), "30");
        EXPECT_EQ(Var(npc, "attack_flag"), "0");
    }
    EXPECT_EQ(Var(npc, "attack_numtimes0"), "0");
    npc.SetAnimation(1);
    // With the count at 0, even a raised attack_flag must leave the npc standing at 1.
    npc.GetVariable("attack_flag")->SetBool(true);
    ScheduleNpcAction(*level, npc, 1, *player, nullptr);
    EXPECT_EQ(npc.GetAnimation(), 1);
}

TEST_F(FightTest, SkillsAreCastOnlyWhenTheirConditionAllows) {
    struct Case {
        const char* what;
        const char* skill;
        NamedValues caster;
        bool atPlayer;
        bool cast;
    };
    // Each case gives a fresh caster one skill with unlimited uses (-1) and schedules action 4. A
    // cast shows as animation 14 and a non-empty casting variable.
    const Case cases[] = {
        {"heal, friend healthy", "heal", {{"health_total", "40"}, {"health_totalmult", "40"}}, false, false},
        {"heal, self hurt", "heal", {{"health_total", "10"}, {"health_totalmult", "40"}}, false, true},
        {"summon with one out", "summon", {{"chakra_level0", "3"}, {"num_summoned", "1"}}, false, true},
        {"summon with two out", "summon", {{"chakra_level0", "3"}, {"num_summoned", "2"}}, false, false},
        {"curse a cursed target", "curse", {}, false, false},
        {"sleep at the player", "sleep", {}, true, false},
        {"focus while focused", "focus", {{"state_focus", "2"}}, false, false},
        {"stun", "stun", {}, false, true},
    };
    // The victim is already cursed and at full health (40 of 40), so healing it or cursing it
    // again is refused.
    CEntity& victim = AddFighter("npc_victim", 500, -400,
                                 {{"state_curse", "5"}, {"health_total", "40"}, {"health_totalmult", "40"}});
    int index = 0;
    for (const Case& c : cases) {
        // Each caster stands 50 units from the victim.
        CEntity& npc = AddFighter("npc_caster" + std::to_string(index++), 500, -450, c.caster);
        npc.GetVariable("chakra_skill0")->SetString(c.skill);
        npc.GetVariable("chakra_numtimes0")->SetInt(-1);
        npc.SetAnimation(1);
        ScheduleNpcAction(*level, npc, 4, c.atPlayer ? *player : victim, &victim);
        EXPECT_EQ(npc.GetAnimation() == 14, c.cast) << c.what;
        EXPECT_EQ(Var(npc, "casting").empty(), !c.cast) << c.what;
    }
}

// A saved game may count a skill's uses down to the int range's end: a
// cast keeps the count there instead of running past it.
TEST_F(FightTest, ASkillsUsesSavedAtTheIntRangesEndStayThereWhenCast) {
    CEntity& victim = AddFighter("npc_victim", 500, -400, {});
    CEntity& npc =
        AddFighter("npc_a", 500, -450, {{"chakra_skill0", "stun"}, {"chakra_numtimes0", "-2147483648"}});
    npc.SetAnimation(1);
    ScheduleNpcAction(*level, npc, 4, victim, nullptr);
    // The skill is still cast, named in upper case.
    EXPECT_EQ(Var(npc, "casting"), "STUN");
    EXPECT_EQ(Var(npc, "chakra_numtimes0"), "-2147483648");
}

TEST_F(FightTest, ATeleportWithoutGroundIsNotCast) {
    // A boundx2 of 60 leaves no ground for the teleport, so the npc gets -1 as its ground x, keeps
    // both uses and does not cast.
    level->GetVariable("boundx2")->SetInt(60); // no ground inside the margins
    CEntity& npc = AddFighter("npc_a", 500, -450, {{"chakra_skill0", "teleport"}, {"chakra_numtimes0", "2"}});
    ScheduleNpcAction(*level, npc, 4, *player, nullptr);
    EXPECT_EQ(Var(npc, "target_ground_x"), "-1");
    EXPECT_EQ(Var(npc, "chakra_numtimes0"), "2");
    EXPECT_EQ(Var(npc, "casting"), "");
}

} // namespace
