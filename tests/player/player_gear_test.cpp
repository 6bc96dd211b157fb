// The player's gear: standing, facing and animating with him by the gear
// animation table, and named by draw place after the way he faces.
#include "player/gear_anim_table.h"
#include "player/player_gear.h"

#include "tests/player/player_fixture.h"

#include <numbers>
#include <string>

namespace {

constexpr float kPiF = std::numbers::pi_v<float>;

class PlayerGearTest : public PlayerTest {
protected:
    PlayerGearTest() {
        // Gear renderers hold every gear animation, six frames each.
        dir.Write("player/gear.rs", RendererText(46, {}, 6));
        for (const char* key : {"gearWeapon", "gearSecondary", "gearHelm", "gearBoot"})
            AddEntity(*level, key)->SetRenderer("player/gear.rs");
        SetGlobals({{"weapon_entity", "gearWeapon"},
                    {"secondary_entity", "gearSecondary"},
                    {"helm_entity", "gearHelm"},
                    {"boot_entity", "gearBoot"}});
    }
    CEntity& Gear(const char* variable) {
        CEntity* const gear = level->FindEntity(Global(variable));
        EXPECT_NE(gear, nullptr) << variable;
        return *gear;
    }
};

} // namespace

TEST_F(PlayerGearTest, GearPlaysTheTablesAnimationOnThePlayersFrameAndFacing) {
    Show(kSetFight, 3);
    player->SetFrame(5);
    player->SetRotation(2.0f, 0.0f, 0.0f);
    player->SetPosition(420.0f, -380.0f, 3.0f);
    UpdatePlayerGear(*level);
    const struct {
        const char* variable;
        int animation;
    } expected[] = {{"weapon_entity", 4}, {"secondary_entity", 14}, {"helm_entity", 17}};
    for (const auto& e : expected) {
        CEntity& gear = Gear(e.variable);
        EXPECT_EQ(gear.GetAnimation(), e.animation) << e.variable;
        EXPECT_EQ(gear.GetFrame(), 5) << e.variable;
        EXPECT_EQ(gear.GetRotationX(), 2.0f) << e.variable;
        EXPECT_TRUE(gear.IsVisible()) << e.variable;
    }
    for (const char* variable : {"weapon_entity", "secondary_entity", "helm_entity", "boot_entity"}) {
        EXPECT_EQ(Gear(variable).GetPositionX(), 420.0f) << variable;
        EXPECT_EQ(Gear(variable).GetPositionZ(), 3.0f) << variable;
    }
    EXPECT_EQ(Gear("boot_entity").GetAnimation(), 0); // boots are never animated
}

TEST_F(PlayerGearTest, SetsWithoutAnEntryHideTheSecondaryAndLeaveTheRest) {
    Show(kSetFight, 0);
    UpdatePlayerGear(*level);
    EXPECT_EQ(Gear("helm_entity").GetAnimation(), 14);

    Show(kSetGun, 2);
    UpdatePlayerGear(*level);
    EXPECT_FALSE(Gear("secondary_entity").IsVisible());
    EXPECT_EQ(Gear("weapon_entity").GetAnimation(), 18);
    EXPECT_EQ(Gear("helm_entity").GetAnimation(), 31);

    for (const auto& [set, animation] : {std::pair{kSetNormal, 12}, {kSetNormal, 21}, {kSetAstral, 0}}) {
        Show(set, animation);
        UpdatePlayerGear(*level);
        EXPECT_FALSE(Gear("secondary_entity").IsVisible()) << set << " " << animation;
        EXPECT_EQ(Gear("helm_entity").GetAnimation(), 31) << set << " " << animation;
        EXPECT_TRUE(Gear("helm_entity").IsVisible()) << set << " " << animation;
    }
    Show(kSetBow, 1);
    UpdatePlayerGear(*level);
    EXPECT_TRUE(Gear("secondary_entity").IsVisible());
    EXPECT_EQ(Gear("weapon_entity").GetAnimation(), 18); // the bow set leaves the weapon be
}

