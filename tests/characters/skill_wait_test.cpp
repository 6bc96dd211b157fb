// The frozen world of a cast: the sun dimmed and brought back in a lit
// level, the tints in a tinted one, effects playing on through the walk,
// and a cutscene ending during the freeze.
#include "characters/skills/skill_wait.h"

#include "characters/effects/effect_entities.h"
#include "tests/characters/npc_fixture.h"
#include "world/level/level_globals.h"

#include <string>
#include <vector>

namespace {

class SkillWaitTest : public NpcTest {
protected:
    SkillWaitTest() {
        saved = g_lightingFlag;
        level->SetLight(60, 1, 0.9f, 0.8f, 0.3f, 0.5f, 1000.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    }
    ~SkillWaitTest() override { g_lightingFlag = saved; }
    void Freeze(int ticks) {
        for (int i = 0; i < ticks; ++i)
            UpdateSkillWait(*level);
    }
    bool saved = false;
};

TEST_F(SkillWaitTest, ALitLevelDimsTheSunAndBringsItBack) {
    g_lightingFlag = false;
    CEntity& npc = AddNpc("npc_a", 0, 0);
    level->GetVariable("wait")->SetInt(80);
    std::vector<float> reds, blues;
    for (int i = 0; i < 80; ++i) {
        UpdateSkillWait(*level);
        reds.push_back(level->GetLightValue0(60));
        blues.push_back(level->GetLightValue2(60));
    }
    EXPECT_NEAR(reds[0], 0.86f, 1e-5f);
    EXPECT_NEAR(reds[1], 0.82f, 1e-5f);
    // Down to 0.1 (or a step below it), then held while the wait is above 15.
    EXPECT_LE(reds[63], 0.1f);
    EXPECT_GT(reds[63], 0.05f);
    EXPECT_EQ(reds[63], reds[40]);
    // Raised by a step a tick in the last 16 ticks, toward the recorded colour.
    EXPECT_NEAR(reds[79], reds[63] + 16 * 0.04f, 1e-4f);
    EXPECT_GE(blues[79], 0.3f - 1e-5f);
    EXPECT_LT(blues[79], 0.34f);
    EXPECT_EQ(VariableInt(*level, "wait"), 0);
    EXPECT_EQ(Var(*level, "wait_sunrecorded"), "0");
    EXPECT_EQ(npc.GetBlueTarget(), 0.5f);
    EXPECT_TRUE(level->IsLightEnabled(60));

    // At once, and not at all.
    level->GetVariable("wait")->SetInt(40);
    level->GetVariable("wait_options")->SetInt(1);
    UpdateSkillWait(*level);
    EXPECT_EQ(level->GetLightValue1(60), 0.1f);
    level->SetLight(60, 1, 0.9f, 0.8f, 0.3f, 0.5f, 1000.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    level->GetVariable("wait_options")->SetInt(2);
    UpdateSkillWait(*level);
    EXPECT_EQ(level->GetLightValue1(60), 0.8f);
}

TEST_F(SkillWaitTest, ATintedLevelDarkensAndLightensByKind) {
    g_lightingFlag = true;
    CEntity& npc = AddNpc("npc_a", 0, 0);
    CEntity& area = *AddEntity(*level, "area_ground");
    CEntity& item = *AddEntity(*level, "item_apple");
    CEntity& post = *AddEntity(*level, "struc_post");
    post.SetLit(true);
    CEntity& dark = *AddEntity(*level, "struc_dark");
    level->GetVariable("wait")->SetInt(40);
    UpdateSkillWait(*level);
    EXPECT_FLOAT_EQ(npc.GetRed(), 0.96f);
    EXPECT_FLOAT_EQ(area.GetBlue(), 0.96f);
    EXPECT_FLOAT_EQ(post.GetGreen(), 0.96f);
    EXPECT_EQ(dark.GetGreen(), 1.0f);
    Freeze(24);
    EXPECT_EQ(npc.GetRed(), 0.1f);
    EXPECT_EQ(npc.GetBlue(), 0.45f);
    // Below 15 they fade back to their kinds' tints.
    Freeze(1);
    EXPECT_EQ(npc.GetRedTarget(), 0.8f);
    EXPECT_EQ(area.GetRedTarget(), 1.0f);
    EXPECT_EQ(item.GetRedTarget(), 0.7f);
    EXPECT_EQ(npc.GetRedStep(), 0.03f);

    // The second charge-up freezes without darkening.
    area.SetColor(1, 1, 1);
    level->GetVariable("wait")->SetInt(25);
    level->GetVariable("wait_options")->SetInt(2);
    Freeze(3);
    EXPECT_EQ(area.GetRed(), 1.0f);
    EXPECT_EQ(VariableInt(*level, "wait"), 22);
}

TEST_F(SkillWaitTest, EffectsPlayOnThroughTheWalkThatTheyChange) {
    g_lightingFlag = true;
    // One runs out and leaves, the one after it flies on and leaves ghosts.
    CEntity* const brief = CreateSkillEntity(*level, "", 1);
    CEntity* const spark = CreateSkillEntity(*level, "data/specialfx/heal.rs", 50);
    spark->GetVariable("effex")->SetString("bezier");
    spark->GetVariable("MX2")->SetFloat(100.0f);
    const std::string briefKey(Var(*brief, "name")), sparkKey(Var(*spark, "name"));
    level->GetVariable("wait")->SetInt(10);
    Freeze(2);
    EXPECT_EQ(level->FindEntity(briefKey), nullptr);
    ASSERT_NE(level->FindEntity(sparkKey), nullptr);
    EXPECT_EQ(Int(*spark, "timer"), 48);
    EXPECT_FLOAT_EQ(spark->GetPositionX(), 5.0f);
    EXPECT_NE(level->FindEntity("sfxSkill3"), nullptr);
}

TEST_F(SkillWaitTest, ACutsceneThatEndsDuringTheFreezeIsRemoved) {
    g_lightingFlag = false;
    dir.Write("cut/scene.rs", RendererText(2, {{1, 0}}, 1));
    CEntity& cutscene = *AddEntity(*level, "cutscene");
    cutscene.SetRenderer("cut/scene.rs");
    cutscene.SetAnimation(1);
    level->GetVariable("pauseplayer")->SetBool(true);
    level->GetVariable("wait")->SetInt(10);
    Freeze(2);
    EXPECT_EQ(level->FindEntity("cutscene"), nullptr);
    EXPECT_EQ(Var(*level, "pauseplayer"), "0");
}

} // namespace
