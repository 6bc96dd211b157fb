// An effect's tick: countdown, fade and removal, camera shake, curve
// flights, auras tied to their owner's charge, and arrows stopping against
// what they meet first.
#include "characters/effects/effect_update.h"

#include "characters/effects/effect_entities.h"
#include "characters/effects/effect_objects.h"
#include "core/collision/collision_work.h"
#include "core/maths/matrix.h"
#include "core/resources/renderer.h"
#include "runtime/graphics/entity_drawing.h"
#include "tests/characters/npc_fixture.h"

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

namespace {

class EffectUpdateTest : public NpcTest {
protected:
    CEntity& MakeEffect(int timer, NamedValues values = {}) {
        CEntity* const effect = CreateSkillEntity(*level, "", timer);
        for (const auto& [name, value] : values)
            effect->GetVariable(name)->SetString(value);
        return *effect;
    }
    // The level's share of an effect's tick: its update, then its move.
    void Tick(const std::string& key) {
        if (CEntity* const effect = level->FindEntity(key))
            UpdateEffects(*level, *effect);
        if (CEntity* const effect = level->FindEntity(key))
            effect->Update(false);
    }
};

TEST_F(EffectUpdateTest, CountsDownFadesAndGoesAtTheEnd) {
    CEntity& fading = MakeEffect(5, {{"fade", "1"}});
    const std::string key(Var(fading, "name"));
    std::vector<float> targets;
    for (int i = 0; i < 4; ++i) {
        Tick(key);
        targets.push_back(fading.GetAlphaTarget());
    }
    EXPECT_EQ(targets, (std::vector<float>{0.4f, 0.3f, 0.2f, 0.1f}));
    Tick(key);
    EXPECT_EQ(level->FindEntity(key), nullptr);

    CEntity& brief = MakeEffect(1);
    const std::string briefKey(Var(brief, "name"));
    Tick(briefKey);
    EXPECT_EQ(level->FindEntity(briefKey), nullptr);
}

TEST_F(EffectUpdateTest, ShakeMovesTheCameraEveryOtherTick) {
    CEntity& shake = MakeEffect(8, {{"effex", "shake"}});
    const std::string key(Var(shake, "name"));
    level->SetPosition(100, 0, 0);
    std::vector<float> xs;
    for (int i = 0; i < 8; ++i) {
        Tick(key);
        xs.push_back(level->GetPositionX());
    }
    EXPECT_EQ(xs, (std::vector<float>{100, 90, 90, 100, 100, 90, 90, 100}));
}

TEST_F(EffectUpdateTest, CurveFlightWaitsFliesCirclesAndLeavesGhosts) {
    CEntity& spark = MakeEffect(60, {{"effex", "bezier"},
                                     {"t", "0.5"},
                                     {"MX2", "100"},
                                     {"MX3", "10"},
                                     {"MY1", "40"},
                                     {"MZ3", "-3"},
                                     {"Angle", "90"},
                                     {"TargetX", "500"},
                                     {"TargetY", "-500"},
                                     {"TargetZ", "-2"}});
    spark.SetAlpha(0.0f);
    const std::string key(Var(spark, "name"));
    const int before = VariableInt(*level, "wait");
    UpdateEffects(*level, spark); // t = 59: odd, no ghost
    EXPECT_FLOAT_EQ(spark.GetPositionX(), 60.0f);
    EXPECT_FLOAT_EQ(spark.GetPositionY(), 10.0f);
    EXPECT_FLOAT_EQ(spark.GetPositionZ(), -3.0f);
    EXPECT_EQ(spark.GetAlphaTarget(), 1.0f);
    EXPECT_FLOAT_EQ(Float(spark, "t"), 0.55f);
    EXPECT_EQ(Global("skill_number"), "1");
    UpdateEffects(*level, spark); // t = 58: a ghost where it stands
    CEntity* const ghost = level->FindEntity("sfxSkill2");
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(Var(*ghost, "effex"), "trails");
    EXPECT_EQ(Int(*ghost, "timer"), 15);
    EXPECT_EQ(ghost->GetPositionX(), spark.GetPositionX());
    EXPECT_EQ(VariableInt(*level, "wait"), before);

    // Half way round its circle to the right of 90 degrees, 7.5 units up.
    spark.GetVariable("t")->SetFloat(1.5f);
    UpdateEffects(*level, spark);
    EXPECT_NEAR(spark.GetPositionX(), 500.0f, 0.01f);
    EXPECT_NEAR(spark.GetPositionY(), -500.0f - 40.0f - 7.5f, 0.01f);
    spark.GetVariable("IsLeft")->SetBool(true);
    spark.GetVariable("t")->SetFloat(1.25f);
    UpdateEffects(*level, spark);
    EXPECT_NEAR(spark.GetPositionX(), 540.0f, 0.01f);

    // A negative t holds it where it is for five ticks.
    CEntity& late = MakeEffect(60, {{"effex", "bezier"}, {"t", "-0.25"}, {"MX3", "70"}});
    late.SetPosition(1, 1, 1);
    for (int i = 0; i < 5; ++i)
        UpdateEffects(*level, late);
    EXPECT_EQ(late.GetPositionX(), 1.0f);
    UpdateEffects(*level, late);
    UpdateEffects(*level, late);
    EXPECT_EQ(late.GetPositionX(), 70.0f);
}

TEST_F(EffectUpdateTest, RotateAboveCirclesOverTheTargetAndWrapsANegativeTick) {
    CEntity& npc = AddNpc("npc_a", 200, -300);
    CEntity& effect = MakeEffect(31, {{"effex", "rotateabove"}, {"target", "npc_a"}});
    UpdateEffects(*level, effect); // t = 30: 450 degrees, a quarter turn
    EXPECT_NEAR(effect.GetPositionX(), 200.0f, 0.01f);
    EXPECT_NEAR(effect.GetPositionY(), npc.GetBoundY2() - 12.0f, 0.01f);
    EXPECT_EQ(effect.GetPositionZ(), -1.0f);
    // Made with timer 0, t is -1: the angle wraps to 345 degrees before the
    // tables are read (the sanitizers' run would catch a read before them).
    CEntity& late = MakeEffect(0, {{"effex", "rotateabove"}, {"target", "npc_a"}});
    const std::string key(Var(late, "name"));
    UpdateEffects(*level, late);
    EXPECT_EQ(level->FindEntity(key), nullptr);
}

// A character's aura once ended at once: the player's flag was read for it.
TEST_F(EffectUpdateTest, AurasEndWithTheirOwnersCharge) {
    CEntity& npc = AddNpc("npc_a", 200, -300, {{"charged_timer", "50"}, {"charged_skill", "STRIKE"}});
    SetGlobals({{"is_charged", "0"}});
    CEntity* const aura = CreateEffect(*level, npc, nullptr, "aura1", "red");
    const std::string key(Var(*aura, "name"));
    Tick(key);
    EXPECT_EQ(Int(*aura, "timer"), 49);
    EXPECT_EQ(aura->GetPositionX(), 200.0f);
    EXPECT_EQ(aura->GetPositionY(), -301.0f);
    npc.GetVariable("charged_skill")->Clear();
    Tick(key);
    EXPECT_EQ(level->FindEntity(key), nullptr);

    SetGlobals({{"is_charged", "1"}, {"charged_timer", "50"}});
    CEntity* const playerAura = CreateEffect(*level, *level->FindPlayer(), nullptr, "aura2", "red");
    const std::string playerKey(Var(*playerAura, "name"));
    Tick(playerKey);
    EXPECT_EQ(Int(*playerAura, "timer"), 49);
    SetGlobals({{"is_charged", "0"}});
    Tick(playerKey);
    EXPECT_EQ(level->FindEntity(playerKey), nullptr);
}

TEST_F(EffectUpdateTest, LightningAuraStrikesEveryNinthTickUnlessFrozen) {
    SetGlobals({{"is_charged", "1"}, {"charged_timer", "50"}, {"time_tic", "999"}});
    CEntity* const aura = CreateEffect(*level, *level->FindPlayer(), nullptr, "aura3", "");
    const int made = std::stoi(Global("skill_number"));
    UpdateEffects(*level, *aura);
    CEntity* const bolt = level->FindEntity("sfxSkill" + std::to_string(made + 1));
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(Var(*bolt, "skilltype"), "lightning");
    EXPECT_EQ(Var(*bolt, "target"), Var(*aura, "name"));
    level->GetVariable("wait")->SetInt(3);
    UpdateEffects(*level, *aura);
    SetGlobals({{"time_tic", "1000"}});
    level->GetVariable("wait")->SetInt(0);
    UpdateEffects(*level, *aura);
    EXPECT_EQ(Global("skill_number"), std::to_string(made + 1));
}

class ArrowTest : public EffectUpdateTest {
protected:
    ArrowTest() {
        SetGlobals({{"msg_npc_damaged", "hit"}});
        archer = &AddNpc("npc_archer", 0, 0);
    }
    // An arrow of fixed damage from the archer toward +y (or the point
    // given), flown until it ends or a number of ticks passed.
    void Shoot(int ticks, float aimX = 0.0f, float aimY = 1000.0f) {
        CEntity& aim = AddNpc("npc_aim", aimX, aimY, {{"health_totalmult", "0"}});
        CEntity* const arrow = CreateEffect(*level, *archer, &aim, "arrow", "");
        arrow->GetVariable("damage")->SetInt(5);
        arrowKey = Var(*arrow, "name");
        level->RemoveEntity("npc_aim");
        for (int i = 0; i < ticks; ++i)
            Tick(arrowKey);
    }
    CEntity& Living(const std::string& key, float y) { return Living(key, 0, y); }
    CEntity& Living(const std::string& key, float x, float y) {
        return AddNpc(key, x, y, {{"health_total", "20"}, {"health_totalmult", "20"}, {"is_killable", "1"}});
    }
    CEntity* archer = nullptr;
    std::string arrowKey;
};

TEST_F(ArrowTest, StopsAtTheStructureNearerTheShooter) {
    CEntity& victim = Living("npc_victim", 170);
    AddNpc("struc_wall", 0, 140);
    Shoot(3);
    EXPECT_EQ(level->FindEntity(arrowKey), nullptr);
    EXPECT_EQ(Int(victim, "health_total"), 20);
}

TEST_F(ArrowTest, PassesTheDeadAndStrikesTheLivingBehind) {
    CEntity& dead = Living("npc_dead", 140);
    dead.GetVariable("state")->SetString("dead");
    CEntity& victim = Living("npc_victim", 170);
    Shoot(3);
    EXPECT_EQ(level->FindEntity(arrowKey), nullptr);
    EXPECT_EQ(Int(dead, "health_total"), 20);
    EXPECT_EQ(Int(victim, "health_total"), 15);
}

// The dead one nearest the archer is passed; of the two living at one
// distance behind it the arrow takes the one found first, whatever the
// sorting did to bring the nearest forward.
TEST_F(ArrowTest, OfTwoAtOneDistanceTheOneFoundFirstIsStruck) {
    CEntity& first = Living("npc_a", -10, 170);
    CEntity& second = Living("npc_b", 10, 170);
    Living("npc_c", 0, 170).GetVariable("state")->SetString("dead");
    Shoot(3);
    EXPECT_EQ(level->FindEntity(arrowKey), nullptr);
    EXPECT_EQ(Int(first, "health_total"), 15);
    EXPECT_EQ(Int(second, "health_total"), 20);
}

// A stretch of flight that the tick's collision work no longer covers is
// not tested: the arrow ends there, as against a wall.
TEST_F(ArrowTest, AFlightLeftUntestedForWantOfCollisionWorkEndsThere) {
    CEntity& victim = Living("npc_victim", 170);
    {
        const CCollisionAllowance spent(ECollisionAllowance::Tick, 0);
        Shoot(1);
    }
    EXPECT_EQ(level->FindEntity(arrowKey), nullptr);
    EXPECT_EQ(Int(victim, "health_total"), 20);
}

TEST_F(ArrowTest, AreasStopArrowsOnlyWhenTheLevelSaysSo) {
    AddNpc("area_hedge", 0, 140);
    level->GetVariable("arrows_off")->SetBool(true);
    Shoot(4);
    ASSERT_NE(level->FindEntity(arrowKey), nullptr);
    // The trail reaches back toward the archer and is renewed while it flies.
    CEntity* const trail = level->FindEntity(arrowKey + "_trail");
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(Int(*trail, "timer"), 9);
    EXPECT_GT(trail->GetScaleY(), 0.0f);
    level->RemoveEntity(arrowKey);

    level->GetVariable("arrows_block")->SetBool(true);
    Shoot(3);
    EXPECT_EQ(level->FindEntity(arrowKey), nullptr);
}

// With the table full the trail is refused; the arrow flies on without it.
TEST_F(ArrowTest, OnAFullTableTheArrowFliesOnWithoutItsTrail) {
    CEntity& victim = Living("npc_victim", 170);
    CEntity& aim = AddNpc("npc_aim", 0, 1000, {{"health_totalmult", "0"}});
    CEntity* const arrow = CreateEffect(*level, *archer, &aim, "arrow", "");
    ASSERT_NE(arrow, nullptr);
    arrow->GetVariable("damage")->SetInt(5);
    arrowKey = Var(*arrow, "name");
    level->RemoveEntity("npc_aim");
    FillEntityTable(*level);
    for (int i = 0; i < 3; ++i)
        Tick(arrowKey);
    EXPECT_EQ(level->FindEntity(arrowKey + "_trail"), nullptr);
    EXPECT_EQ(Int(victim, "health_total"), 15);
}

// A flying arrow and its trail as the game draws them (the shipped
// renderers, the world transform of their draw, the camera tilted as a
// level tilts it): both lie flat on the ground along the flight, whichever
// way it goes, the arrow a short shaft and the trail reaching from the
// arrow back to the archer. Drawn upright, the trail stood up as a
// white line several hundred units high.
TEST_F(ArrowTest, TheArrowAndItsTrailLieOnTheGroundAlongTheFlightBackToTheArcher) {
    level->SetRotation(0.0f, -0.6f, 0.0f);
    const struct { float x, y; } aims[] = {{1000, 0}, {0, 1000}, {-700, -700}};
    for (const auto& aim : aims) {
        Shoot(4, aim.x, aim.y);
        CEntity* const arrow = level->FindEntity(arrowKey);
        CEntity* const trail = level->FindEntity(arrowKey + "_trail");
        ASSERT_TRUE(arrow && trail) << aim.x << ", " << aim.y;
        const float length = std::hypot(aim.x, aim.y);
        const float ux = aim.x / length, uy = aim.y / length;
        const float ahead = arrow->GetPositionX() * ux + arrow->GetPositionY() * uy;
        // Each shape's corners: how far along the flight from the archer,
        // and how far beside it and above the ground.
        const auto corners = [&](const CEntity& entity, float& nearest, float& farthest) {
            const CRendererSubFrame& shape =
                *entity.GetRenderer()->GetSubFrame(GetEntityFrameIndex(entity), 0);
            nearest = 1e9f;
            farthest = -1e9f;
            for (const CRendererVertex& vertex : shape.vertices) {
                const Vector3 at =
                    TransformCoord({vertex.x, vertex.y, vertex.z}, GetEntityWorldMatrix(*level, entity));
                const float along = at.x * ux + at.y * uy;
                nearest = std::min(nearest, along);
                farthest = std::max(farthest, along);
                EXPECT_LT(std::fabs(at.x * uy - at.y * ux), 10.0f) << aim.x << ", " << aim.y;
                EXPECT_LT(std::fabs(at.z), 20.0f) << aim.x << ", " << aim.y;
            }
        };
        float nearest = 0.0f, farthest = 0.0f;
        corners(*arrow, nearest, farthest);
        EXPECT_NEAR(farthest - nearest, 32.0f, 1.0f) << aim.x << ", " << aim.y;
        EXPECT_NEAR((nearest + farthest) / 2.0f, ahead, 1.0f) << aim.x << ", " << aim.y;
        corners(*trail, nearest, farthest);
        EXPECT_NEAR(nearest, 0.0f, 80.0f) << aim.x << ", " << aim.y;
        EXPECT_NEAR(farthest, ahead, 8.0f) << aim.x << ", " << aim.y;
        level->RemoveEntity(arrowKey);
        level->RemoveEntity(arrowKey + "_trail");
    }
}

TEST_F(ArrowTest, AnArrowOfFixedDamageHurtsThePlayer) {
    SetGlobals({{"health_total", "40"}, {"health_totalmult", "40"}, {"state", "normal"}});
    CEntity& player = *level->FindPlayer();
    player.SetRenderer(kBody);
    player.SetPosition(0, 170, 0);
    level->RefreshCollisionEntry("player");
    Shoot(3);
    EXPECT_EQ(level->FindEntity(arrowKey), nullptr);
    EXPECT_EQ(Global("health_total"), "35");
}

TEST_F(ArrowTest, AnArrowWithoutItsShooterHitsNothing) {
    CEntity& victim = Living("npc_victim", 170);
    CEntity& aim = AddNpc("npc_aim", 0, 1000);
    CEntity* const arrow = CreateEffect(*level, *archer, &aim, "arrow", "");
    arrow->GetVariable("damage")->SetInt(5);
    const std::string key(Var(*arrow, "name"));
    level->RemoveEntity("npc_archer");
    for (int i = 0; i < 5; ++i)
        Tick(key);
    EXPECT_NE(level->FindEntity(key), nullptr);
    EXPECT_EQ(Int(victim, "health_total"), 20);
}

} // namespace
