// Targeted skills: the sparks' number, timers, sides and curves, the heal's
// cloud, and the applies against resistance with reaction cutscenes.
#include "characters/skills/targeted_skills.h"

#include "characters/effects/effect_entities.h"
#include "characters/effects/effect_update.h"
#include "characters/skills/skill_catalogue.h"
#include "tests/characters/npc_fixture.h"

#include <climits>
#include <cmath>
#include <string>

namespace {

// Fixture with tuning globals, a hostile caster at the origin, and a hostile melee fighter 200
// units along X as the target.
class TargetedSkillsTest : public NpcTest {
protected:
    TargetedSkillsTest() {
        SetGlobals({{"chakraselected_color", "blue"},
                    {"curse_duration", "400"},
                    {"curse_plus", "-1"},
                    {"curse_mult", "-2"},
                    {"sleep_mult", "100"},
                    {"sleep_plus", "50"},
                    {"possess_duration", "30"},
                    {"charm_duration", "20"},
                    {"slow_mult", "10"},
                    {"slow_plus", "5"},
                    {"spook_duration", "40"},
                    {"heal_mult", "10"},
                    {"msg_heal", "healed"}});
        caster = &AddNpc("npc_caster", 0, 0, {{"side", "hostile"}});
        target = &AddNpc("npc_target", 200, 0, {{"side", "hostile"}, {"behavior", "melee_fight"}});
    }
    // An effect carrying the skill at the target, applied.
    void Apply(const char* skill, int skillLevel, const char* source = "player",
               const char* on = "npc_target") {
        // Builds a skill effect by hand and applies it at once, without the sparks' flight. Source
        // and target are keys and may name an entity that does not exist.
        CEntity* const effect = CreateSkillEntity(*level, "", 1);
        effect->GetVariable("skilltype")->SetString(skill);
        effect->GetVariable("source")->SetString(source);
        effect->GetVariable("target")->SetString(on);
        effect->GetVariable("level")->SetInt(skillLevel);
        ApplySkill(*level, *effect);
    }
    void Resist(const char* skill, int resist, const char* cutscene = "") {
        // One reaction entry at index 0, so only the latest resisted skill counts; each call
        // overwrites the one before.
        target->GetVariable("num_interactive_skills")->SetInt(1);
        target->GetVariable("skill_react0")->SetString(skill);
        target->GetVariable("skill_react_level0")->SetInt(resist);
        target->GetVariable("skill_react_cutscene0")->SetString(cutscene);
    }
    CEntity* caster = nullptr;
    CEntity* target = nullptr;
};

TEST_F(TargetedSkillsTest, SparksAlternateSidesAndOnlyTheLastCarriesTheSkill) {
    StartTargetSkill(*level, *caster, *target, "CURSE", 2);
    CEntity& first = *level->FindEntity("sfxSkill1");
    CEntity& second = *level->FindEntity("sfxSkill2");
    EXPECT_EQ(level->FindEntity("sfxSkill3"), nullptr);
    // A level 2 cast makes two sparks, and their timers step down by 5 from 70.
    EXPECT_EQ(Int(first, "timer"), 70);
    EXPECT_EQ(Int(second, "timer"), 65);
    EXPECT_NE(Var(first, "IsLeft"), Var(second, "IsLeft"));
    // Only the last spark carries the skill; the ones before it carry an empty skilltype.
    EXPECT_EQ(Var(first, "skilltype"), "");
    EXPECT_EQ(Var(second, "skilltype"), "CURSE");
    // The last spark starts at t = −0.25, before the start of its curve.
    EXPECT_EQ(Float(second, "t"), -0.25f);
    EXPECT_EQ(Int(second, "Angle"), 0);
    EXPECT_EQ(VariableInt(*level, "wait"), 60);
    // A blue target of 1.0 follows chakraselected_color "blue".
    EXPECT_EQ(second.GetBlueTarget(), 1.0f);
    // The curve runs from the caster (t = 0) to the circle round the target (t = 1).
    const auto at = [&](const char* axis, float u) {
        const std::string a(axis);
        return Float(second, (a + "0").c_str()) * u * u * u + Float(second, (a + "1").c_str()) * u * u +
               Float(second, (a + "2").c_str()) * u + Float(second, (a + "3").c_str());
    };
    EXPECT_NEAR(at("MX", 0.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(at("MX", 1.0f), 240.0f, 1e-3f);
    EXPECT_NEAR(at("MY", 1.0f), 0.0f, 1e-3f);
}

TEST_F(TargetedSkillsTest, HighLevelsSetTheFourthSparkUpAgainAndLevelZeroStillFreezes) {
    StartTargetSkill(*level, *caster, *target, "SLOW", 6);
    // Level 6 still makes four sparks, and the fourth carries SLOW with timer 58.
    EXPECT_EQ(Global("skill_number"), "4");
    EXPECT_EQ(Var(*level->FindEntity("sfxSkill4"), "skilltype"), "SLOW");
    EXPECT_EQ(Int(*level->FindEntity("sfxSkill4"), "timer"), 58);
    level->GetVariable("wait")->SetInt(0);
    StartTargetSkill(*level, *caster, *target, "SLOW", 0);
    EXPECT_EQ(Global("skill_number"), "4");
    // Level 0 still makes four sparks and sets wait to 60, which freezes the caster.
    EXPECT_EQ(VariableInt(*level, "wait"), 60);
}

TEST_F(TargetedSkillsTest, ALevelBeyondReasonStillMakesFourSparksAndEnds) {
    // A saved skill level: the fourth spark is not set up again 2^31 times.
    StartTargetSkill(*level, *caster, *target, "CURSE", 2147483647);
    EXPECT_EQ(Global("skill_number"), "4");
    CEntity& last = *level->FindEntity("sfxSkill4");
    EXPECT_EQ(Var(last, "skilltype"), "CURSE");
    EXPECT_EQ(Int(last, "level"), 2147483647);
    // Only the fourth spark carries the skill; the third carries none.
    EXPECT_EQ(Var(*level->FindEntity("sfxSkill3"), "skilltype"), "");
}

TEST_F(TargetedSkillsTest, TheLastSparkAppliesTheSkillWhenItRunsOut) {
    StartTargetSkill(*level, *caster, *target, "SLEEP", 2);
    // After 64 ticks the second spark (timer 65) is one tick short. The next update runs it out
    // and applies SLEEP: 100·2 + 50 = 250.
    for (int tick = 0; tick < 64; ++tick)
        for (const char* key : {"sfxSkill1", "sfxSkill2"})
            if (CEntity* const spark = level->FindEntity(key))
                UpdateEffects(*level, *spark);
    EXPECT_EQ(Int(*target, "state_sleep"), 0);
    if (CEntity* const spark = level->FindEntity("sfxSkill2"))
        UpdateEffects(*level, *spark);
    EXPECT_EQ(Int(*target, "state_sleep"), 250);
}

TEST_F(TargetedSkillsTest, StateSkillsAgainstResistance) {
    Apply("CURSE", 3);
    EXPECT_EQ(Int(*target, "state_curse"), 400);
    // Curse at level 3 gives −1 + (−2)·3 = −7 points and a duration of 400 from curse_duration.
    EXPECT_EQ(Int(*target, "state_cursepoints"), -7);
    Resist("CURSE", 1);
    Apply("CURSE", 3);
    // A resistance of 1 lowers the level to 2: −1 − 4 = −5.
    EXPECT_EQ(Int(*target, "state_cursepoints"), -5);
    Apply("CURSE", 3, "npc_caster", "player");
    // Against the player, the condition goes into the level globals rather than an entity
    // variable.
    EXPECT_EQ(Global("state_curse"), "400");
    EXPECT_EQ(Global("state_cursepoints"), "-3");

    Resist("SLEEP", 2);
    Apply("SLEEP", 2);
    // A resistance equal to the level cancels the sleep. A resistance of 1 against level 2 leaves
    // level 1: 100 + 50 = 150.
    EXPECT_EQ(Int(*target, "state_sleep"), 0);
    Resist("SLEEP", 1);
    Apply("SLEEP", 2);
    EXPECT_EQ(Int(*target, "state_sleep"), 150);

    Apply("SLOW", 1);
    EXPECT_EQ(target->GetSpeedDivisor(), 2);
    // Slow gives 10·1 + 5 = 15 and sets the target's speed divisor to 2.
    EXPECT_EQ(Int(*target, "state_slow"), 15);
    Apply("SPOOK", 2);
    EXPECT_EQ(Int(*target, "state_spook"), 80);
    target->GetVariable("side")->SetString("neutral");
    Apply("SPOOK", 3);
    // Spook gives 40·2 = 80. A neutral target is not spooked, so the value stays 80.
    EXPECT_EQ(Int(*target, "state_spook"), 80);
}

TEST_F(TargetedSkillsTest, LevelsAndTuningAtTheEndsOfTheIntRangeHoldTheConditionsThere) {
    struct Case {
        const char* skill;
        int skillLevel;
        const char* condition;
        int expected;
    };
    SetGlobals({{"spook_duration", "2147483647"}});
    target->GetVariable("health_totalmult")->SetInt(30);
    target->GetVariable("health_total")->SetInt(5);
    for (const Case& c :
         {Case{"CURSE", INT_MAX, "state_cursepoints", INT_MIN},
          Case{"SLEEP", INT_MAX, "state_sleep", INT_MAX}, Case{"SLOW", INT_MAX, "state_slow", INT_MAX},
          Case{"SPOOK", 2, "state_spook", INT_MAX}, Case{"CHARM", INT_MAX, "state_charm", INT_MAX},
          Case{"POSSESS", INT_MAX, "state_possess", INT_MAX}, Case{"HEAL", INT_MAX, "health_total", 30}}) {
        SCOPED_TRACE(c.skill);
        // A resistance at the lowest end: the level is past it by more
        // than the int range holds.
        Resist(c.skill, INT_MIN);
        // With a resistance of INT_MIN, the level minus the resistance is beyond int. Each
        // condition must be held at INT_MAX or INT_MIN, and heal at the health_totalmult of 30.
        Apply(c.skill, c.skillLevel);
        EXPECT_EQ(Int(*target, c.condition), c.expected);
    }
}

TEST_F(TargetedSkillsTest, PossessionAndCharmTurnSidesAndRememberTheOriginal) {
    Apply("POSSESS", 1);
    EXPECT_EQ(Var(*target, "original_side"), "hostile");
    EXPECT_EQ(Var(*target, "side"), "ally");
    EXPECT_EQ(Int(*target, "state_possess"), 30);
    // A character possesses for its own side; one that left hands on none.
    CEntity& other = AddNpc("npc_other", 300, 0, {{"side", "neutral"}, {"behavior", "archer_fight"}});
    Apply("POSSESS", 2, "npc_caster", "npc_other");
    // Cast by the hostile npc_caster, the target takes the hostile side and remembers neutral.
    // Cast from a missing key, the side does not change.
    EXPECT_EQ(Var(other, "side"), "hostile");
    EXPECT_EQ(Var(other, "original_side"), "neutral");
    Apply("POSSESS", 2, "npc_gone", "npc_other");
    EXPECT_EQ(Var(other, "side"), "hostile");
    // Not a fighter (a fighter's name has "fight" once, at its end): no possession.
    for (const char* behavior : {"idle", "fightfight", "fight_or_fight"}) {
        other.GetVariable("behavior")->SetString(behavior);
        other.GetVariable("state_possess")->SetInt(0);
        Apply("POSSESS", 2, "player", "npc_other");
        EXPECT_EQ(Int(other, "state_possess"), 0) << behavior;
    }

    target->GetVariable("state_charm")->SetInt(0);
    Apply("CHARM", 2);
    EXPECT_EQ(Int(*target, "state_charm"), 40);
    Apply("POSSESS", 1);
    // Possession wipes an earlier charm.
    EXPECT_EQ(Int(*target, "state_charm"), 0);
}

// The side kept for the return: a first charm keeps the side it finds; a
// kept "neutral" gives way to a side taken since, any other kept side stays.
TEST_F(TargetedSkillsTest, CharmKeepsTheOriginalSideOnceUnlessItWasNeutral) {
    const struct {
        const char* kept;
        const char* side;
        const char* after;
    } cases[] = {{"", "hostile", "hostile"},
                 {"neutral", "hostile", "hostile"},
                 {"neutral", "neutral", "neutral"},
                 {"hostile", "ally", "hostile"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kept) + " " + c.side);
        // Each case sets the kept side and the current side, then charms once.
        target->GetVariable("original_side")->SetString(c.kept);
        target->GetVariable("side")->SetString(c.side);
        Apply("CHARM", 2);
        EXPECT_EQ(Var(*target, "original_side"), c.after);
    }
}

TEST_F(TargetedSkillsTest, ReactionCutscenesPlayInsteadOrBeside) {
    Resist("SLEEP", 0, "yawn");
    // With resistance 0 and a cutscene, sleep works at full level 1 (150) and the cutscene also
    // starts. For curse, the cutscene plays instead and the condition stays 0.
    Apply("SLEEP", 1);
    EXPECT_EQ(Var(*level, "startcutscene"), "yawn");
    EXPECT_EQ(Int(*target, "state_sleep"), 150);
    level->GetVariable("startcutscene")->Clear();
    Resist("CURSE", 0, "laugh");
    Apply("CURSE", 2);
    EXPECT_EQ(Var(*level, "startcutscene"), "laugh");
    EXPECT_EQ(Int(*target, "state_curse"), 0);
}

TEST_F(TargetedSkillsTest, HealRaisesACloudAndHealsWithAMessage) {
    StartTargetSkill(*level, *caster, *target, "HEAL", 2);
    // Heal makes between 31 and 60 effects. The last one is the glow carrying HEAL, with timer 60
    // and scale 4; the first is HEAL_FX.
    const int made = std::stoi(Global("skill_number"));
    EXPECT_GE(made, 31);
    EXPECT_LE(made, 60);
    CEntity& glow = *level->FindEntity("sfxSkill" + std::to_string(made));
    EXPECT_EQ(Var(glow, "skilltype"), "HEAL");
    EXPECT_EQ(Int(glow, "timer"), 60);
    EXPECT_EQ(glow.GetScaleX(), 4.0f);
    EXPECT_EQ(Var(*level->FindEntity("sfxSkill1"), "skilltype"), "HEAL_FX");
    EXPECT_EQ(VariableInt(*level, "wait"), 60);

    Apply("HEAL", 2, "npc_caster", "player");
    // heal_mult 10 × level 2 = 20, shown with msg_heal as "20 healed".
    EXPECT_EQ(Var(*level, "message_text0"), "20 healed");
    target->GetVariable("health_totalmult")->SetInt(100);
    target->GetVariable("health_total")->SetInt(50);
    Apply("HEAL", 1);
    // 50 + 10·1 = 60, below the cap of 100.
    EXPECT_EQ(Int(*target, "health_total"), 60);
    // A target key that names no entity must be tolerated; nothing is checked.
    Apply("HEAL", 1, "player", "npc_gone");
}

// A reaction past what a character can hold is never reached, however many
// it claims.
TEST_F(TargetedSkillsTest, AHealReactionPastTheCharactersCapacityIsNeverReached) {
    // The target claims INT_MAX reactions, with a HEAL reaction at index 300. It must not be
    // reached, so no cutscene starts.
    target->GetVariable("num_interactive_skills")->SetInt(2147483647);
    target->GetVariable("skill_react300")->SetString("HEAL");
    target->GetVariable("skill_react_cutscene300")->SetString("thanks");
    Apply("HEAL", 1);
    EXPECT_EQ(Var(*level, "startcutscene"), "");
}

} // namespace
