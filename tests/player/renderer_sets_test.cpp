// Setting the player up on entering a level: holders made once, armour
// sets loaded by armour type, his name and portrait, the set his state
// shows, and the aura of a charged skill.
#include "player/renderer_sets.h"

#include "core/resources/texture_cache.h"
#include "tests/player/player_fixture.h"
#include "tests/support/test_host.h"
#include "world/level/level_services.h"

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

TEST_F(PlayerTest, HoldersLoadTheArmourTypesSetsAndOneAstralForm) {
    SetGlobals({{"equip_armortype", "2"}, {"equip_armor", "plate"}, {"item_armor_type_plate", "2"}});
    LoadPlayerRenderers(*level);
    EXPECT_EQ(level->FindEntity("dummy0")->GetRendererName(), "data/player/armor2/normal.rs");
    EXPECT_EQ(level->FindEntity("dummy7")->GetRendererName(), "data/player/armor2/parry.rs");
    EXPECT_EQ(level->FindEntity("dummy9")->GetRendererName(), "data/player/astral/astral.rs");
    EXPECT_EQ(level->FindEntity("dummy8")->GetRendererName(), ""); // climbing loads by file
    for (const char* holder : {"dummy0", "dummy9", "dummyprimary", "dummySkill3"})
        EXPECT_FALSE(level->FindEntity(holder)->IsVisible()) << holder;
    EXPECT_EQ(Var(*player, "real_name"), "Aino");
}

// The directory is a global, which saved games bring: the sets it leads to
// outside the game's folders are never read.
TEST_F(PlayerTest, SetsUnderADirectoryLeavingTheGameFoldersAreNotRead) {
    for (const std::string& directory :
         {dir.Path().string() + "/data/player/", std::string("data/player/../player/")}) {
        SetGlobals({{"player_directory", directory.c_str()}});
        LoadPlayerRenderers(*level);
        for (const char* holder : {"dummy0", "dummy7", "dummy9"})
            EXPECT_EQ(level->FindEntity(holder)->GetRenderer(), nullptr) << directory << holder;
    }
}

namespace {

// Stands in for the player at the insert-disc prompt: runs a step there,
// and the game tries the file again.
class CPromptStep : public CTestHost {
public:
    explicit CPromptStep(std::function<void()> step) : step_(std::move(step)) {}
    void ReportFileError(std::string_view path) override {
        fileErrors.emplace_back(path);
        step_();
    }

private:
    std::function<void()> step_;
};

bool IsWanted(const char* texture) {
    const CTexture* const record = g_textureCache->FindTexture(texture);
    return record && record->IsWanted();
}

} // namespace

// The normal and fight sets' textures are asked for as each of the two is
// loaded: while the game waits at the insert-disc prompt for a later set,
// the streaming thread already has them to load.
TEST_F(PlayerTest, TheFirstTwoSetsAskForTheirTexturesAsEachLoads) {
    // Armour type 3 has every set but the dying one, each with a texture of its own.
    for (const char* set : {"normal", "fight", "slash", "thrust", "bow", "gun", "parry"}) {
        std::string text = RendererText(24, {}, 6, true);
        text.replace(0, 4, "1 1\n\"data/player/" + std::string(set) + "3.png\" 32 32 32 32 1 32 32\n");
        dir.Write("data/player/armor3/" + std::string(set) + ".rs", text);
    }
    bool normalWanted = false, fightWanted = false;
    CPromptStep prompt([&] {
        normalWanted = IsWanted("data/player/normal3.png");
        fightWanted = IsWanted("data/player/fight3.png");
        WriteSet("armor3/dying.rs");
    });
    SetGlobals({{"equip_armortype", "3"}, {"equip_armor", "scale"}, {"item_armor_type_scale", "3"}});
    LoadPlayerRenderers(*level);
    EXPECT_EQ(prompt.fileErrors, std::vector<std::string>{"data/player/armor3/dying.rs"});
    EXPECT_TRUE(normalWanted);
    EXPECT_TRUE(fightWanted);
    EXPECT_EQ(level->FindEntity("dummy2")->GetRendererName(), "data/player/armor3/dying.rs");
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

// However many other entities a level holds, his glow, his holders and he
// himself find room: the level keeps it for them.
TEST_F(PlayerTest, ALevelFullOfOtherEntitiesStillTakesHisHoldersAndHim) {
    const char* const made[] = {"sfxCharge", "dummy3", "dummySkill0", "player"};
    for (const char* key : made)
        level->RemoveEntity(key);
    FillEntityTable(*level);
    EXPECT_FALSE(level->AddEntity("zlate", new CEntity(level)));
    LoadPlayerRenderers(*level);
    for (const char* key : made)
        EXPECT_NE(level->FindEntity(key), nullptr) << key;
    CEntity* const him = level->FindPlayer();
    ASSERT_NE(him, nullptr);
    EXPECT_EQ(level->FindCollisionEntity("player"), him);
    EXPECT_EQ(Var(*him, "real_name"), "Aino");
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
