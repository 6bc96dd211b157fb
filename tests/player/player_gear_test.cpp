// The player's gear: standing, facing and animating with him by the gear
// animation table, and named by draw place after the way he faces.
#include "player/gear_anim_table.h"
#include "player/player_gear.h"

#include "tests/player/player_fixture.h"

#include <map>
#include <string>

namespace {

class PlayerGearTest : public PlayerTest {
protected:
    PlayerGearTest() {
        // Gear renderers hold every gear animation, six frames each.
        dir.Write("data/player/gear.rs", RendererText(46, {}, 6));
        for (const char* key : {"gearWeapon", "gearSecondary", "gearHelm", "gearBoot"})
            AddEntity(*level, key)->SetRenderer("data/player/gear.rs");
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
    AddEntity(*level, "bootsOfSpeed")->SetRenderer("data/player/gear.rs");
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

// Turning round through every row of draw places, with all four pieces and
// with two: each piece stays the same entity under its variable, its name
// variable and its collision entry follow it, and the level's table holds
// the place names and nothing else new, whether the pieces swap places or
// keep them.
TEST_F(PlayerGearTest, PiecesKeepThemselvesAndTheirEntriesThroughEveryTurn) {
    dir.Write("data/player/walled.rs", RendererText(46, {}, 6, true));
    for (const bool all : {true, false}) {
        SCOPED_TRACE(all ? "four pieces" : "helm and boots");
        if (!all) {
            level->RemoveEntity(Global("weapon_entity"));
            level->RemoveEntity(Global("secondary_entity"));
            SetGlobals({{"weapon_entity", ""}, {"secondary_entity", ""}});
        }
        CEntity& helm = Gear("helm_entity");
        helm.SetRenderer("data/player/walled.rs");
        level->RefreshCollisionEntry(Global("helm_entity"));
        ASSERT_TRUE(level->IsCollisionListEnabled());
        std::map<std::string, CEntity*> pieces;
        for (const char* variable : {"weapon_entity", "secondary_entity", "helm_entity", "boot_entity"})
            if (!Global(variable).empty())
                pieces[variable] = &Gear(variable);
        const int count = level->GetEntityCount();
        for (int turn = 0; turn < 12; ++turn) {
            player->SetRotation(static_cast<float>(turn % 8) * kPiF / 4.0f, 0.0f, 0.0f);
            UpdatePlayerGear(*level);
            for (const auto& [variable, entity] : pieces) {
                const std::string key = Global(variable.c_str());
                EXPECT_EQ(key.rfind("plGear", 0), 0u) << variable << " turn " << turn;
                EXPECT_EQ(level->FindEntity(key), entity) << variable << " turn " << turn;
                EXPECT_EQ(entity->GetVariable("name")->GetString(), key) << variable << " turn " << turn;
            }
            EXPECT_EQ(level->FindCollisionEntity(Global("helm_entity")), &helm) << "turn " << turn;
            EXPECT_EQ(level->GetEntityCount(), count) << "turn " << turn;
            EXPECT_EQ(level->FindEntity("plGear"), nullptr) << "turn " << turn;
        }
        int listed = 0;
        for (int i = 0; i < level->GetCollisionEntityCount(); ++i)
            listed += level->GetCollisionEntity(i) == &helm;
        EXPECT_EQ(listed, 1);
    }
}

// Entities that stand in the way of the gear's names: one under a place
// name that no piece holds is replaced by the piece that takes the name;
// one under the name "plGear" is left alone.
TEST_F(PlayerGearTest, EntitiesUnderGearNamesAreReplacedOrLeftAsRenamingWould) {
    player->SetRotation(0.0f, 0.0f, 0.0f);
    UpdatePlayerGear(*level);
    CEntity* const spare = AddEntity(*level, "plGear");
    player->SetRotation(kPiF, 0.0f, 0.0f);
    UpdatePlayerGear(*level);
    EXPECT_EQ(Global("boot_entity"), "plGear1");
    EXPECT_EQ(level->FindEntity("plGear"), spare);

    level->RemoveEntity("plGear");
    level->RemoveEntity(Global("weapon_entity"));
    SetGlobals({{"weapon_entity", ""}});
    AddEntity(*level, "plGear4"); // where the weapon stood
    const int count = level->GetEntityCount();
    player->SetRotation(0.0f, 0.0f, 0.0f);
    UpdatePlayerGear(*level); // the helm takes place 4
    EXPECT_EQ(Global("helm_entity"), "plGear4");
    EXPECT_EQ(level->GetEntityCount(), count - 1);
    EXPECT_EQ(level->FindEntity("plGear4")->GetVariable("name")->GetString(), std::string("plGear4"));
}
