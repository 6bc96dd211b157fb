// The effects catalogue: what each kind makes, the running keys, the
// chakra tints, the auras' lifetimes and owners, and arrows and projectiles
// set off toward their aim.
#include "characters/effects/effect_objects.h"

#include "characters/effects/effect_entities.h"
#include "tests/characters/npc_fixture.h"
#include "world/level/level_globals.h"

#include <cmath>
#include <string>

namespace {

// Each test starts with the skill counter at 40, so the first effect made is keyed sfxSkill41,
// with green as the selected chakra colour, and with a source character at (100, -200) whose own
// charged_timer of 77 is the lifetime its auras take.
class EffectObjectsTest : public NpcTest {
protected:
    EffectObjectsTest() {
        SetGlobals({{"skill_number", "40"}, {"chakraselected_color", "green"}});
        source = &AddNpc("npc_source", 100, -200, {{"charged_timer", "77"}});
    }
    CEntity* source = nullptr;
};

// Each row names a kind and what it must make. targetSelf marks the kinds whose target variable
// holds the source's name, which here are exactly those with a follow or aura effex. Rows with an
// empty renderer (aura3, hit2, shake) still make an entity.
TEST_F(EffectObjectsTest, EachKindMakesItsRendererTimerAndVariables) {
    struct Row {
        const char* kind;
        const char* renderer;
        int timer;
        const char* skilltype;
        const char* effex;
        bool targetSelf;
    };
    const Row rows[] = {
        {"statup", "data/specialfx/strong.rs", 30, "statup", "still", false},
        {"skillup", "data/specialfx/flameup.rs", 25, "flameup", "follow", true},
        {"blood", "data/specialfx/blood.rs", 28, "blood", "still", false},
        {"gunsmoke", "data/specialfx/gunsmoke.rs", 14, "gunsmoke", "still", false},
        {"lightning", "data/specialfx/lightning.rs", 7, "lightning", "follow", true},
        {"chargeup1", "data/specialfx/charge1.rs", 25, "chargeup", "follow", true},
        {"aura1", "data/specialfx/aura1.rs", 77, "aura", "aura1", true},
        {"aura2", "data/specialfx/aura2.rs", 77, "aura", "aura2", true},
        {"aura3", "", 77, "", "aura4", true},
        {"hit1", "data/specialfx/hit1.rs", 25, "strike_hit", "still", false},
        {"hit2", "", 8, "", "flash", false},
        {"hit3", "data/specialfx/hit3.rs", 16, "combo_hit", "still", false},
        {"hit3b", "data/specialfx/hit3b.rs", 16, "combo_hit", "still", false},
        {"hit3_again", "data/specialfx/hit3b.rs", 16, "combo_hit", "still", false},
        {"shake", "", 8, "", "shake", false},
    };
    for (const Row& row : rows) {
        // An empty colour leaves the tint to chakraselected_color, and no kind here is given a
        // target.
        CEntity* const effect = CreateEffect(*level, *source, nullptr, row.kind, "");
        ASSERT_NE(effect, nullptr) << row.kind;
        EXPECT_EQ(effect->GetRendererName(), row.renderer) << row.kind;
        EXPECT_EQ(Int(*effect, "timer"), row.timer) << row.kind;
        EXPECT_EQ(Var(*effect, "skilltype"), row.skilltype) << row.kind;
        EXPECT_EQ(Var(*effect, "effex"), row.effex) << row.kind;
        EXPECT_EQ(Var(*effect, "target"), row.targetSelf ? "npc_source" : "") << row.kind;
        // Every kind, whatever its renderer, is shown by day, is not lit and is reflected.
        EXPECT_EQ(Var(*effect, "light_showbyday"), "1");
        EXPECT_FALSE(effect->IsLit());
        EXPECT_TRUE(effect->Reflects());
    }
    // An unknown kind makes nothing and does not raise the counter, so the fifteen rows take it
    // from 40 to exactly 55.
    EXPECT_EQ(CreateEffect(*level, *source, nullptr, "sparkle", ""), nullptr);
    EXPECT_EQ(Global("skill_number"), std::to_string(40 + std::size(rows)));
}

// Keys come from the skill counter, which each effect raises by one: 40 becomes 41 for the first
// and 42 for the second, and the key is also stored in the effect's name variable.
TEST_F(EffectObjectsTest, EffectsMadeInOneTickTakeConsecutiveKeys) {
    CEntity* const first = CreateEffect(*level, *source, nullptr, "blood", "");
    CEntity* const second = CreateEffect(*level, *source, nullptr, "gunsmoke", "");
    EXPECT_EQ(level->FindEntity("sfxSkill41"), first);
    EXPECT_EQ(level->FindEntity("sfxSkill42"), second);
    EXPECT_EQ(Var(*second, "name"), "sfxSkill42");
    EXPECT_EQ(Global("skill_number"), "42");
}

// With no colour given, the selected green sets the green target to 1 and the red target and step
// to 0.1. A named colour is returned and retints the existing effect, with orange giving a green
// target of 0.6.
TEST_F(EffectObjectsTest, TintsFollowTheGivenOrSelectedColour) {
    CEntity* const effect = CreateEffect(*level, *source, nullptr, "hit1", "");
    EXPECT_EQ(effect->GetGreenTarget(), 1.0f);
    EXPECT_EQ(effect->GetRedTarget(), 0.1f);
    EXPECT_EQ(effect->GetRedStep(), 0.1f);
    EXPECT_EQ(GetChakraColor(*effect, "orange"), "orange");
    EXPECT_EQ(effect->GetGreenTarget(), 0.6f);
    // A name outside the seven leaves the colour as it was.
    EXPECT_EQ(GetChakraColor(*effect, "purple"), "purple");
    EXPECT_EQ(effect->GetGreenTarget(), 0.6f);
}

// chargeup1 freezes the level for 25 ticks with no wait options. chargeup2 makes two effects:
// charge2.rs under key sfxSkill42, and the returned ring, which sits 66 units above the source,
// grows from scale 0.5 toward 1.5 and sets wait_options to 2.
TEST_F(EffectObjectsTest, ChargeKindsFreezeTheWorld) {
    CreateEffect(*level, *source, nullptr, "chargeup1", "red");
    EXPECT_EQ(VariableInt(*level, "wait"), 25);
    EXPECT_EQ(VariableInt(*level, "wait_options"), 0);
    CEntity* const ring = CreateEffect(*level, *source, nullptr, "chargeup2", "red");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->GetRendererName(), "data/specialfx/charge2_ring.rs");
    EXPECT_EQ(Int(*ring, "timer"), 15);
    EXPECT_EQ(ring->GetPositionY(), -200.0f + 66.0f);
    EXPECT_EQ(ring->GetScaleX(), 0.5f);
    EXPECT_EQ(ring->GetScaleTargetX(), 1.5f);
    EXPECT_EQ(level->FindEntity("sfxSkill42")->GetRendererName(), "data/specialfx/charge2.rs");
    EXPECT_EQ(VariableInt(*level, "wait_options"), 2);
}

