// A character entering a level: its health, speed and sight completed, the
// time the player was away counted off its conditions and timers, and its
// healing spread over the body parts.
#include "characters/fighting/character_health.h"

#include "tests/world/level_fixture.h"
#include "player/health_chakra.h"
#include "world/level/level_globals.h"

#include <array>

namespace {

class CharacterHealthTest : public LevelTest {
protected:
    // A character with full multipliers, hurt to 10 of 50.
    CEntity& Hurt(CLevel& level) {
        return *AddEntity(level, "npc_test",
                          {{"health_totalmult", "50"},
                           {"health_headmult", "10"},
                           {"health_torsomult", "10"},
                           {"health_leftarmmult", "10"},
                           {"health_rightarmmult", "10"},
                           {"health_legsmult", "10"},
                           {"health_total", "10"},
                           {"health_head", "2"},
                           {"health_torso", "2"},
                           {"health_leftarm", "2"},
                           {"health_rightarm", "2"},
                           {"health_legs", "2"}});
    }
    static int PartSum(CEntity& npc) {
        int sum = 0;
        for (const char* part :
             {"health_head", "health_torso", "health_leftarm", "health_rightarm", "health_legs"})
            sum += npc.GetVariable(part)->GetInt();
        return sum;
    }
};

} // namespace

TEST_F(CharacterHealthTest, StartCompletesHealthSpeedAndSight) {
    CLevel* const level = LoadLevel();
    CEntity& fresh =
        *AddEntity(*level, "npc_fresh",
                   {{"health_totalmult", "20"}, {"health_headmult", "2"}, {"health_legsmult", "4"}});
    CEntity& quick = *AddEntity(*level, "npc_quick", {{"speed", "9"}, {"sight_distance", "300"}});
    InitNpcStats(*level, fresh);
    InitNpcStats(*level, quick);
    EXPECT_EQ(Var(fresh, "health_total"), "20");
    EXPECT_EQ(Var(fresh, "health_legs"), "4");
    EXPECT_EQ(Var(fresh, "speed"), "6");
    EXPECT_EQ(Var(fresh, "init_speed"), "6");
    EXPECT_EQ(Var(fresh, "sight_distance"), "600");
    EXPECT_EQ(Var(fresh, "sight_distance_mult"), "600");
    EXPECT_EQ(Var(quick, "init_speed"), "9");
    EXPECT_EQ(Var(quick, "sight_distance_mult"), "300");
    // A hurt character keeps its wounds.
    CEntity& hurt = Hurt(*level);
    InitNpcStats(*level, hurt);
    EXPECT_EQ(Var(hurt, "health_total"), "10");
}

TEST_F(CharacterHealthTest, PartsWithoutMaximaTakeTheirSharesOfTheTotal) {
    CLevel* const level = LoadLevel();
    SetGlobals({{"npc_headmult", "0.3"},
                {"npc_torsomult", "0.7"},
                {"npc_legsmult", "0.5"},
                {"npc_leftarmmult", "0.5"},
                {"npc_rightarmmult", "0.5"}});
    CEntity& npc = *AddEntity(*level, "npc_shared", {{"health_totalmult", "20"}, {"health_legsmult", "3"}});
    InitNpcStats(*level, npc);
    EXPECT_EQ(Var(npc, "health_headmult"), "6");
    EXPECT_EQ(Var(npc, "health_torsomult"), "14");
    EXPECT_EQ(Var(npc, "health_legsmult"), "10");
    EXPECT_EQ(Var(npc, "health_leftarmmult"), "10");
    EXPECT_EQ(Var(npc, "health_rightarmmult"), "10");
    EXPECT_EQ(Var(npc, "health_head"), "6");
    EXPECT_EQ(Var(npc, "health_total"), "20");
    // A saved share beyond reason holds the part at the top of the range.
    SetGlobals({{"npc_headmult", "1e30"}});
    CEntity& huge = *AddEntity(*level, "npc_huge", {{"health_totalmult", "20"}});
    InitNpcStats(*level, huge);
    EXPECT_EQ(Var(huge, "health_headmult"), "2147483647");
}

TEST_F(CharacterHealthTest, HealingFillsOrSpreadsOverTheParts) {
    CLevel* const level = LoadLevel();
    CEntity& npc = Hurt(*level);
    RecalcHealth(*level, npc, 15);
    EXPECT_EQ(Var(npc, "health_total"), "25");
    EXPECT_EQ(PartSum(npc), 25);
    RecalcHealth(*level, npc, 0);
    EXPECT_EQ(Var(npc, "health_total"), "50");
    EXPECT_EQ(Var(npc, "health_torso"), "10");
}

