// The sample village's people, on the level's own tick: the villager
// speaks, the walker does its rounds, the guards keep their yard, away from
// the road home, and the guard calls out round it; a player who only
// stands by is not hurt, and every character shows the shared body in its
// own look. The archer's arrows and the player's meet the player, the
// characters and the houses, and the player walks into a house's wall, not
// through it.
#include "characters/effects/effect_objects.h"
#include "characters/effects/effect_update.h"
#include "core/resources/renderer_data.h"
#include "tests/support/level_triggers.h"
#include "tests/world/level_fixture.h"
#include "world/level/level_globals.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class SampleCharactersTest : public LevelTest {
protected:
    SampleCharactersTest() {
        std::filesystem::create_symlink(SourcePath("data/levels/village.ls"),
                                        dir.Path() / "data/levels/village.ls");
        // The game's own tuning values, as a new game reads them.
        std::ifstream globals(SourcePath("data/globals.gs"));
        std::string line;
        while (std::getline(globals, line)) {
            const std::size_t open = line.find('"'), close = line.rfind('"');
            const std::size_t name = line.find_first_not_of(' ');
            if (line.empty() || line[0] != ' ' || open == std::string::npos || close <= open)
                continue;
            Globals()
                .GetVariable(line.substr(name, line.find(' ', name) - name))
                ->SetString(line.substr(open + 1, close - open - 1));
        }
        SetGlobals({{"player_present", "1"},
                    {"player_directory", "data/characters/player/"},
                    {"spawnx", "0"},
                    {"time_tic", "1000"},
                    {"time_hour", "12"},
                    {"health_total", "500"},
                    {"health_head", "10"},
                    {"health_torso", "20"},
                    {"state", "normal"}});
        level = EnterLevel("data/levels/village.ls");
    }
    void RunTicks(int count) {
        for (int i = 0; i < count; ++i)
            level->Update();
    }
    // An arrow from the shooter at the target, flown alone (the others
    // stand still) until it stops or a second passed; true when it stopped.
    bool Shoot(CEntity& shooter, CEntity& target) {
        shooter.SetRotation(std::atan2(target.GetPositionY() - shooter.GetPositionY(),
                                       target.GetPositionX() - shooter.GetPositionX()) -
                                1.5707963f,
                            0.0f, 0.0f);
        const std::string kind = &shooter == level->FindPlayer() ? "arrow" : "projectile";
        CEntity* const arrow = CreateEffect(*level, shooter, &target, kind, "");
        if (!arrow)
            return false;
        const std::string key = arrow->GetVariable("name")->GetString();
        for (int tick = 0; tick < 30; ++tick) {
            if (CEntity* const flying = level->FindEntity(key))
                UpdateEffects(*level, *flying);
            CEntity* const flying = level->FindEntity(key);
            if (!flying)
                return true;
            flying->Update(false);
        }
        return false;
    }
    CLevel* level = nullptr;
};

TEST_F(SampleCharactersTest, EveryCharacterWearsTheSharedBodyInItsLook) {
    for (const char* key : {"npc_guard", "npc_archer", "npc_villager", "npc_merchant", "npc_walker"}) {
        CEntity* const npc = level->FindEntity(key);
        ASSERT_NE(npc, nullptr) << key;
        EXPECT_EQ(npc->GetAnimationTable().size(), 21u) << key;
        EXPECT_GT(npc->GetRendererWallCount(), 0) << key;
        EXPECT_GT(npc->GetVariable("health_total")->GetInt(), 0) << key;
    }
    EXPECT_EQ(level->FindEntity("npc_archer")->GetTextureSet(), 1);
    // The shared parts' shares: 24 x 0.3 for the guard's head.
    EXPECT_EQ(level->FindEntity("npc_guard")->GetVariable("health_headmult")->GetInt(), 7);
    EXPECT_TRUE(std::filesystem::exists(SourcePath("data/npcs/EXAMINE/default.rs")));
    EXPECT_TRUE(std::filesystem::exists(SourcePath("data/specialfx/arrow.rs")));
    EXPECT_TRUE(std::filesystem::exists(SourcePath("data/soundfx/npc_hit1.wav")));
}