// A character's charge once wrote the player's aura names and colours.
TEST_F(EffectObjectsTest, AurasLiveAsLongAsTheirOwnersChargeAndAreRecordedByIt) {
    // The NPC's aura takes its lifetime from the NPC and records itself there (77, sfxSkill41,
    // red), leaving the player's globals sfxSkill7 and blue untouched. The player's aura reads the
    // global charged_timer of 300 and writes its key and colour into the globals.
    SetGlobals({{"charged_timer", "300"}, {"charged_aura1", "sfxSkill7"}, {"charged_color_aura1", "blue"}});
    CEntity* const npcAura = CreateEffect(*level, *source, nullptr, "aura1", "red");
    EXPECT_EQ(Int(*npcAura, "timer"), 77);
    EXPECT_EQ(Var(*source, "charged_aura1"), "sfxSkill41");
    EXPECT_EQ(Var(*source, "charged_color_aura1"), "red");
    EXPECT_EQ(Global("charged_aura1"), "sfxSkill7");
    EXPECT_EQ(Global("charged_color_aura1"), "blue");

    CEntity* const player = level->FindPlayer();
    ASSERT_NE(player, nullptr);
    CEntity* const playerAura = CreateEffect(*level, *player, nullptr, "aura2", "white");
    EXPECT_EQ(Int(*playerAura, "timer"), 300);
    EXPECT_EQ(Global("charged_aura2"), "sfxSkill42");
    EXPECT_EQ(Global("charged_color_aura2"), "white");
}

