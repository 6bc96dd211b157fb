// What traps set off: arrows launched from one entity past another with
// their speed, heading, damage and sound; explosions on one victim or on
// every living actor in reach, fractions of a point gathered, and nothing
// for missing entities or other kinds.
#include "tests/world/damage_fixture.h"

#include "tests/world/item_fixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Swaps the level's skill-entity factory for one that names each effect "sfxSkill" plus the global
// skill_number and then raises that number, so the first launch makes sfxSkill1 and the next
// sfxSkill2.
class ProjectileTest : public DamageTest {
protected:
    ProjectileTest() {
        CLevelServices services = LevelServices();
        // The renderer and timer the level passes in are stored as variables so the tests can read
        // them back from the effect.
        services.CreateSkillEntity = [](CLevel& level, std::string_view renderer, int timer) -> CEntity* {
            CVariable* const number = LevelGlobals().GetVariable("skill_number");
            const std::string key = "sfxSkill" + std::to_string(number->GetInt());
            number->AddInt(1);
            auto* const effect = new CEntity(&level);
            effect->GetVariable("renderer")->SetString(renderer);
            effect->GetVariable("timer")->SetInt(timer);
            level.AddEntity(key, effect);
            return level.FindEntity(key);
        };
        // The services in place before are kept, so the destructor can put them back for other
        // tests.
        previous_ = SetLevelServices(services);
        SetGlobals({{"playersound_bow", "player/bowstring"}, {"skill_number", "1"}});
        source = AddEntity(*level, "trap1");
        // The trap stands 4 units up at (500, -500), with the player 100 units south of it and
        // npc1 100 units east.
        source->SetPosition(500.0f, -500.0f, 4.0f);
        player->SetPosition(500.0f, -600.0f, 0.0f);
        npc = AddNpc("npc1", 600.0f, -500.0f);
    }
    ~ProjectileTest() override { SetLevelServices(previous_); }

    CEntity* AddNpc(const std::string& key, float x, float y) {
        // Equal health_total and health_totalmult of 30 and a normal state make an actor harmable;
        // the tests show that a dead state, a zero health_totalmult or being hidden leaves it
        // untouched.
        CEntity* const added =
            AddEntity(*level, key, {{"health_total", "30"}, {"health_totalmult", "30"}, {"state", "normal"}});
        added->SetPosition(x, y, 0.0f);
        return added;
    }

    CEntity* source = nullptr;
    CEntity* npc = nullptr;

private:
    CLevelServices previous_;
};

} // namespace