// A new game's player who only stands at the entry for half a game day (on
// the sample's quick clock) is neither starved nor struck.
TEST_F(SampleCharactersTest, ThePlayerStandingAtTheEntryKeepsHisHealth) {
    const int health = Globals().GetVariable("health_total")->GetInt();
    ASSERT_GT(health, 0);
    RunTicks(1500);
    EXPECT_EQ(Globals().GetVariable("health_total")->GetInt(), health);
    EXPECT_GT(Globals().GetVariable("state_food")->GetInt(), 0);
    EXPECT_GT(Globals().GetVariable("state_sleep")->GetInt(), 0);
}

// The guards keep their yard in the south-east, out of sight of the road:
// a player walking from the east gate to the well and back, as he does on
// his way to the meadow and home with the bell, is neither fought nor shot
// at. Once the guard, the archer and the healer stood by the road, and a
// wounded player coming home did not get through.
TEST_F(SampleCharactersTest, TheWayBetweenTheGateAndTheWellLiesOutOfTheGuardsReach) {
    CEntity& player = *level->FindPlayer();
    const auto at = [&](const char* key) {
        const CEntity& spot = *level->FindEntity(key);
        return std::pair{spot.GetPositionX(), spot.GetPositionY()};
    };
    // Where he comes in from the meadow, along the road to where a new game
    // starts, north to the square and west to the well; and back.
    const auto [startX, startY] = at("entry0");
    const auto [wellX, wellY] = at("spot_well");
    const std::pair<float, float> way[] = {at("entry1"),    {startX, startY}, {startX, wellY}, {wellX, wellY},
                                           {startX, wellY}, {startX, startY}, at("entry1")};
    player.SetPosition(way[0].first, way[0].second, 0.0f);
    const int health = Globals().GetVariable("health_total")->GetInt();
    // At a walk, 9 units a tick.
    constexpr float kStep = 9.0f;
    for (std::size_t leg = 1; leg < std::size(way); ++leg) {
        const auto [fromX, fromY] = way[leg - 1];
        const auto [toX, toY] = way[leg];
        const int steps = static_cast<int>(std::hypot(toX - fromX, toY - fromY) / kStep) + 1;
        for (int step = 1; step <= steps; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(steps);
            player.SetPosition(fromX + (toX - fromX) * t, fromY + (toY - fromY) * t, 0.0f);
            RunTicks(1);
            for (const char* key : {"npc_guard", "npc_archer", "npc_healer"})
                ASSERT_NE(level->FindEntity(key)->GetVariable("target_entity")->GetString(),
                          std::string("player"))
                    << key << " came for him at " << player.GetPositionX() << ", " << player.GetPositionY();
            ASSERT_LE(level->FindEntity("npc_guard")->GetVariable("talk_delay")->GetInt(), 0)
                << "the guard called out at " << player.GetPositionX() << ", " << player.GetPositionY();
            ASSERT_TRUE(level->GetVariable("player_neutral")->IsTrue())
                << "the guards were let at him at " << player.GetPositionX() << ", " << player.GetPositionY();
        }
    }
    EXPECT_EQ(Globals().GetVariable("health_total")->GetInt(), health);
}

