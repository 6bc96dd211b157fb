// Summon and projection: the creatures' grades, statistics and places,
// a second cast reusing them, the copies' names, angles and distances, a
// character shuffled among its copies, and copies waiting for a free spot.
#include "characters/skills/projection.h"
#include "characters/skills/summon.h"

#include "characters/effects/effect_entities.h"
#include "characters/effects/effect_update.h"
#include "characters/skills/skill_catalogue.h"
#include "tests/characters/npc_fixture.h"
#include "world/level/level_globals.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Fixture that pins every summon tuning global so each statistic is an exact multiple of the
// grade. It also clears g_lightingFlag, which, as the tinted-level test shows, makes the summon
// fail.
class SummonTest : public NpcTest {
protected:
    SummonTest() {
        // g_lightingFlag is process-wide, so it is saved here and restored by the destructor;
        // otherwise it would leak into later tests.
        saved = g_lightingFlag;
        g_lightingFlag = false;
        SetGlobals({{"summon_plus", "0"},
                    {"summon_mult", "1"},
                    {"summon_health", "100"},
                    {"summon_attack", "10"},
                    {"summon_damagemin", "2"},
                    {"summon_damagemax", "4.5"},
                    {"summon_defense", "3"},
                    {"summon_name", "Wisp"},
                    {"camera_zoom", "300"},
                    {"is_casting", "1"}});
        // The level's position is the centre the creatures are placed round, at camera_zoom (300)
        // units away.
        level->SetPosition(1000, -1000, 0);
    }
    ~SummonTest() override { g_lightingFlag = saved; }
    // Runs the casting effect of the last start out.
    void RunOut(const std::string& key) {
        // The loop stops after 200 ticks, so an effect that never removes itself fails the test
        // instead of hanging. It ends as soon as the key stops resolving.
        for (int tick = 0; tick < 200 && level->FindEntity(key); ++tick)
            UpdateEffects(*level, *level->FindEntity(key));
    }
    bool saved = false;
};

TEST_F(SummonTest, CreaturesOfTheirGradeAppearRoundTheView) {
    CEntity& player = *level->FindPlayer();
    // Starting the cast sets the level's wait to 85 and creates two effects. sfxSkill2 carries
    // SUMMONFX, and sfxSkill1 is the one that is run out.
    StartSelfSkill(*level, player, "SUMMON", 2);
    EXPECT_EQ(VariableInt(*level, "wait"), 85);
    EXPECT_EQ(Var(*level->FindEntity("sfxSkill2"), "skilltype"), "SUMMONFX");
    RunOut("sfxSkill1");
    EXPECT_EQ(Global("is_casting"), "0");
    for (const char* key : {"npcplayerSummon0", "npcplayerSummon1"}) {
        CEntity* const creature = level->FindEntity(key);
        ASSERT_NE(creature, nullptr) << key;
        // The grade is read back from disappear_timer = 600 + 250·grade; a timer of 1100 means
        // grade 2. A level 2 cast must give grades 2 to 4.
        const int grade = (Int(*creature, "disappear_timer") - 600) / 250;
        EXPECT_GE(grade, 2);
        EXPECT_LE(grade, 4);
        EXPECT_EQ(creature->GetRendererName(),
                  "data/npcs/NONHUMANS/summon/summon" + std::to_string(grade) + ".rs");
        EXPECT_EQ(Int(*creature, "health_total"), 100 * grade);
        EXPECT_EQ(Int(*creature, "attack_rating0"), 10 * grade);
        // Maximum damage is 4.5·grade in float, cut to int, so grade 3 gives 13.
        EXPECT_EQ(Int(*creature, "attack_maxdamage0"), static_cast<int>(4.5f * grade));
        EXPECT_EQ(Var(*creature, "side"), "ally");
        EXPECT_EQ(Var(*creature, "follow_entity"), "player");
        EXPECT_EQ(Var(*creature, "real_name"), "Wisp");
        const float dx = creature->GetPositionX() - 1000.0f, dy = creature->GetPositionY() + 1000.0f;
        // Each creature must stand within half a unit of the 300-unit circle round the level
        // position.
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 300.0f, 0.5f);
    }
    // A level 2 cast makes exactly two creatures, numbered from 0.
    EXPECT_EQ(level->FindEntity("npcplayerSummon2"), nullptr);
}