TEST_F(EffectObjectsTest, LightningHitFacesByTheSourcesHeading) {
    const float pi = 3.14159265358979323846f;
    // Facing pi/2 and 3pi/2 both give the north file, and pi gives the south one.
    for (const auto& [heading, file] : {std::pair{pi / 2.0f, "data/specialfx/lightning_hitN.rs"},
                                        std::pair{pi, "data/specialfx/lightning_hitS.rs"},
                                        std::pair{3.0f * pi / 2.0f, "data/specialfx/lightning_hitN.rs"}}) {
        source->SetRotation(heading, 0, 0);
        CEntity* const effect = CreateEffect(*level, *source, nullptr, "lightning_hit", "");
        EXPECT_EQ(effect->GetRendererName(), file) << heading;
    }
}

TEST_F(EffectObjectsTest, ArrowsFlyAlongTheLineThroughTheirAim) {
    source->GetVariable("attack_number")->SetInt(2);
    CEntity& target = AddNpc("npc_target", 100, 0);
    CEntity* const arrow = CreateEffect(*level, *source, &target, "arrow", "");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->GetRendererName(), "data/specialfx/arrow.rs");
    EXPECT_EQ(Int(*arrow, "timer"), 120);
    EXPECT_EQ(Var(*arrow, "skilltype"), "arrow");
    EXPECT_EQ(Var(*arrow, "target"), "npc_target");
    EXPECT_EQ(Var(*arrow, "attack_number"), "2");
    EXPECT_EQ(arrow->GetPlanarSpeed(), 60.0f);
    // The target point is the aim carried far past itself: the offset from the source (-200) to
    // the target (0) is 200 along y, taken 100 times from the source, so -200 + 20000.
    EXPECT_EQ(arrow->GetTargetY(), -200.0f + 100.0f * 200.0f);
    EXPECT_FLOAT_EQ(arrow->GetRotationX(), 0.0f);
    EXPECT_TRUE(arrow->AreWallsDisabled());

    // Without a target the player's arrow flies toward the cursor.
    g_mouseWorldX = 300.0f;
    g_mouseWorldY = -200.0f;
    level->FindPlayer()->SetPosition(0.0f, -200.0f, 0.0f);
    CEntity* const shot = CreateEffect(*level, *level->FindPlayer(), nullptr, "arrow", "");
    EXPECT_EQ(Var(*shot, "target"), "");
    EXPECT_EQ(Var(*shot, "attack_number"), "");
    EXPECT_GT(shot->GetTargetX(), 300.0f);

    // projectile_rs on the source chooses the projectile's renderer, and the speed stays at 60
    // until projectile_speed is set.
    source->GetVariable("projectile_rs")->SetString("data/specialfx/hit1.rs");
    CEntity* const bolt = CreateEffect(*level, *source, &target, "projectile_fire", "");
    EXPECT_EQ(bolt->GetRendererName(), "data/specialfx/hit1.rs");
    EXPECT_EQ(bolt->GetPlanarSpeed(), 60.0f);
    source->GetVariable("projectile_speed")->SetFloat(12.5f);
    EXPECT_EQ(CreateEffect(*level, *source, &target, "projectile", "")->GetPlanarSpeed(), 12.5f);
    // The cursor globals are reset so that later tests do not see them.
    g_mouseWorldX = g_mouseWorldY = 0.0f;
}

} // namespace