// Nothing once warned at the yard's edge. Walked in from the north, the
// west or the east, straight at the guard's post, the player hears the
// guard call out (his line over him) before any of the three comes for
// him; walked on into the yard, they come.
TEST_F(SampleCharactersTest, TheGuardCallsOutAtTheYardsEdgeBeforeAnyOfThemComesForThePlayer) {
    // Where each walk begins, out of everyone's sight, as offsets from the
    // guard's post.
    const std::pair<float, float> starts[] = {{0.0f, 650.0f}, {-750.0f, 0.0f}, {760.0f, 240.0f}};
    for (const auto& [fromX, fromY] : starts) {
        SCOPED_TRACE("from " + std::to_string(fromX) + ", " + std::to_string(fromY) + " of his post");
        level = EnterLevel("data/levels/village.ls");
        CEntity& player = *level->FindPlayer();
        CEntity& guard = *level->FindEntity("npc_guard");
        const float postX = guard.GetPositionX(), postY = guard.GetPositionY();
        const auto comes = [&] {
            for (const char* key : {"npc_guard", "npc_archer", "npc_healer"})
                if (level->FindEntity(key)->GetVariable("target_entity")->GetString() ==
                    std::string("player"))
                    return true;
            return false;
        };
        bool called = false;
        // At a walk, 9 units a tick, until one of them comes for him, at
        // most to a step short of the post.
        const float length = std::hypot(fromX, fromY);
        for (float walked = 0.0f; walked < length - 30.0f && !comes(); walked += 9.0f) {
            const float left = 1.0f - walked / length;
            player.SetPosition(postX + fromX * left, postY + fromY * left, 0.0f);
            RunTicks(1);
            if (!called && guard.GetVariable("talk_delay")->GetInt() > 0) {
                called = true;
                EXPECT_STREQ(guard.GetVariable("npc_message")->GetString(),
                             "Halt! This yard is guarded. Turn back!");
                EXPECT_FALSE(comes()) << "they came for him as the guard called, at " << player.GetPositionX()
                                      << ", " << player.GetPositionY();
            }
            ASSERT_TRUE(called || !comes())
                << "they came for him unwarned at " << player.GetPositionX() << ", " << player.GetPositionY();
        }
        // Standing there, he is seen.
        for (int wait = 0; wait < 120 && !comes(); ++wait)
            RunTicks(1);
        EXPECT_TRUE(called);
        EXPECT_TRUE(comes()) << "nobody came for him";
    }
}

// The area map marks the guards' yard: laid back onto the level as the map
// lays the level onto its picture, the marker that names the yard stands
// in it, where they fight whoever comes in, and where one of them sees
// from his post; the places the other markers name lie beyond all their
// sight, and out of the yard and of the band round it where the guard
// calls out.
TEST_F(SampleCharactersTest, TheAreaMapsYardMarkerStandsInTheGuardsSightAndNoOtherMarkerDoes) {
    const auto global = [&](const std::string& name) { return Globals().GetVariable(name)->GetFloat(); };
    const float left = global("map1_left"), right = global("map1_right");
    const float top = global("map1_top"), bottom = global("map1_bottom");
    const float width = level->GetVariable("boundx2")->GetFloat();
    const float depth = level->GetVariable("boundy1")->GetFloat();
    struct SSight {
        float x, y, distance;
    };
    std::vector<SSight> guards;
    for (const char* key : {"npc_guard", "npc_archer", "npc_healer"}) {
        CEntity& guard = *level->FindEntity(key);
        const CEntity& post = *level->FindEntity(guard.GetVariable("follow_entity")->GetString());
        guards.push_back(
            {post.GetPositionX(), post.GetPositionY(), guard.GetVariable("sight_distance")->GetFloat()});
    }
    // Inside one of the rectangles of the triggers that run the script.
    const auto in = [](const std::vector<SLevelTrigger>& rects, float x, float y) {
        return std::any_of(rects.begin(), rects.end(),
                           [&](const SLevelTrigger& rect) { return rect.Contains(x, y); });
    };
    const auto yard = LevelTriggers(*level, "guard_yard"), band = LevelTriggers(*level, "guard_call");
    ASSERT_FALSE(yard.empty());
    ASSERT_FALSE(band.empty());
    int yards = 0;
    const int markers = Globals().GetVariable("map1_num_markers")->GetInt();
    for (int m = 0; m < markers; ++m) {
        const std::string marker = "map1_marker" + std::to_string(m);
        if (!Globals().GetVariable(marker + "_enabled")->IsTrue())
            continue;
        const float x = (global(marker + "_x") - left) * width / (right - left);
        const float y = (global(marker + "_y") - top) * depth / (bottom - top);
        bool seen = false;
        for (const SSight& guard : guards)
            seen = seen || std::hypot(x - guard.x, y - guard.y) <= guard.distance;
        const std::string name = Globals().GetVariable(marker + "_name")->GetString();
        const bool isYard = name.find("yard") != std::string::npos;
        yards += isYard ? 1 : 0;
        EXPECT_EQ(seen, isYard) << name << " at " << x << ", " << y;
        EXPECT_EQ(in(yard, x, y), isYard) << name << " at " << x << ", " << y;
        if (!isYard) {
            EXPECT_FALSE(in(band, x, y))
                << name << " at " << x << ", " << y << " is where the guard calls out";
        }
    }
    EXPECT_EQ(yards, 1);
}