TEST_F(SummonTest, AGradeThreeCreaturesStatisticsInSinglePrecision) {
    // A level 3 cast whose first grade draw is 30 or more: grade 3.
    std::uint32_t seed = 1;
    // Finds the first seed whose first rnd(100) draw is 30 or more. Reseeding with it just before
    // ApplySkill makes the grade draw land there, which for a level 3 cast gives grade 3.
    for (;; ++seed) {
        SeedRandom(seed);
        if (rnd(100) >= 30)
            break;
    }
    // The effect is built by hand and applied directly, so no casting animation or other draw
    // comes before the grade draw.
    CEntity* const effect = CreateSkillEntity(*level, "", 1);
    effect->GetVariable("skilltype")->SetString("SUMMON");
    effect->GetVariable("source")->SetString("player");
    effect->GetVariable("level")->SetInt(3);
    SeedRandom(seed);
    ApplySkill(*level, *effect);
    CEntity* const creature = level->FindEntity("npcplayerSummon0");
    ASSERT_NE(creature, nullptr);
    EXPECT_EQ(creature->GetRendererName(), "data/npcs/NONHUMANS/summon/summon3.rs");
    EXPECT_EQ(Int(*creature, "health_total"), 300);
    EXPECT_EQ(Int(*creature, "health_head"), 90);
    // 300 total, 90 head and 209 torso. The torso is one below a whole-number product, which is
    // the single-precision result the test name refers to.
    EXPECT_EQ(Int(*creature, "health_torso"), 209);
    EXPECT_EQ(Int(*creature, "health_legsmult"), 150);
    EXPECT_EQ(Int(*creature, "health_rightarm"), 150);
    EXPECT_EQ(Float(*creature, "attack_range0"), 80.0f);
    // 600 + 250·3 = 1350.
    EXPECT_EQ(Int(*creature, "disappear_timer"), 1350);
}

TEST_F(SummonTest, TuningBeyondReasonHoldsTheStatisticsAtTheIntRange) {
    // Tuning of ±1e30, scaled by the grade, is far outside int. The statistics must be held at
    // INT_MAX and INT_MIN rather than wrap.
    SetGlobals({{"summon_health", "1e30"}, {"summon_attack", "-1e30"}});
    CEntity* const effect = CreateSkillEntity(*level, "", 1);
    effect->GetVariable("skilltype")->SetString("SUMMON");
    effect->GetVariable("source")->SetString("player");
    effect->GetVariable("level")->SetInt(1);
    ApplySkill(*level, *effect);
    CEntity* const creature = level->FindEntity("npcplayerSummon0");
    ASSERT_NE(creature, nullptr);
    EXPECT_EQ(Int(*creature, "health_total"), 2147483647);
    EXPECT_EQ(Int(*creature, "health_headmult"), 2147483647);
    // Written as −2147483647 − 1 because the literal 2147483648 does not fit in int.
    EXPECT_EQ(Int(*creature, "attack_rating0"), -2147483647 - 1);
}

TEST_F(SummonTest, ASavedLevelBeyondReasonSummonsCreaturesOfTheHighestGrade) {
    CEntity* const effect = CreateSkillEntity(*level, "", 1);
    effect->GetVariable("skilltype")->SetString("SUMMON");
    effect->GetVariable("source")->SetString("player");
    // A saved level of INT_MAX. The timer bounds allow only grades 998 to 1000, so the grade is
    // held near the top instead of overflowing.
    effect->GetVariable("level")->SetInt(2147483647);
    ApplySkill(*level, *effect);
    CEntity* const creature = level->FindEntity("npcplayerSummon0");
    ASSERT_NE(creature, nullptr);
    EXPECT_LE(Int(*creature, "disappear_timer"), 250 * 1000 + 600);
    EXPECT_GE(Int(*creature, "disappear_timer"), 250 * 998 + 600);
}

