// Setting the player up on entering a level: holders made once, armour
// sets loaded by armour type, his name and portrait, the set his state
// shows, and the aura of a charged skill.
#include "player/renderer_sets.h"

#include "tests/player/player_fixture.h"
#include "world/level_services.h"

#include <string>
#include <vector>

TEST_F(PlayerTest, HoldersLoadTheArmourTypesSetsAndOneAstralForm) {
    SetGlobals({{"equip_armortype", "2"}, {"equip_armor", "plate"}, {"item_armor_type_plate", "2"}});
    LoadPlayerRenderers(*level);
    EXPECT_EQ(level->FindEntity("dummy0")->GetRendererName(), "player/armor2/normal.rs");
    EXPECT_EQ(level->FindEntity("dummy7")->GetRendererName(), "player/armor2/parry.rs");
    EXPECT_EQ(level->FindEntity("dummy9")->GetRendererName(), "player/astral/astral.rs");
    EXPECT_EQ(level->FindEntity("dummy8")->GetRendererName(), ""); // climbing loads by file
    for (const char* holder : {"dummy0", "dummy9", "dummyprimary", "dummySkill3"})
        EXPECT_FALSE(level->FindEntity(holder)->IsVisible()) << holder;
    EXPECT_EQ(Var(*player, "real_name"), "Aino");
}

TEST_F(PlayerTest, EnteringAgainMakesNoSecondHolderGlowOrPlayer) {
    const int count = level->GetEntityCount();
    LoadPlayerRenderers(*level);
    LoadPlayerRenderers(*level);
    EXPECT_EQ(level->GetEntityCount(), count);
    EXPECT_EQ(level->FindPlayer(), player);
    ASSERT_NE(level->FindEntity("sfxCharge"), nullptr);
    EXPECT_EQ(level->FindEntity("sfxCharge")->GetAlpha(), 0.0f);
    EXPECT_EQ(level->FindCollisionEntity("player"), player);
}

TEST_F(PlayerTest, HisStateChoosesTheSetHeStartsIn) {
    const struct {
        const char* state;
        int set;
    } cases[] = {
        {"gunaim", kSetFight}, {"fighting", kSetFight}, {"normal", kSetNormal}, {"astral", kSetAstral}};
    for (const auto& c : cases) {
        SetGlobals({{"state", c.state}, {"state_detail", "attack"}});
        Show(kSetSlash, 3);
        LoadPlayerRenderers(*level);
        EXPECT_EQ(ShownSet(), c.set) << c.state;
        EXPECT_EQ(GlobalInt("renderer_index"), c.set) << c.state;
        EXPECT_EQ(player->GetAnimation(), 0) << c.state;
        EXPECT_EQ(Global("state_detail"), "stance") << c.state;
    }
    SetGlobals({{"state", "dead"}});
    Show(kSetDying, 1);
    LoadPlayerRenderers(*level);
    EXPECT_EQ(ShownSet(), kSetDying);
    EXPECT_EQ(GlobalInt("renderer_index"), kSetDying);
}

TEST_F(PlayerTest, PortraitFollowsIndoorsDayAndNight) {
    const struct {
        const char* angle;
        const char* hour;
        const char* portrait;
    } cases[] = {{"1", "19", "Nighttime"}, {"1", "6", "Daytime"}, {"1", "18", "Daytime"},
                 {"1", "5", "Nighttime"},  {"0", "23", "Indoor"}, {"0", "12", "Indoor"}};
    for (const auto& c : cases) {
        level->GetVariable("angle")->SetString(c.angle);
        SetGlobals({{"time_hour", c.hour}});
        LoadPlayerRenderers(*level);
        EXPECT_EQ(Var(*player, "portrait"), c.portrait) << c.angle << " " << c.hour;
    }
}

namespace {

std::vector<std::string> g_effects;

} // namespace

TEST_F(PlayerTest, AChargedSkillGetsItsAuraBack) {
    CLevelServices services = LevelServices();
    services.CreateEffect = [](CLevel&, CEntity& source, CEntity* target, std::string_view kind,
                               std::string_view colour) -> CEntity* {
        g_effects.push_back(Var(source, "name") + " " + (target ? "target" : "none") + " " +
                            std::string(kind) + " " + std::string(colour));
        return nullptr;
    };
    const CLevelServices previous = SetLevelServices(services);
    g_effects.clear();
    SetGlobals({{"is_charged", "1"}, {"charged_color_aura1", "red"}, {"charged_color_aura2", "blue"}});
    LoadPlayerRenderers(*level);
    SetLevelServices(previous);
    EXPECT_EQ(g_effects, (std::vector<std::string>{"player none aura1 red", "player none aura2 blue"}));
}