// The things to use in the village are used from beside them without the
// guard's call: none stands where the player, walking up to it, touches the
// band round the yard. Once the lever stood on the square's south edge,
// in the band, and the yard's call came up at a newcomer pulling it.
TEST_F(SampleCharactersTest, TheGuardDoesNotCallOutAtOneUsingAThingOfTheVillage) {
    // Beside a thing: his feet within this much of its foot.
    constexpr float kBeside = 64.0f;
    // His walls about his feet.
    constexpr float kFeetAcross = 8.0f, kFeetDeep = 6.0f;
    const std::vector<SLevelTrigger> band = LevelTriggers(*level, "guard_call");
    ASSERT_FALSE(band.empty());
    int things = 0;
    for (int i = 0; i < level->GetEntityCount(); ++i) {
        const std::string key = level->GetEntityKeyAt(i);
        CEntity& thing = *level->GetEntityAt(i);
        if (!key.starts_with("obj") ||
            !(thing.GetVariable("is_interactive")->IsTrue() || thing.GetVariable("is_chest")->IsTrue()))
            continue;
        ++things;
        const float x = thing.GetPositionX(), y = thing.GetPositionY();
        for (const SLevelTrigger& call : band)
            EXPECT_FALSE(x + kBeside + kFeetAcross >= call.x1 && x - kBeside - kFeetAcross <= call.x2 &&
                         y + kBeside + kFeetDeep >= call.y1 && y - kBeside - kFeetDeep <= call.y2)
                << key << " at " << x << ", " << y << ": the guard calls out from " << call.prefix;
    }
    EXPECT_GE(things, 4) << "the lever, the chest, the signpost and the apple tree at the least";
}

// In his yard the guard comes for the player and strikes; once the player
// is gone, the guard goes back to his post. The walker walks his rounds.
TEST_F(SampleCharactersTest, TheGuardFightsInHisYardAndGoesBackToHisPostAndTheWalkerWalks) {
    CEntity& walker = *level->FindEntity("npc_walker");
    const float walkerX = walker.GetPositionX(), walkerY = walker.GetPositionY();
    CEntity& guard = *level->FindEntity("npc_guard");
    const CEntity* const postEntity = level->FindEntity(guard.GetVariable("follow_entity")->GetString());
    ASSERT_NE(postEntity, nullptr) << "the guard has no post";
    const CEntity& post = *postEntity;
    CEntity& player = *level->FindPlayer();
    RunTicks(100);
    EXPECT_EQ(guard.GetVariable("target_entity")->GetString(), std::string(""));

    // East of him, in the middle of the yard (the blows that knock him back
    // may carry him out of it, where the three let him go).
    player.SetPosition(guard.GetPositionX() + 160.0f, guard.GetPositionY() - 15.0f, player.GetPositionZ());
    const float before = std::hypot(guard.GetPositionX() - player.GetPositionX(),
                                    guard.GetPositionY() - player.GetPositionY());
    const int health = Globals().GetVariable("health_total")->GetInt();
    bool struck = false, came = false;
    float nearest = before;
    for (int tick = 0; tick < 400; ++tick) {
        RunTicks(1);
        struck = struck || Globals().GetVariable("health_total")->GetInt() < health;
        came = came || guard.GetVariable("target_entity")->GetString() == std::string("player");
        nearest = std::min(nearest, std::hypot(guard.GetPositionX() - player.GetPositionX(),
                                               guard.GetPositionY() - player.GetPositionY()));
    }
    EXPECT_TRUE(struck);
    EXPECT_TRUE(came);
    EXPECT_LT(nearest, before - 50.0f);
    EXPECT_GT(
        std::hypot(guard.GetPositionX() - post.GetPositionX(), guard.GetPositionY() - post.GetPositionY()),
        50.0f);
    EXPECT_TRUE(walker.GetPositionX() != walkerX || walker.GetPositionY() != walkerY);

    // Gone to the well, out of his sight.
    const CEntity& well = *level->FindEntity("spot_well");
    player.SetPosition(well.GetPositionX(), well.GetPositionY(), player.GetPositionZ());
    RunTicks(900);
    EXPECT_LT(
        std::hypot(guard.GetPositionX() - post.GetPositionX(), guard.GetPositionY() - post.GetPositionY()),
        30.0f);
}