TEST_F(SummonTest, ASecondCastReusesTheCreaturesWhereTheyStand) {
    CEntity& npc = AddNpc("npc_mage", 1000, -1000, {{"side", "hostile"}});
    StartSelfSkill(*level, npc, "SUMMON", 1);
    RunOut("sfxSkill1");
    CEntity* const creature = level->FindEntity("npcnpc_mageSummon0");
    ASSERT_NE(creature, nullptr);
    EXPECT_EQ(Var(*creature, "side"), "hostile");
    EXPECT_EQ(Var(*creature, "summoner"), "npc_mage");
    EXPECT_EQ(Int(npc, "num_summoned"), 1);
    // The creature is moved and its health dropped so the second cast's effect shows: the position
    // is kept and the health is raised again.
    creature->SetPosition(1100, -1000, 0);
    creature->GetVariable("health_total")->SetInt(1);
    StartSelfSkill(*level, npc, "SUMMON", 1);
    // The first cast used sfxSkill1 and sfxSkill2, so the second cast's casting effect is expected
    // under the next number.
    RunOut("sfxSkill3");
    // The same pointer proves the creature was reused under its key rather than removed and
    // created again.
    EXPECT_EQ(level->FindEntity("npcnpc_mageSummon0"), creature);
    EXPECT_EQ(creature->GetPositionX(), 1100.0f);
    EXPECT_GT(Int(*creature, "health_total"), 1);
}

TEST_F(SummonTest, ATintedLevelRefusesTheSummon) {
    // With the flag set, the cast still ends and clears is_casting. No creature appears, and the
    // player's red component is left at 0.7.
    g_lightingFlag = true;
    CEntity& player = *level->FindPlayer();
    StartSelfSkill(*level, player, "SUMMON", 1);
    RunOut("sfxSkill1");
    EXPECT_EQ(level->FindEntity("npcplayerSummon0"), nullptr);
    EXPECT_EQ(player.GetRed(), 0.7f);
    EXPECT_EQ(Global("is_casting"), "0");
}

// Fixture that writes the renderer file for the copies' model and sets the player globals the
// copies take their statistics from.
class ProjectionTest : public NpcTest {
protected:
    ProjectionTest() {
        dir.Write("data/player/project/project.rs", RendererText(kNpcAnimations));
        SetGlobals({{"player_directory", "data/player/"},
                    {"defense_total", "17"},
                    {"stat_defense", "99"},
                    {"stat_cur_constitution", "20"},
                    {"health_totalmult", "30"},
                    {"health_total", "44"},
                    {"is_casting", "1"}});
    }
    // Each tick, every effect whose key starts with sfxSkill is updated. Keys are collected first
    // because updates add and remove entities. Each key is looked up again before each call, since
    // an earlier update in the same tick may have removed it.
    void Fly(int ticks) {
        for (int tick = 0; tick < ticks; ++tick) {
            std::vector<std::string> keys;
            for (int i = 0; i < level->GetEntityCount(); ++i)
                if (std::string(level->GetEntityKeyAt(i)).starts_with("sfxSkill"))
                    keys.emplace_back(level->GetEntityKeyAt(i));
            for (const std::string& key : keys) {
                if (CEntity* const effect = level->FindEntity(key))
                    UpdateEffects(*level, *effect);
                if (CEntity* const effect = level->FindEntity(key))
                    effect->Update(false);
            }
        }
    }
};

TEST_F(ProjectionTest, ThePlayersCopiesSpreadAtDistinctAngles) {
    CEntity& player = *level->FindPlayer();
    player.SetPosition(1000, -1000, 0);
    StartSelfSkill(*level, player, "PROJECT", 3);
    Fly(30);
    EXPECT_EQ(Global("is_casting"), "0");
    std::vector<int> angles;
    for (int i = 0; i < 3; ++i) {
        CEntity* const copy = level->FindEntity("npcplayerProject" + std::to_string(i));
        ASSERT_NE(copy, nullptr) << i;
        const float dx = copy->GetPositionX() - 1000.0f, dy = copy->GetPositionY() + 1000.0f;
        const float d = std::sqrt(dx * dx + dy * dy);
        // Copies must land between 119 and 240 units from the caster.
        EXPECT_GE(d, 119.0f);
        EXPECT_LT(d, 240.0f);
        // The angle is rounded to whole degrees and folded into 0 to 359, so all pairs are
        // compared on one range.
        int a = static_cast<int>(std::lround(std::atan2(dy, dx) * 180.0 / 3.14159265358979));
        angles.push_back((a + 360) % 360);
        EXPECT_EQ(Int(*copy, "defense"), 17);
        // health_totalmult doubles the player's 30 to 60, while health_total keeps 44. Defense is
        // taken from defense_total (17), not stat_defense (99).
        EXPECT_EQ(Int(*copy, "health_totalmult"), 60);
        EXPECT_EQ(Int(*copy, "health_total"), 44);
        EXPECT_EQ(Int(*copy, "attack_rating0"), 0);
        EXPECT_EQ(Var(*copy, "side"), "ally");
        EXPECT_EQ(Var(*copy, "is_killable"), "1");
    }
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            EXPECT_GE(std::abs(angles[i] - angles[j]), 24) << angles[i] << " " << angles[j];
}