TEST_F(PlayerGearTest, DrawPlacesFollowTheFacingAtTheTablesBoundaries) {
    const float eighth = kPiF / 8.0f;
    const struct {
        float facing;
        const char *weapon, *secondary, *helm, *boots;
    } cases[] = {
        {0.0f, "plGear2", "plGear1", "plGear4", "plGear3"},
        {eighth, "plGear2", "plGear1", "plGear4", "plGear3"},
        {eighth + 0.01f, "plGear4", "plGear1", "plGear3", "plGear2"},
        {kPiF - eighth, "plGear4", "plGear1", "plGear3", "plGear2"},
        {kPiF, "plGear4", "plGear3", "plGear2", "plGear1"},
        {kPiF + eighth, "plGear4", "plGear3", "plGear2", "plGear1"},
        {kPiF + eighth + 0.01f, "plGear1", "plGear4", "plGear3", "plGear2"},
        {2.0f * kPiF - eighth, "plGear1", "plGear4", "plGear3", "plGear2"},
        {2.0f * kPiF - eighth + 0.01f, "plGear2", "plGear1", "plGear4", "plGear3"},
    };
    const int count = level->GetEntityCount();
    for (const auto& c : cases) {
        player->SetRotation(c.facing, 0.0f, 0.0f);
        UpdatePlayerGear(*level);
        EXPECT_EQ(Global("weapon_entity"), c.weapon) << c.facing;
        EXPECT_EQ(Global("secondary_entity"), c.secondary) << c.facing;
        EXPECT_EQ(Global("helm_entity"), c.helm) << c.facing;
        EXPECT_EQ(Global("boot_entity"), c.boots) << c.facing;
        EXPECT_EQ(level->GetEntityCount(), count) << c.facing; // swaps lose nothing
    }
}

TEST_F(PlayerGearTest, OnlyTheGearThereIsIsNamed) {
    level->RemoveEntity("gearWeapon");
    level->RemoveEntity("gearSecondary");
    SetGlobals({{"weapon_entity", ""}, {"secondary_entity", ""}});
    player->SetRotation(0.0f, 0.0f, 0.0f);
    UpdatePlayerGear(*level);
    EXPECT_EQ(Global("helm_entity"), "plGear4");
    EXPECT_EQ(Global("boot_entity"), "plGear3");
    EXPECT_NE(level->FindEntity("plGear4"), nullptr);
    EXPECT_EQ(level->FindEntity("plGear1"), nullptr);
}

// Gear is whatever entity a gear variable names, under whatever key a
// script gave it; only the player himself never plays the part of his gear.
TEST_F(PlayerGearTest, GearUnderAKeyOfItsOwnTakesItsPlaceButThePlayerIsNeverGear) {
    level->RemoveEntity("gearBoot");
    level->RemoveEntity("gearHelm");
    AddEntity(*level, "bootsOfSpeed")->SetRenderer("player/gear.rs");
    SetGlobals({{"boot_entity", "bootsOfSpeed"}, {"helm_entity", "player"}});
    player->SetRotation(0.0f, 0.0f, 0.0f);
    player->SetPosition(420.0f, -380.0f, 3.0f);
    UpdatePlayerGear(*level);
    EXPECT_EQ(Global("boot_entity"), "plGear3");
    EXPECT_EQ(level->FindEntity("bootsOfSpeed"), nullptr);
    ASSERT_NE(level->FindEntity("plGear3"), nullptr);
    EXPECT_EQ(level->FindEntity("plGear3")->GetPositionX(), 420.0f);
    EXPECT_EQ(level->FindPlayer(), player);
    EXPECT_EQ(Global("helm_entity"), "player");
    EXPECT_EQ(level->FindEntity("plGear4"), nullptr);
}
