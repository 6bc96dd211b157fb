// The player entity as the level keeps it: made on entry, shown after the
// start, released from script control, his conditions counted down, and
// the gear animation table filled at each level load.
#include "player/conditions.h"
#include "player/gear_anim_table.h"
#include "player/player_entity.h"
#include "player/renderer_sets.h"
#include "player/script_control.h"

#include "tests/world/level_fixture.h"
#include "world/level/level_globals.h"
#include "world/level/level_services.h"

#include <algorithm>
#include <utility>
#include <vector>

TEST_F(LevelTest, EnteringALevelMakesThePlayerOnceAndStartsHisSpeed) {
    CLevel* const level = EnterLevel();
    CEntity* const player = level->FindPlayer();
    ASSERT_NE(player, nullptr);
    // Level entry alone makes the player: FindPlayer and a lookup by the key "player" must give
    // the same entity, with speedfactor 1.
    EXPECT_EQ(player, level->FindEntity("player"));
    EXPECT_EQ(Var(*player, "speedfactor"), "1");
    // Made by the level entry, he is shown day and night.
    EXPECT_TRUE(player->IsVisible());
    EXPECT_EQ(Var(*player, "light_showbyday"), "1");
    EXPECT_EQ(Var(*player, "light_showbynight"), "1");
    // Loading the renderer sets afterwards keeps that same entity as the player rather than making
    // another.
    LoadPlayerRenderers(*level);
    EXPECT_EQ(level->FindPlayer(), player);
}

// Each gear kind numbers its animations in one run (weapon 0 to 25,
// secondary 0 to 35, helm 0 to 45), each used by one player animation but
// helm 0, which serves two; every other entry is -1.
TEST_F(LevelTest, LevelLoadFillsTheGearAnimTable) {
    CLevel* const level = LoadLevel();
    ASSERT_NE(level, nullptr);
    const std::vector<int>& table = GetPlayerGearAnimTable();
    ASSERT_EQ(table.size(), 720u);
    const int used[kGearKinds] = {26, 36, 47};
    for (int kind = 0; kind < kGearKinds; ++kind) {
        std::vector<int> seen;
        // Entry i belongs to kind i % kGearKinds, so stepping by kGearKinds from the kind's own
        // index visits only that kind's entries.
        for (std::size_t i = kind; i < table.size(); i += kGearKinds)
            if (table[i] != -1)
                seen.push_back(table[i]);
        EXPECT_EQ(static_cast<int>(seen.size()), used[kind]) << kind;
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen.front(), 0) << kind;
        // The helm's 47 used entries hold 46 numbers, 0 to 45, with 0 twice, so its highest is
        // used − 2, while the weapon's and secondary's are used − 1, 25 and 35.
        EXPECT_EQ(seen.back(), used[kind] - 1 - (kind == kGearHelm ? 1 : 0)) << kind;
    }
    // Set 1, animation 3 gives weapon 4, secondary 14 and helm 17, the numbers the gear tests
    // expect in the fight set.
    EXPECT_EQ(GetGearAnimations(1, 3), (GearAnimations{4, 14, 17}));
    EXPECT_EQ(GetGearAnimations(0, 20), (GearAnimations{-1, -1, 0}));
    EXPECT_EQ(GetGearAnimations(9, 0), (GearAnimations{-1, -1, -1})); // astral
    EXPECT_EQ(GetGearAnimations(1, 7), (GearAnimations{-1, -1, -1})); // a closing animation
    // Sets and animations outside the table, negative or huge, all give −1 for every kind.
    for (const auto& [set, animation] : {std::pair{-1, 0}, {10, 0}, {0, 24}, {0, -5}, {1 << 30, 1 << 30}})
        EXPECT_EQ(GetGearAnimations(set, animation), (GearAnimations{-1, -1, -1})) << set << " " << animation;
}

TEST_F(LevelTest, ThePlayersLightBurnsOnlyAtNightOnTiltedLevels) {
    CLevel* const level = EnterLevel();
    CEntity& player = *level->FindPlayer();
    const struct {
        bool night, lighting, lit;
    } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
    // Both globals are saved and put back after the cases, since other tests read them.
    const bool night = g_isNight;
    const bool lighting = g_lightingFlag;
    for (const auto& c : cases) {
        g_isNight = c.night;
        g_lightingFlag = c.lighting;
        RefreshPlayerStateEffects(*level, player);
        EXPECT_EQ(level->IsLightEnabled(61), c.lit) << c.night << c.lighting;
    }
    g_isNight = night;
    g_lightingFlag = lighting;
}