TEST_F(ProjectionTest, ACharacterIsShuffledAmongItsCopies) {
    CEntity& guard = AddNpc("npcguard", 1000, -1000,
                            {{"side", "hostile"},
                             {"behavior", "melee_fight"},
                             {"num_attacks", "1"},
                             {"attack_rating0", "40"},
                             {"attack_maxdamage0", "9"},
                             {"attack_range0", "30"},
                             {"health_total", "12"}});
    StartSelfSkill(*level, guard, "PROJECT", 2);
    // The caster leaves the table while the projection flies and becomes a PROJECT_NPC effect
    // holding the count. After the flight it is back under its own key, as the same object.
    EXPECT_EQ(level->FindEntity("npcguard"), nullptr);
    EXPECT_EQ(Var(guard, "skilltype"), "PROJECT_NPC");
    EXPECT_EQ(Int(guard, "num_projections"), 2);
    Fly(30);
    EXPECT_EQ(level->FindEntity("npcguard"), &guard);
    for (const char* key : {"npcnpcguardProject1", "npcnpcguardProject2"}) {
        CEntity* const copy = level->FindEntity(key);
        ASSERT_NE(copy, nullptr) << key;
        // Copies of a character get rating −100 and no maximum damage. They keep its range and
        // health, so they match it in everything but harm.
        EXPECT_EQ(Int(*copy, "attack_rating0"), -100);
        EXPECT_EQ(copy->FindVariable("attack_maxdamage0"), nullptr);
        EXPECT_EQ(Int(*copy, "attack_range0"), 30);
        EXPECT_EQ(Int(*copy, "health_total"), 12);
    }
}

TEST_F(ProjectionTest, ACopyTakesNoMoreThanThreeAttackSlots) {
    // A saved count of attack slots beyond reason.
    CEntity& guard = AddNpc("npcguard", 1000, -1000,
                            {{"side", "hostile"},
                             {"behavior", "melee_fight"},
                             {"num_attacks", "2147483647"},
                             {"attack_range0", "30"},
                             {"health_total", "12"}});
    StartSelfSkill(*level, guard, "PROJECT", 1);
    Fly(30);
    CEntity* const copy = level->FindEntity("npcnpcguardProject1");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Int(*copy, "attack_range0"), 30);
    EXPECT_EQ(Int(*copy, "attack_rating2"), -100);
    EXPECT_EQ(copy->FindVariable("attack_rating3"), nullptr);
}

TEST_F(ProjectionTest, ABlockedCopyWaitsForItsSpotButEndsThePlayersCast) {
    CEntity& player = *level->FindPlayer();
    player.SetPosition(1000, -1000, 0);
    StartSelfSkill(*level, player, "PROJECT", 1);
    CEntity* const copy = level->FindEntity("sfxSkill1");
    ASSERT_NE(copy, nullptr);
    // Eleven ticks bring the copy close to landing. A blocker is then placed at its target and the
    // copy snapped there, so the next ticks find the spot taken.
    Fly(11);
    // Something stands where it lands.
    CEntity& block = AddNpc("npc_block", copy->GetTargetX(), copy->GetTargetY());
    copy->SetPosition(copy->GetTargetX(), copy->GetTargetY(), 0);
    Fly(3);
    // While blocked, the copy is not created, yet is_casting is already cleared, so the player is
    // not held in the cast.
    EXPECT_EQ(level->FindEntity("npcplayerProject0"), nullptr);
    EXPECT_EQ(Global("is_casting"), "0");
    block.SetPosition(5000, -5000, 0);
    // The blocker's collision entry is refreshed after the move; without it the spot would still
    // read as taken.
    level->RefreshCollisionEntry("npc_block");
    Fly(1);
    EXPECT_NE(level->FindEntity("npcplayerProject0"), nullptr);
}

} // namespace
