// The skill catalogue: which names start or apply what, the conditions
// each self skill writes and where, and resistance by the first match.
#include "characters/skills/skill_catalogue.h"

#include "characters/effects/effect_entities.h"
#include "characters/effects/effect_update.h"
#include "tests/characters/npc_fixture.h"

#include <string>

namespace {

// A fixture that sets tuning globals so each condition can be checked by number, and adds one
// character, npc_caster, that every test starts skills from or names as the source of an applied
// effect.
class SkillCatalogueTest : public NpcTest {
protected:
    SkillCatalogueTest() {
        // The expected numbers below fit these values: a FOCUS at level 2 gives 5 × (2 + 1) = 15
        // points, a FLASH at level 2 gives 10 × 2 + 5 = 25. is_casting starts at 1 so a test can
        // see a cast end by its falling to 0.
        SetGlobals({{"focus_time", "300"},
                    {"focus_mult", "5"},
                    {"avoid_time", "200"},
                    {"avoid_mult", "4"},
                    {"reversal_time", "90"},
                    {"read_time", "70"},
                    {"sense_time", "60"},
                    {"flash_mult", "10"},
                    {"flash_plus", "5"},
                    {"is_casting", "1"}});
        caster = &AddNpc("npc_caster", 300, -300);
    }
    // The effect the last start made.
    CEntity* Latest() { return level->FindEntity("sfxSkill" + Global("skill_number")); }
    // An effect carrying the skill from the source, applied.
    void Apply(const char* skilltype, const char* source, int skillLevel) {
        // The effect is made bare and only its three variables are set, so ApplySkill is exercised
        // apart from the path that starts a skill.
        CEntity* const effect = CreateSkillEntity(*level, "", 1);
        effect->GetVariable("skilltype")->SetString(skilltype);
        effect->GetVariable("source")->SetString(source);
        effect->GetVariable("level")->SetInt(skillLevel);
        ApplySkill(*level, *effect);
    }
    CEntity* caster = nullptr;
};

// Each row gives a skill's renderer, its effect timer and the frozen wait it sets on the level;
// READ and SENSE share one renderer and freeze longer than their timer.
TEST_F(SkillCatalogueTest, SelfSkillsStartTheirCastingEffect) {
    struct Row {
        const char* skill;
        const char* renderer;
        int timer;
        int wait;
    };
    const Row rows[] = {{"FOCUS", "data/specialfx/focus.rs", 80, 80},
                        {"AVOID", "data/specialfx/avoid.rs", 80, 80},
                        {"READ", "data/specialfx/sense.rs", 40, 60},
                        {"SENSE", "data/specialfx/sense.rs", 40, 60},
                        {"REVERSAL", "data/specialfx/charge1.rs", 25, 25}};
    for (const Row& row : rows) {
        // The wait is cleared before each start so the row's wait is what that skill wrote, not
        // what the previous row left.
        level->GetVariable("wait")->SetInt(0);
        StartSelfSkill(*level, *caster, row.skill, 2);
        // Latest looks up the key built from skill_number, so this is the effect the start just
        // made.
        CEntity* const effect = Latest();
        ASSERT_NE(effect, nullptr) << row.skill;
        EXPECT_EQ(Var(*effect, "skilltype"), row.skill);
        EXPECT_EQ(effect->GetRendererName(), row.renderer) << row.skill;
        EXPECT_EQ(Int(*effect, "timer"), row.timer) << row.skill;
        EXPECT_EQ(Int(*effect, "level"), 2);
        EXPECT_EQ(Var(*effect, "effex"), "still");
        EXPECT_EQ(VariableInt(*level, "wait"), row.wait) << row.skill;
    }
    // The reversal's charge-up is tinted yellow; the sense glow names no source.
    EXPECT_EQ(Latest()->GetBlueTarget(), 0.1f);
    // The key is looked up directly because Latest now points at the reversal, the last row.
    EXPECT_EQ(Var(*level->FindEntity("sfxSkill4"), "source"), "");
}

// A cast the player began once stayed open for an unknown name.
TEST_F(SkillCatalogueTest, UnknownAndLowerCaseNamesStartNothingAndEndTheCast) {
    // Names are matched case by case, so lowercase focus is as unknown as JUMP; is_casting is set
    // again each round so every name must end the cast itself.
    for (const char* name : {"focus", "JUMP", ""}) {
        SetGlobals({{"is_casting", "1"}});
        StartSelfSkill(*level, *caster, name, 1);
        // An empty skill_number shows no effect was made.
        EXPECT_EQ(Global("skill_number"), "") << name;
        EXPECT_EQ(Global("is_casting"), "0") << name;
    }
}

TEST_F(SkillCatalogueTest, AppliesWriteTheConditionOnTheCasterOrThePlayer) {
    Apply("FOCUS", "npc_caster", 2);
    EXPECT_EQ(Int(*caster, "state_focus"), 300);
    EXPECT_EQ(Int(*caster, "state_focuspoints"), 15);
    EXPECT_EQ(Global("is_casting"), "0");
    Apply("FOCUS", "player", 0);
    EXPECT_EQ(Global("state_focuspoints"), "5");
    Apply("AVOID", "player", 1);
    EXPECT_EQ(Global("state_avoid"), "200");
    // 4 × (1 + 1) = 8 points for AVOID at level 1.
    EXPECT_EQ(Global("state_avoidpoints"), "8");
    Apply("REVERSAL", "npc_caster", 1);
    EXPECT_EQ(Int(*caster, "state_reversal"), 90);
    // READ and SENSE are the player's whoever casts them.
    Apply("READ", "npc_caster", 3);
    Apply("SENSE", "", 1);
    EXPECT_EQ(Global("state_read"), "70");
    EXPECT_EQ(Global("state_readlevel"), "3");
    EXPECT_EQ(Global("state_sense"), "60");
    EXPECT_EQ(caster->FindVariable("state_read"), nullptr);
    // A caster that left writes nothing and still ends the cast.
    SetGlobals({{"is_casting", "1"}});
    Apply("FOCUS", "npc_gone", 2);
    EXPECT_EQ(Global("is_casting"), "0");
    // Applying for a missing source must not create it.
    EXPECT_EQ(level->FindEntity("npc_gone"), nullptr);
    // Kinds that carry no skill apply nothing.
    SetGlobals({{"is_casting", "1"}});
    Apply("SUMMONFX", "player", 1);
    Apply("HEAL_FX", "player", 1);
    Apply("focus", "player", 1);
    // is_casting staying 1 shows none of these kinds reached the part that ends a cast.
    EXPECT_EQ(Global("is_casting"), "1");
}

// AVOID tints the player's blue, not the caster's; FOCUS tints the caster's green.
TEST_F(SkillCatalogueTest, TheCastingTintFallsOnTheCasterForFocusAndOnThePlayerForAvoid) {
    CEntity& player = *level->FindPlayer();
    StartSelfSkill(*level, *caster, "AVOID", 1);
    EXPECT_EQ(player.GetBlue(), 0.8f);
    EXPECT_EQ(caster->GetBlue(), 1.0f);
    StartSelfSkill(*level, *caster, "FOCUS", 1);
    EXPECT_EQ(caster->GetGreen(), 0.9f);
}

TEST_F(SkillCatalogueTest, AnEffectRunningOutAppliesItsSkill) {
    StartSelfSkill(*level, *caster, "FOCUS", 1);
    CEntity* const effect = Latest();
    const std::string key(Var(*effect, "name"));
    // 80 updates match the FOCUS timer from the table; the key is looked up again each round
    // because the effect is removed when it runs out, leaving no entity to update.
    for (int i = 0; i < 80; ++i)
        if (CEntity* const still = level->FindEntity(key))
            UpdateEffects(*level, *still);
    EXPECT_EQ(level->FindEntity(key), nullptr);
    EXPECT_EQ(Int(*caster, "state_focus"), 300);
}

TEST_F(SkillCatalogueTest, FlashSlowsEveryoneButTheCasterAndWritesThePlayersFlash) {
    CEntity& other = AddNpc("npc_other", 0, 0);
    StartSelfSkill(*level, *caster, "FLASH", 2);
    // Every character but the caster, the player included, moves at a third of its speed.
    EXPECT_EQ(other.GetSpeedDivisor(), 3);
    EXPECT_EQ(level->FindPlayer()->GetSpeedDivisor(), 3);
    EXPECT_EQ(caster->GetSpeedDivisor(), 1);
    EXPECT_EQ(Global("state_flash"), "25");
    EXPECT_EQ(Global("flash_flag"), "1");
    EXPECT_EQ(Global("is_casting"), "0");
}

TEST_F(SkillCatalogueTest, AstralMakesACharacterFaintAndPlaysBothWays) {
    SetGlobals({{"astral_mult", "100"}, {"astral_plus", "20"}});
    StartSelfSkill(*level, *caster, "ASTRAL", 2);
    // 100 × 2 + 20 = 220.
    EXPECT_EQ(Int(*caster, "state_astral"), 220);
    EXPECT_EQ(caster->GetAlpha(), 0.1f);
    CEntity* const effect = Latest();
    EXPECT_EQ(Var(*effect, "skilltype"), "ASTRAL");
    EXPECT_EQ(Var(*effect, "effex"), "press_ver");
    EXPECT_EQ(effect->GetRendererName(), "data/specialfx/teleport.rs");
    SetGlobals({{"state", "astral"}, {"astral_mod", "7"}});
    StartSelfSkill(*level, *level->FindPlayer(), "ASTRAL", 1);
    // Starting ASTRAL on the player while already astral leaves astral_mod at 7.
    EXPECT_EQ(Global("astral_mod"), "7");
    EXPECT_EQ(Var(*Latest(), "source"), "player");
}

TEST_F(SkillCatalogueTest, LevelsAndTuningAtTheEndsOfTheIntRangeHoldTheConditionsThere) {
    SetGlobals({{"flash_mult", "2147483647"}, {"astral_mult", "-2147483648"}, {"astral_plus", "-5"}});
    // A level of 2147483647 times a multiplier of 5 would pass the int range; the points stop at
    // its top.
    Apply("FOCUS", "npc_caster", 2147483647);
    EXPECT_EQ(Int(*caster, "state_focuspoints"), 2147483647);
    StartSelfSkill(*level, *caster, "FLASH", 2);
    EXPECT_EQ(Global("state_flash"), "2147483647");
    StartSelfSkill(*level, *caster, "ASTRAL", 2);
    // -2147483648 × 2 − 5 stops at the range's bottom rather than wrapping.
    EXPECT_EQ(Int(*caster, "state_astral"), -2147483648);
    // A saved effect count at the int range's end turns round: keys stay new.
    SetGlobals({{"skill_number", "2147483647"}});
    ASSERT_NE(CreateSkillEntity(*level, "", 1), nullptr);
    // From 2147483647 the next effect number wraps to -2147483648, so its key is
    // sfxSkill-2147483648 and no earlier key is reused.
    EXPECT_NE(level->FindEntity("sfxSkill-2147483648"), nullptr);
}

// A character holds at most 256 variables: a count claiming more stops
// there, so an entry past it is never reached and asking ends at once.
TEST_F(SkillCatalogueTest, AClaimedSkillCountStopsAtWhatACharacterHolds) {
    // Entry 300 lies past the 256 a character can hold, so it is never compared and no resistance
    // is found.
    CEntity& target = AddNpc("npc_target", 0, 0,
                             {{"num_interactive_skills", "2147483647"},
                              {"skill_react300", "SLEEP"},
                              {"skill_react_level300", "4"}});
    int index = -1;
    EXPECT_EQ(GetSkillResistance(target, "SLEEP", index), 0);
    // With no match the index is left as passed in.
    EXPECT_EQ(index, -1);
    // A negative count is read as no entries.
    target.GetVariable("num_interactive_skills")->SetInt(-5);
    EXPECT_EQ(GetSkillResistance(target, "SLEEP", index), 0);
}

TEST_F(SkillCatalogueTest, ResistanceIsTheFirstMatchingEntry) {
    CEntity& target = AddNpc("npc_target", 0, 0,
                             {{"num_interactive_skills", "3"},
                              {"skill_react0", "CURSE"},
                              {"skill_react_level0", "1"},
                              {"skill_react1", "SLEEP"},
                              {"skill_react_level1", "4"},
                              {"skill_react2", "SLEEP"},
                              {"skill_react_level2", "9"}});
    int index = -1;
    // Two SLEEP entries exist; the first, level 4 at index 1, wins over the later level 9.
    EXPECT_EQ(GetSkillResistance(target, "SLEEP", index), 4);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(GetSkillResistance(target, "CHARM", index), 0);
    // A miss returns 0 and keeps the index from the last hit.
    EXPECT_EQ(index, 1);
    // Names are compared whole, however long.
    const std::string longName(127, 'S');
    target.GetVariable("skill_react0")->SetString(longName);
    EXPECT_EQ(GetSkillResistance(target, longName, index), 1);
    // One character short of the stored name does not match: names compare whole, not as prefixes.
    EXPECT_EQ(GetSkillResistance(target, longName.substr(0, 126), index), 0);
    // An entity with no skill count has no resistance.
    EXPECT_EQ(GetSkillResistance(*AddEntity(*level, "npc_plain"), "SLEEP", index), 0);
}

} // namespace