TEST_F(ProjectileTest, AnArrowFliesFromTheSourcePastItsTargetWithItsDamage) {
    CEntitySoundRecorder sounds;
    level->ProjectileHit("arrow", 7.9f, "poison2:40", "trap1", "npc1", "data/specialfx/arrow.rs");
    CEntity* const arrow = level->FindEntity("sfxSkill1");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(Var(*arrow, "renderer"), "data/specialfx/arrow.rs");
    EXPECT_EQ(Var(*arrow, "timer"), "100");
    EXPECT_EQ(Var(*arrow, "source"), "trap1");
    EXPECT_EQ(Var(*arrow, "target"), "npc1");
    // Damage 7.9 is stored as 7, whole points only.
    EXPECT_EQ(Var(*arrow, "damage"), "7");
    EXPECT_EQ(Var(*arrow, "special"), "poison2:40");
    EXPECT_EQ(Var(*arrow, "effex"), "arrow");
    EXPECT_EQ(Var(*arrow, "position_x"), "500");
    EXPECT_EQ(Var(*arrow, "position_y"), "-500");
    EXPECT_EQ(arrow->GetPositionX(), 500.0f);
    EXPECT_EQ(arrow->GetPositionZ(), 4.0f);
    // Heading east; aimed a hundred times as far, at the target's height.
    EXPECT_NEAR(arrow->GetRotationX(),
                std::fmod(-std::acos(-1.0f) / 2.0f + 2.0f * std::acos(-1.0f), 2.0f * std::acos(-1.0f)),
                1e-4f);
    // The aim point lies 100 times the 100-unit distance beyond the source along the heading: 500
    // + 100 × 100 = 10500.
    EXPECT_EQ(arrow->GetTargetX(), 500.0f + 100.0f * 100.0f);
    EXPECT_EQ(arrow->GetTargetY(), -500.0f);
    EXPECT_EQ(arrow->GetTargetZ(), 0.0f);
    // A plain "arrow" flies at 60; a number after the kind, as in "arrow12.5", sets the speed
    // instead.
    EXPECT_EQ(arrow->GetPlanarSpeed(), 60.0f);
    EXPECT_EQ(arrow->GetVerticalSpeed(), 0.0f);
    EXPECT_TRUE(arrow->AreWallsDisabled());
    ASSERT_EQ(sounds.played.size(), 1u);
    EXPECT_EQ(sounds.played[0].rfind("sfxSkill1: data/soundfx/player/bowstring1.wav", 0), 0u)
        << sounds.played[0];
    // Nothing is harmed at the launch.
    EXPECT_EQ(Var(*npc, "health_total"), "30");

    level->ProjectileHit("arrow12.5", 1.0f, "", "trap1", "player", "data/specialfx/arrow.rs");
    CEntity* const fast = level->FindEntity("sfxSkill2");
    ASSERT_NE(fast, nullptr);
    EXPECT_EQ(fast->GetPlanarSpeed(), 12.5f);
    // The player lies south of the trap, so the aim point runs south: -500 - 100 × 100.
    EXPECT_EQ(fast->GetTargetY(), -500.0f - 100.0f * 100.0f);
}

TEST_F(ProjectileTest, NothingIsLaunchedWithoutBothEndsOrForAnUnknownKind) {
    // A missing target (npc9), a missing source (trap9) and an unknown kind ("spray") each add no
    // entity and harm no one.
    const int before = level->GetEntityCount();
    level->ProjectileHit("arrow", 5.0f, "", "trap1", "npc9", "data/specialfx/arrow.rs");
    level->ProjectileHit("arrow", 5.0f, "", "trap9", "npc1", "data/specialfx/arrow.rs");
    level->ProjectileHit("explode", 5.0f, "", "trap9", "", "data/specialfx/blast.rs");
    level->ProjectileHit("spray", 5.0f, "", "trap1", "npc1", "data/specialfx/blast.rs");
    EXPECT_EQ(level->GetEntityCount(), before);
    EXPECT_EQ(Var(*npc, "health_total"), "30");
    EXPECT_EQ(Global("health_total"), "30");
}

TEST_F(ProjectileTest, AnExplosionHarmsTheLivingActorsStrictlyWithinItsReach) {
    source->GetVariable("trap_distance")->SetFloat(100.0f);
    CEntity* const edge = AddNpc("npc2", 500.0f, -400.0f); // exactly 100 away
    // This actor is √(60² + 70²) ≈ 92.2 units away, inside the reach of 100; npc1 and npc2 at
    // exactly 100 are outside it, because the reach is strict.
    CEntity* const near = AddNpc("npc3", 560.0f, -430.0f);
    CEntity* const dead = AddNpc("npc4", 510.0f, -500.0f);
    dead->GetVariable("state")->SetString("dead");
    CEntity* const still = AddNpc("npc5", 510.0f, -500.0f);
    still->GetVariable("health_totalmult")->SetInt(0);
    CEntity* const hidden = AddNpc("npc6", 510.0f, -500.0f);
    hidden->SetVisible(false);
    // The player is √(50² + 50²) ≈ 70.7 units away, so it loses 4 points as well.
    player->SetPosition(450.0f, -550.0f, 0.0f);

    level->ProjectileHit("explode", 4.0f, "", "trap1", "", "data/specialfx/blast.rs");
    EXPECT_EQ(Var(*npc, "health_total"), "30"); // 100 away along x
    EXPECT_EQ(Var(*edge, "health_total"), "30");
    EXPECT_EQ(Var(*near, "health_total"), "26");
    EXPECT_EQ(Var(*dead, "health_total"), "30");
    EXPECT_EQ(Var(*still, "health_total"), "30");
    EXPECT_EQ(Var(*hidden, "health_total"), "30");
    EXPECT_EQ(Global("health_total"), "26");
    CEntity* const blast = level->FindEntity("sfxSkill1");
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->GetPositionX(), 500.0f);
    EXPECT_EQ(Var(*blast, "position_y"), "-500");

    // A dead player is left alone; no limit reaches everyone alive.
    SetGlobals({{"state", "dead"}});
    // A reach of 0 sets no limit, so npc1 and npc2 at 100 units are now hurt, while the dead
    // player is spared.
    source->GetVariable("trap_distance")->SetFloat(0.0f);
    // An empty renderer launches the blast with no effect entity.
    level->ProjectileHit("explode", 4.0f, "", "trap1", "", "");
    EXPECT_EQ(Global("health_total"), "26");
    EXPECT_EQ(Var(*edge, "health_total"), "26");
    EXPECT_EQ(Var(*npc, "health_total"), "26");
    EXPECT_EQ(Var(*dead, "health_total"), "30");
    EXPECT_EQ(level->FindEntity("sfxSkill2"), nullptr); // no effect named
}