TEST_F(LevelTest, TheLevelStartTintsThePlayerTakesAwayEndedConditionsIconsAndShowsTheSkill) {
    // Static because the lambda below captures nothing; cleared here because it outlives each run.
    static std::vector<int> removed;
    removed.clear();
    CLevelServices services = LevelServices();
    services.RemoveStatusIcon = [](CLevel&, CEntity& owner, int icon) {
        EXPECT_EQ(VariableText(owner, "name"), "player");
        removed.push_back(icon);
    };
    // The recorder stays in force until the previous services are restored at the end of the test.
    const CLevelServices previous = SetLevelServices(services);
    CLevel* const level = EnterLevel();
    CEntity& player = *level->FindPlayer();
    const bool lighting = g_lightingFlag;

    // Avoid and sense in force; poison without a rate is not.
    SetGlobals({{"state_avoid", "3"},
                {"state_sense", "1"},
                {"state_poison", "5"},
                {"state_poisonrate", "0"},
                {"chakraselected_color", "red"},
                {"chakraselected_index", "3"}});
    removed.clear();
    g_lightingFlag = false;
    RefreshPlayerStateEffects(*level, player);
    // Five icons are taken away with avoid in force and poison without a rate; in the second run,
    // with avoid ended and poison given a rate, the list trades 0 for 1.
    EXPECT_EQ(removed, (std::vector<int>{7, 2, 3, 0, 13}));
    // With the lighting flag clear the tint reads red 0.1 and blue 0.3; with it set, red 0.7.
    EXPECT_FLOAT_EQ(player.GetRed(), 0.1f);
    EXPECT_FLOAT_EQ(player.GetBlue(), 0.3f);
    EXPECT_EQ(level->FindEntity("dummySkill0")->GetRendererName(), "data/specialfx/avoid.rs");

    SetGlobals({{"state_poisonrate", "2"}, {"state_avoid", "0"}});
    removed.clear();
    g_lightingFlag = true;
    RefreshPlayerStateEffects(*level, player);
    EXPECT_EQ(removed, (std::vector<int>{7, 1, 2, 3, 13}));
    EXPECT_FLOAT_EQ(player.GetRed(), 0.7f);

    g_lightingFlag = lighting;
    SetLevelServices(previous);
}

TEST_F(LevelTest, EndingScriptControlStopsThePlayer) {
    CLevel* const level = EnterLevel();
    CEntity& player = *level->FindPlayer();
    for (const char* name : {"script", "walk_x", "walk_y", "rotate_direction"})
        player.GetVariable(name)->SetInt(1);
    for (const char* name : {"walk_to", "rotate_to", "follow_entity", "next_state", "targetx"})
        player.GetVariable(name)->SetString("npc1");
    // Flags and walk or turn values go to 0 and the named goals to empty, but targetx is left as
    // it was.
    EndPlayerScriptControl(*level);
    for (const char* name : {"script", "walk_x", "walk_y", "rotate_direction"})
        EXPECT_EQ(Var(player, name), "0") << name;
    for (const char* name : {"walk_to", "rotate_to", "follow_entity", "next_state"})
        EXPECT_EQ(Var(player, name), "") << name;
    EXPECT_EQ(Var(player, "targetx"), "npc1");
}

TEST_F(LevelTest, SkillConditionsCountDownAndPassingTimeClearsThem) {
    CLevel* const level = LoadLevel();
    SetGlobals({{"state_focus", "2"}, {"state_read", "0"}, {"state_poison", "5"}, {"charged_skill", "HEAL"}});
    // One countdown: focus 2 becomes 1, read at 0 stays at 0, and poison is left untouched.
    TickPlayerSkillStates(*level);
    EXPECT_EQ(Global("state_focus"), "1");
    EXPECT_EQ(Global("state_read"), "0");
    EXPECT_EQ(Global("state_poison"), "5"); // not a skill condition
    // Clearing zeroes skill and other conditions alike and empties the charged skill.
    ClearPlayerConditions(*level);
    for (const char* name : {"state_focus", "state_poison"})
        EXPECT_EQ(Global(name), "0") << name;
    EXPECT_EQ(Global("charged_skill"), "");
}

TEST_F(LevelTest, ThePlayersPointerGoesWithHisLevelOrWhenHeIsRemoved) {
    CLevel* level = EnterLevel();
    g_playerEntity = level->FindPlayer();
    // Adding a new game level drops the stored pointer to the old player.
    engine->AddProcess("game", new CLevel);
    EXPECT_EQ(g_playerEntity, nullptr);

    level = EnterLevel();
    g_playerEntity = level->FindPlayer();
    // Removing the entity keyed "player" also drops the stored pointer.
    level->RemoveEntity("player");
    EXPECT_EQ(g_playerEntity, nullptr);
}
