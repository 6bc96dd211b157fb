// Charged fight skills: who holds the charge, the auras replaced or kept,
// and the drain's stream of sparks.
#include "characters/skills/fight_skills.h"

#include "tests/characters/npc_fixture.h"

#include <string>

namespace {

class FightSkillsTest : public NpcTest {
protected:
    // With these globals a charge lasts 120 ticks.
    FightSkillsTest() { SetGlobals({{"time_ticloop", "30"}, {"fightskill_time", "4"}}); }
};

// A first charge records the skill, the level and a 120-tick timer on the NPC. It freezes the
// level for 25 ticks with wait_options 2 and makes auras that live just as long, while the
// player's aura globals stay empty.
TEST_F(FightSkillsTest, ACharacterKeepsTheChargeItHoldsAlready) {
    CEntity& npc = AddNpc("npc_a", 100, -100);
    ChargeFightSkill(*level, npc, "STRIKE", 2);
    EXPECT_EQ(Var(npc, "charged_skill"), "STRIKE");
    EXPECT_EQ(Int(npc, "charged_level"), 2);
    EXPECT_EQ(Int(npc, "charged_timer"), 120);
    EXPECT_EQ(VariableInt(*level, "wait"), 25);
    EXPECT_EQ(VariableInt(*level, "wait_options"), 2);
    const std::string aura1 = Var(npc, "charged_aura1"), aura2 = Var(npc, "charged_aura2");
    ASSERT_NE(level->FindEntity(aura1), nullptr);
    EXPECT_EQ(Int(*level->FindEntity(aura1), "timer"), 120);
    EXPECT_EQ(Global("charged_aura1"), "");
    npc.GetVariable("charged_timer")->SetInt(7);
    const std::string made = Global("skill_number");
    // Charging the same skill again changes nothing: the timer of 7 and the level of 2 stay, and
    // no effect is made.
    ChargeFightSkill(*level, npc, "STRIKE", 3);
    EXPECT_EQ(Int(npc, "charged_timer"), 7);
    EXPECT_EQ(Int(npc, "charged_level"), 2);
    EXPECT_EQ(Global("skill_number"), made);
    // Another skill replaces it and sends the old auras away.
    ChargeFightSkill(*level, npc, "STUN", 1);
    EXPECT_EQ(Int(*level->FindEntity(aura1), "timer"), 10);
    EXPECT_EQ(Int(*level->FindEntity(aura2), "timer"), 10);
    EXPECT_NE(Var(npc, "charged_aura1"), aura1);
}

TEST_F(FightSkillsTest, ThePlayerRechargesEachTimeAndOldAurasMayBeGone) {
    CEntity& player = *level->FindPlayer();
    // sfxSkill900 names no entity, so the first charge must cope with a recorded aura that is
    // gone. The player, unlike an NPC, is recharged by the same skill, and its previous aura is
    // cut to 10.
    SetGlobals({{"charged_aura1", "sfxSkill900"}});
    ChargeFightSkill(*level, player, "AIM", 1);
    const std::string first = Global("charged_aura1");
    EXPECT_EQ(Global("charged_timer"), "120");
    ChargeFightSkill(*level, player, "AIM", 1);
    EXPECT_NE(Global("charged_aura1"), first);
    EXPECT_EQ(Int(*level->FindEntity(first), "timer"), 10);
}

TEST_F(FightSkillsTest, TheDrainSendsSparksFromTheDrainedToTheHealer) {
    CEntity& healer = AddNpc("npc_healer", 0, 0);
    CEntity& drained = AddNpc("npc_drained", 150, 0);
    CreateHealEffect(*level, healer, drained);
    // The drain makes between 30 and 49 sparks and then one glow, which takes the last key.
    const int made = std::stoi(Global("skill_number"));
    EXPECT_GE(made, 31);
    EXPECT_LE(made, 50);
    for (int n = 1; n < made; ++n) {
        CEntity& spark = *level->FindEntity("sfxSkill" + std::to_string(n));
        EXPECT_EQ(Var(spark, "skilltype"), "HEAL_FX");
        // Sparks start near the drained one at x 150 and head for the healer at x 0 with a speed
        // of 10 to 11.
        EXPECT_GE(spark.GetPositionX(), 120.0f);
        EXPECT_GE(spark.GetPlanarSpeed(), 10.0f);
        EXPECT_LE(spark.GetPlanarSpeed(), 11.0f);
        EXPECT_EQ(spark.GetTargetX(), 0.0f);
    }
    CEntity& glow = *level->FindEntity("sfxSkill" + std::to_string(made));
    EXPECT_EQ(Var(glow, "skilltype"), "");
    EXPECT_EQ(Var(glow, "source"), "npc_drained");
    EXPECT_EQ(Var(glow, "target"), "npc_healer");
    EXPECT_EQ(glow.GetScaleX(), 4.0f);
}

} // namespace