TEST_F(CharacterHealthTest, SpreadingDrawsTheSamePartsForTheSameSeed) {
    // Maxima 10 each; a left arm above its maximum misses nothing.
    CLevel* const level = LoadLevel();
    struct Case {
        unsigned seed;
        const char* leftArm;
        int points;
        std::array<int, 5> after; // head, torso, left arm, right arm, legs
        int nextDraw;             // the draws used, told by the one that follows them
    };
    for (const Case& c :
         {Case{99, "2", 15, {5, 6, 4, 6, 4}, 28456}, Case{5, "14", 20, {5, 7, 14, 9, 7}, 12517}}) {
        CEntity& npc = Hurt(*level);
        npc.GetVariable("health_leftarm")->SetString(c.leftArm);
        SeedRandom(c.seed);
        RecalcHealth(*level, npc, c.points);
        for (std::size_t i = 0; i < kBodyParts.size(); ++i)
            EXPECT_EQ(npc.GetVariable("health_" + std::string(kBodyParts[i]))->GetInt(), c.after[i])
                << c.seed << " " << kBodyParts[i];
        EXPECT_EQ(Random(), c.nextDraw) << c.seed;
    }
}

TEST_F(CharacterHealthTest, TimeAwayOnSavedNumbersAtTheIntRangeEndsGivingWhatItCan) {
    // A saved clock all but the whole int range past the leaving time, a
    // regeneration of one point every 2 ticks, and maxima at the top of the
    // range: a billion points, short of the total missing, go to parts that
    // miss more than an int holds between them.
    CLevel* const level = LoadLevel();
    level->GetVariable("leave_tic")->SetInt(1);
    SetGlobals({{"time_tic", "2147483647"}});
    CEntity& npc = *AddEntity(*level, "npc_saved",
                              {{"regen", "2"},
                               {"health_totalmult", "2147483647"},
                               {"health_headmult", "2147483647"},
                               {"health_torsomult", "2147483647"},
                               {"health_leftarmmult", "2147483647"},
                               {"health_rightarmmult", "2147483647"},
                               {"health_legsmult", "2147483647"},
                               {"health_total", "1"}});
    ExpireTimedStates(*level, npc);
    EXPECT_EQ(Var(npc, "health_total"), "1073741824");
    long long given = 0;
    for (const std::string_view part : kBodyParts) {
        const int health = npc.GetVariable("health_" + std::string(part))->GetInt();
        EXPECT_GE(health, 0) << part;
        given += health;
    }
    EXPECT_EQ(given, 1073741823);
}

TEST_F(CharacterHealthTest, TimeAwayRunsDownConditionsAndTimers) {
    // Away 100 ticks: time_tic is 1000.
    CLevel* const level = LoadLevel();
    level->GetVariable("leave_tic")->SetInt(900);
    SetGlobals({{"npc_regen", "20"}});
    CEntity& npc = Hurt(*level);
    npc.GetVariable("state_stun")->SetInt(150);
    npc.GetVariable("state_sleep")->SetInt(30);
    npc.GetVariable("regen")->SetInt(0);
    npc.GetVariable("disappear_timer")->SetInt(60);
    npc.SetVisible(true);
    ExpireTimedStates(*level, npc);
    EXPECT_EQ(Var(npc, "state_stun"), "50");
    EXPECT_EQ(Var(npc, "state_sleep"), "1"); // ended: the next tick finishes it
    EXPECT_EQ(Var(npc, "regen"), "20");
    EXPECT_EQ(Var(npc, "regen_time"), "20");
    EXPECT_EQ(Var(npc, "health_total"), "15"); // 100 / 20 points
    EXPECT_FALSE(npc.IsVisible());
    EXPECT_EQ(Var(npc, "light_showbyday"), "0");

    CEntity& dead = *AddEntity(*level, "npc_dead", {{"state", "dead"}});
    dead.SetVisible(true);
    ExpireTimedStates(*level, dead);
    EXPECT_FALSE(dead.IsVisible());

    // A clock behind the leaving time counts as no time away.
    level->GetVariable("leave_tic")->SetInt(5000);
    CEntity& later = *AddEntity(*level, "npc_later", {{"state_charm", "40"}});
    ExpireTimedStates(*level, later);
    EXPECT_EQ(Var(later, "state_charm"), "40");
}