// Arrows once flew through the player: his walls and the characters' and
// the houses' must all be the ones an arrow tests.
TEST_F(SampleCharactersTest, ArrowsMeetThePlayerTheCharactersAndTheHouses) {
    CEntity& archer = *level->FindEntity("npc_archer");
    CEntity& player = *level->FindPlayer();
    CEntity& villager = *level->FindEntity("npc_villager");
    // The archer in the open east of the house by his yard.
    const CEntity& house = *level->FindEntity("struc_house5");
    archer.SetPosition(house.GetPositionX() + 300.0f, house.GetPositionY(), 0.0f);
    archer.Update(false);
    // His own shot, sure to hit: it strikes the player 200 units north of
    // him.
    archer.GetVariable("projectile_rs")->SetString(archer.GetVariable("attack_rs0")->GetString());
    archer.GetVariable("projectile_speed")->SetString(archer.GetVariable("attack_rs_speed0")->GetString());
    SetGlobals({{"attack_max", "100"}});
    archer.GetVariable("attack_rating0")->SetInt(100);
    player.SetPosition(archer.GetPositionX(), archer.GetPositionY() + 200.0f, 0.0f);
    player.Update(false);
    const int health = Globals().GetVariable("health_total")->GetInt();
    EXPECT_TRUE(Shoot(archer, player)) << "the arrow flew through the player";
    EXPECT_LT(Globals().GetVariable("health_total")->GetInt(), health);

    // The player's arrow stops at the villager 200 units south of him.
    villager.SetPosition(archer.GetPositionX(), archer.GetPositionY() - 200.0f, 0.0f);
    villager.Update(false);
    EXPECT_TRUE(Shoot(archer, villager)) << "the arrow flew through the villager";
    player.SetPosition(villager.GetPositionX(), villager.GetPositionY() + 150.0f, 0.0f);
    player.Update(false);
    EXPECT_TRUE(Shoot(player, villager)) << "the player's arrow flew through the villager";

    // West of the archer the house stands between him and the villager.
    villager.SetPosition(archer.GetPositionX() - 500.0f, archer.GetPositionY(), 0.0f);
    villager.Update(false);
    const int villagerHealth = villager.GetVariable("health_total")->GetInt();
    EXPECT_TRUE(Shoot(archer, villager)) << "the arrow flew through the house";
    EXPECT_EQ(villager.GetVariable("health_total")->GetInt(), villagerHealth);
}

TEST_F(SampleCharactersTest, ThePlayerWalksIntoAHousesWallNotThroughIt) {
    CEntity& house = *level->FindEntity("struc_house2");
    CEntity& player = *level->FindPlayer();
    float houseX1 = 0, houseY1 = 0, houseX2 = 0, houseY2 = 0, playerX1 = 0, playerY1 = 0, playerX2 = 0,
          playerY2 = 0;
    // From west of the house's front wall, at its foot, east across it.
    ASSERT_TRUE(house.GetFirstWall(houseX1, houseY1, houseX2, houseY2));
    player.SetPosition(houseX1 - 60.0f, house.GetPositionY(), 0.0f);
    player.MoveTo(houseX2 + 60.0f, house.GetPositionY(), 0.0f, 9.0f, 0.0f);
    RunTicks(40);
    ASSERT_TRUE(player.GetFirstWall(playerX1, playerY1, playerX2, playerY2));
    EXPECT_LE(playerX2, houseX1);
    EXPECT_GT(playerX2, houseX1 - 10.0f);
}

} // namespace