TEST_F(ProjectileTest, AnExplosionAimedAtOneVictimReachesOnlyIt) {
    source->GetVariable("trap_distance")->SetFloat(150.0f);
    CEntity* const other = AddNpc("npc2", 510.0f, -500.0f);
    // With a victim named, only that victim is hurt, even though npc2 stands within the reach of
    // 150; "stun4" sets its state_stun to 4.
    level->ProjectileHit("explode", 3.0f, "stun4", "trap1", "npc1", "");
    EXPECT_EQ(Var(*npc, "health_total"), "27");
    EXPECT_EQ(Var(*npc, "state_stun"), "4");
    EXPECT_EQ(Var(*other, "health_total"), "30");
    EXPECT_EQ(Log(), std::vector<std::string>{"hurt npc1 by trap1"});

    source->GetVariable("trap_distance")->SetFloat(50.0f);
    // A reach of 50 is less than npc1's distance of 100, so it is left alone.
    level->ProjectileHit("explode", 3.0f, "", "trap1", "npc1", ""); // out of reach
    level->ProjectileHit("explode", 3.0f, "", "trap1", "npc8", ""); // not there
    EXPECT_EQ(Var(*npc, "health_total"), "27");
}

TEST_F(ProjectileTest, APartOfAPointGathersUntilItMakesAWholeOne) {
    std::vector<std::string> totals;
    for (int i = 0; i < 8; ++i) {
        level->ProjectileHit("explode", 0.25f, "", "trap1", "npc1", "");
        totals.push_back(Var(*npc, "health_total"));
    }
    // Each 0.25 is held until four of them make a whole point: the fourth hit takes 30 to 29 and
    // the eighth takes it to 28.
    EXPECT_EQ(totals, (std::vector<std::string>{"30", "30", "30", "29", "29", "29", "29", "28"}));
    // The player gathers fractions the same way: 2.75 takes two whole points from 30, leaving 28,
    // and holds back 0.75.
    level->ProjectileHit("explode", 2.75f, "", "trap1", "player", "");
    EXPECT_EQ(Global("health_total"), "28");
    EXPECT_EQ(Log().back(), "hit by trap1");
}

TEST_F(ProjectileTest, AVictimsDeathThatTakesAwayTheTrapEndsTheExplosion) {
    AddNpc("npc2", 510.0f, -500.0f);
    // The hurt handler removes the trap on the first victim, so the loop over actors stops there
    // instead of using an entity that is gone.
    OnHurt() = [](CLevel& level, CEntity&) { level.RemoveEntity("trap1"); };
    level->ProjectileHit("explode", 2.0f, "", "trap1", "", "");
    EXPECT_EQ(level->FindEntity("trap1"), nullptr);
    // Only the first of the actors, in key order, was reached.
    EXPECT_EQ(Log(), std::vector<std::string>{"hurt npc1 by trap1"});
}
