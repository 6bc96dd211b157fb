// The sample game's world as it ships: every file its levels, scripts and
// cutscenes name is there, every level starts and runs with all its
// renderers loaded (each holding its walls in its box), the robbers of each
// kind come for the player, hurt him and can be killed, a character that
// steps onto a trap springs it as the player does, and a new player is not
// driven to starve before the quest can be done.
#include "core/resources/renderer.h"
#include "core/resources/renderer_data.h"
#include "runtime/shell/tick_scheduler.h"
#include "core/resources/texture.h"
#include "tests/support/level_triggers.h"
#include "tests/world/level_fixture.h"
#include "world/level/level_globals.h"
#include "world/triggers/trigger_cells.h"

#include <gtest/gtest-spi.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kWorldLevels[] = {"village", "meadow", "hollow"};

std::string ReadSource(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The data files of the game that name other files: the starting globals,
// the shipped levels, the scripts and the cutscenes.
std::vector<fs::path> NamingFiles() {
    std::vector<fs::path> files{SourcePath("data/globals.gs")};
    for (const char* level : kWorldLevels)
        files.push_back(SourcePath((std::string("data/levels/") + level + ".ls").c_str()));
    for (const char* folder : {"data/scripts", "data/cutscenes"})
        for (const fs::directory_entry& entry : fs::directory_iterator(SourcePath(folder)))
            files.push_back(entry.path());
    return files;
}

// The levels where foes keep the road.
constexpr const char* kFoughtLevels[] = {"meadow", "hollow"};

// The level's foes: the characters who fight the player.
std::vector<std::string> Foes(CLevel& level) {
    std::vector<std::string> foes;
    for (int i = 0; i < level.GetEntityCount(); ++i)
        if (std::string_view(level.GetEntityKeyAt(i)).starts_with("npc") &&
            std::string_view(level.GetEntityAt(i)->GetVariable("side")->GetString()) == "hostile")
            foes.emplace_back(level.GetEntityKeyAt(i));
    return foes;
}

class SampleWorldTest : public LevelTest {
protected:
    SampleWorldTest() {
        for (const char* name : kWorldLevels) {
            const std::string file = std::string("data/levels/") + name + ".ls";
            fs::create_symlink(SourcePath(file), dir.Path() / file);
        }
        // The fixture's own globals come again after the shipped ones.
        ReadShippedGlobals();
        SetGlobals({{"player_present", "1"},
                    {"player_ai_directory", "data/scripts/"},
                    {"player_cs_directory", "data/cutscenes/"},
                    {"player_directory", "data/characters/player/"},
                    {"camera_zoom", "400"},
                    {"time_hour", "12"},
                    {"time_tic", "1000"},
                    {"spawnx", "0"},
                    {"skill_number", "0"},
                    {"health_total", "500"},
                    {"health_head", "10"},
                    {"health_torso", "20"},
                    {"state", "normal"}});
    }

    // The player whole and hardy enough to stand through a long fight.
    void StandThroughTheBlows() {
        for (const char* part : {"health_total", "health_head", "health_torso", "health_legs",
                                 "health_leftarm", "health_rightarm"})
            Globals().GetVariable(part)->SetInt(100000);
    }
    // Level ticks until the condition holds, at most the given number.
    template <typename Condition> bool RunUntil(CLevel& level, int ticks, Condition done) {
        for (int tick = 0; tick < ticks && !done(); ++tick)
            level.Update();
        return done();
    }
};

TEST_F(SampleWorldTest, EveryFileTheDataNamesIsThere) {
    // Paths written out, as in renderers, sounds, music and scripts' calls.
    const std::regex path(R"(data/[A-Za-z0-9_./-]+\.(rs|cs|png|wav|ogg|ai|ls|gs))");
    // Names the game completes: cutscenes by name, the prefixes of
    // numbered sound variants, and music tracks.
    const std::regex cutscene(R"re(cutscene\w* ?=? ?['"](\w+)['"])re");
    const std::regex sound(R"re((sound_hit|attack_soundhit\d*|sound_attackhit\d*) "(\w+)")re");
    const std::regex music(R"re(\b(music|music_combat) "(\w+)")re");
    int named = 0;
    for (const fs::path& file : NamingFiles()) {
        SCOPED_TRACE(file.string());
        const std::string text = ReadSource(file);
        for (std::sregex_iterator m(text.begin(), text.end(), path), end; m != end; ++m, ++named)
            EXPECT_TRUE(fs::exists(SourcePath(m->str().c_str()))) << m->str();
        for (std::sregex_iterator m(text.begin(), text.end(), cutscene), end; m != end; ++m, ++named)
            EXPECT_TRUE(fs::exists(SourcePath(("data/cutscenes/" + (*m)[1].str() + ".cs").c_str())))
                << m->str();
        for (std::sregex_iterator m(text.begin(), text.end(), sound), end; m != end; ++m, ++named)
            EXPECT_TRUE(fs::exists(SourcePath(("data/soundfx/" + (*m)[2].str() + "1.wav").c_str())))
                << m->str();
        for (std::sregex_iterator m(text.begin(), text.end(), music), end; m != end; ++m, ++named)
            EXPECT_TRUE(fs::exists(SourcePath(("data/music/" + (*m)[2].str() + ".ogg").c_str()))) << m->str();
    }
    EXPECT_GT(named, 100);

    // Every script a trigger or a character runs by name.
    for (const char* name : kWorldLevels) {
        SCOPED_TRACE(name);
        CLevel* const level = LoadLevel(std::string("data/levels/") + name + ".ls");
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column)
                for (int i = 0; i < level->GetVariable(TriggerCountName(row, column))->GetInt(); ++i) {
                    const CTriggerRef trigger{row, column, i};
                    const std::string type = Var(*level, trigger.Name("type").c_str());
                    const std::string target = Var(*level, trigger.Name("description").c_str());
                    if (type == "startscript") {
                        EXPECT_TRUE(fs::exists(SourcePath(("data/scripts/" + target + ".ai").c_str())))
                            << target;
                    } else if (type == "cutscene") {
                        EXPECT_TRUE(fs::exists(SourcePath(("data/cutscenes/" + target + ".cs").c_str())))
                            << target;
                    }
                }
        for (int i = 0; i < level->GetEntityCount(); ++i)
            for (const char* variable : {"talk_startscript", "death_startscript", "action_startscript"})
                if (const std::string script = Var(*level->GetEntityAt(i), variable); !script.empty()) {
                    EXPECT_TRUE(fs::exists(SourcePath(("data/scripts/" + script + ".ai").c_str())))
                        << level->GetEntityKeyAt(i) << " " << variable;
                }
    }
}

TEST_F(SampleWorldTest, EveryLevelStartsWithItsRenderersAndRuns) {
    for (const char* name : kWorldLevels) {
        SCOPED_TRACE(name);
        CLevel* const level = EnterLevel(std::string("data/levels/") + name + ".ls");
        ASSERT_NE(level->FindPlayer(), nullptr);
        // The HUD's day-and-place line names it.
        EXPECT_NE(Var(*level, "levelname"), "");
        EXPECT_NE(Var(*level, "music"), "");
        for (int i = 0; i < level->GetEntityCount(); ++i) {
            const CEntity& entity = *level->GetEntityAt(i);
            if (entity.GetRendererName().empty())
                continue;
            const CRenderer* const renderer = entity.GetRenderer();
            ASSERT_TRUE(renderer && renderer->HasName())
                << level->GetEntityKeyAt(i) << " " << entity.GetRendererName();
            for (int set = 0; set < renderer->GetTextureSetCount(); ++set)
                for (int t = 0; t < renderer->GetTexturesPerSet(); ++t)
                    EXPECT_TRUE(fs::exists(SourcePath(renderer->GetTexture(set, t)->GetName().c_str())))
                        << entity.GetRendererName();
            // Collisions look at the boxes before the walls: a wall beyond
            // its box is not met there (arrows and people passed through
            // the foot of houses, trees and one another).
            const CRendererBox& box = renderer->GetBox();
            for (const CRendererWall& wall : renderer->GetWalls())
                EXPECT_TRUE(std::min(wall.x1, wall.x2) >= box.x1 && std::max(wall.x1, wall.x2) <= box.x2 &&
                            std::min(wall.y1, wall.y2) >= box.y1 && std::max(wall.y1, wall.y2) <= box.y2)
                    << entity.GetRendererName() << ": a wall reaches beyond the box";
        }
        // Ten seconds of the level with the player standing at the entry.
        for (int tick = 0; tick < 300; ++tick)
            level->Update();
        EXPECT_NE(level->FindPlayer(), nullptr);
    }
}

// A new cutscene starts at animation 0, which also ends it: every shipped
// one leads in from there to its show on its first tick.
TEST_F(SampleWorldTest, EveryCutsceneLeadsIntoItsShowOnItsFirstTick) {
    CLevel* const level = EnterLevel("data/levels/village.ls");
    int cutscenes = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(SourcePath("data/cutscenes"))) {
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        level->StartCutscene(name);
        level->Update();
        const CEntity* const cutscene = level->FindEntity("cutscene");
        ASSERT_NE(cutscene, nullptr);
        EXPECT_EQ(cutscene->GetAnimation(), 1);
        level->RemoveEntity("cutscene");
        ++cutscenes;
    }
    EXPECT_GT(cutscenes, 0);
}

// A test's own file takes the place of the link to the sample file, and a
// path through a linked data folder is refused: the repository stays as it
// is whatever a test writes.
TEST_F(SampleWorldTest, ATestWritesItsOwnFilesNeverThroughTheLinks) {
    const std::string shipped = ReadSource(SourcePath("data/scripts/sitdown.ai"));
    ASSERT_TRUE(fs::is_symlink(dir.Path() / "data/scripts/sitdown.ai"));
    dir.Write("data/scripts/sitdown.ai", "globals.mine = 1;");
    EXPECT_FALSE(fs::is_symlink(dir.Path() / "data/scripts/sitdown.ai"));
    EXPECT_EQ(dir.Read("data/scripts/sitdown.ai"), "globals.mine = 1;");
    EXPECT_EQ(ReadSource(SourcePath("data/scripts/sitdown.ai")), shipped);

    ::testing::TestPartResultArray failures;
    {
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        dir.Write("data/misc/written_by_a_test.txt", "x");
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("through a link"), std::string::npos);
    EXPECT_FALSE(fs::exists(SourcePath("data/misc/written_by_a_test.txt")));
}

TEST_F(SampleWorldTest, EachKindOfRobberComesForThePlayerHurtsHimAndDies) {
    const struct {
        const char* level;
        const char* robber;
    } robbers[] = {{"meadow", "npc_cutthroat0"}, {"meadow", "npc_poacher0"}, {"hollow", "npc_hannu"}};
    for (const auto& r : robbers) {
        SCOPED_TRACE(r.robber);
        SetGlobals({{"health_total", "500"}, {"health_head", "10"}, {"health_torso", "20"}});
        CLevel* const level = EnterLevel(std::string("data/levels/") + r.level + ".ls");
        CEntity* const player = level->FindPlayer();
        CEntity* const robber = level->FindEntity(r.robber);
        ASSERT_TRUE(player && robber);
        player->SetPosition(robber->GetPositionX() + 180.0f, robber->GetPositionY(), 0.0f);
        player->Update(false);
        EXPECT_TRUE(RunUntil(*level, 600, [&] {
            return Globals().GetVariable("health_total")->GetInt() < 500;
        })) << "the player was never hurt";
        EXPECT_NE(Var(*robber, "state"), "dead");
        level->DamageNpc(*robber, 1000, "", *player);
        EXPECT_EQ(Var(*robber, "state"), "dead");
    }
}

// No foe's blows carry the player out of the meadow or the hollow: a foe
// who comes at him by a way out lets him go there. Once the meadow's
// cutthroat, struck by an archer's arrow from afar, followed her west to
// the signpost by the way home, and twice his blows pushed her onto it: she
// was in the village in the middle of the fight. Each foe in turn stands a
// blow's length inside the player, who stands a step off each way out on
// the level's side of it, and comes at him for fifteen seconds.
TEST_F(SampleWorldTest, NoFoesBlowsCarryThePlayerOntoAWayOut) {
    constexpr float kStepOff = 20.0f, kBlowLength = 55.0f;
    int fights = 0;
    for (const char* name : kFoughtLevels) {
        const std::string file = std::string("data/levels/") + name + ".ls";
        std::vector<SLevelTrigger> gates;
        std::vector<std::string> foes;
        {
            CLevel* const level = LoadLevel(file);
            gates = LevelTriggers(*level, {}, "changelevel");
            foes = Foes(*level);
        }
        EXPECT_FALSE(gates.empty()) << name;
        EXPECT_FALSE(foes.empty()) << name;
        for (const SLevelTrigger& gate : gates)
            for (const std::string& key : foes) {
                SCOPED_TRACE(std::string(name) + ": " + key + " by the way to the " + gate.description);
                SetGlobals({{"nextlevel", ""}});
                CLevel* const level = EnterLevel(file);
                CEntity* const player = level->FindPlayer();
                CEntity* const foe = level->FindEntity(key);
                ASSERT_TRUE(player && foe);
                // The level's start has sent its foes to their posts.
                level->Update();
                StandThroughTheBlows();
                // Inward: toward the level's middle, across.
                const float middle =
                    (level->GetVariable("boundx1")->GetFloat() + level->GetVariable("boundx2")->GetFloat()) /
                    2.0f;
                const float inward = gate.MiddleX() < middle ? 1.0f : -1.0f;
                const float x = (inward > 0.0f ? gate.x2 : gate.x1) + inward * kStepOff, y = gate.MiddleY();
                player->SetPosition(x, y, 0.0f);
                player->Update(false);
                foe->SetPosition(x + inward * kBlowLength, y, 0.0f);
                foe->Update(false);
                foe->GetVariable("target_entity")->SetString("player");
                ++fights;
                for (int tick = 0; tick < 30 * 15 && Global("nextlevel").empty(); ++tick)
                    level->Update();
                // A level change would leave the loading screen up for the
                // next fight: the first one carried out ends the test.
                ASSERT_EQ(Global("nextlevel"), "")
                    << "carried out from " << player->GetPositionX() << ", " << player->GetPositionY();
            }
    }
    EXPECT_GE(fights, 8);
}

// Whenever the player comes into the meadow or the hollow, every foe still
// standing is at his post, has forgotten him, and does not come for him
// where he comes in, however he left them: next to where he comes in,
// coming at him, struck from afar (which doubles the sight of one who fought
// nobody). Once the meadow's cutthroat, who had followed a player to the way
// home and been struck by her arrows, stood 110 units from where she came
// in again.
TEST_F(SampleWorldTest, EveryFoeIsAtHisPostWheneverThePlayerComesIn) {
    const struct {
        const char* level;
        const char* entry;
    } arrivals[] = {{"meadow", "0"}, {"meadow", "1"}, {"hollow", "0"}};
    for (const auto& arrival : arrivals) {
        SCOPED_TRACE(std::string(arrival.level) + ", entry " + arrival.entry);
        SetGlobals({{"spawnx", arrival.entry}, {"nextlevel", ""}});
        CLevel* level = EnterLevel(std::string("data/levels/") + arrival.level + ".ls");
        level->Update();
        const CEntity* const entry = level->FindEntity(std::string("entry") + arrival.entry);
        ASSERT_NE(entry, nullptr);
        const float inward =
            entry->GetPositionX() < level->GetVariable("boundx2")->GetFloat() / 2.0f ? 1.0f : -1.0f;
        const std::vector<std::string> foes = Foes(*level);
        ASSERT_FALSE(foes.empty());
        std::vector<std::pair<float, float>> posts;
        float across = -60.0f;
        for (const std::string& key : foes) {
            CEntity& foe = *level->FindEntity(key);
            const CEntity* const post = level->FindEntity(Var(foe, "follow_entity"));
            ASSERT_NE(post, nullptr) << key << " has no post";
            posts.emplace_back(post->GetPositionX(), post->GetPositionY());
            foe.SetPosition(entry->GetPositionX() + inward * 80.0f, entry->GetPositionY() + across, 0.0f);
            foe.Update(false);
            across += 40.0f;
            foe.GetVariable("target_entity")->SetString("player");
            foe.GetVariable("sight_distance")->SetFloat(2.0f * foe.GetVariable("sight_distance")->GetFloat());
        }
        level->StorePlayerOnLeave();
        const std::string left = std::string("data/levels/") + arrival.level + "_left.ls";
        {
            UniqueFile file = OpenFile(left, "w");
            ASSERT_TRUE(file);
            level->SaveState(file.get());
        }
        level = EnterLevel(left);
        level->Update();
        for (std::size_t n = 0; n < foes.size(); ++n) {
            const CEntity& foe = *level->FindEntity(foes[n]);
            EXPECT_NEAR(foe.GetPositionX(), posts[n].first, 1.0f) << foes[n];
            EXPECT_NEAR(foe.GetPositionY(), posts[n].second, 1.0f) << foes[n];
        }
        const int health = Globals().GetVariable("health_total")->GetInt();
        for (int tick = 0; tick < 30 * 10; ++tick) {
            level->Update();
            for (const std::string& key : foes)
                ASSERT_NE(Var(*level->FindEntity(key), "target_entity"), "player")
                    << key << " came for him " << tick << " ticks after he came in";
        }
        EXPECT_EQ(Globals().GetVariable("health_total")->GetInt(), health);
    }
}

// A player who comes along the path into the hollow's camp and stops a few
// steps west of the fire to look at it, and saves there, is not yet seen:
// Black Hannu stays at his post while he stands there, and the game saved
// there loads with Hannu still at it. Once Hannu saw that far past his fire,
// and such a quick save loaded with him already striking.
TEST_F(SampleWorldTest, AGameSavedAFewStepsWestOfHannusFireLoadsWithHimAtHisPost) {
    CLevel* level = EnterLevel("data/levels/hollow.ls");
    const CEntity* const fire = level->FindEntity("fx_fire");
    ASSERT_NE(fire, nullptr);
    CEntity* const player = level->FindPlayer();
    ASSERT_NE(player, nullptr);
    player->SetPosition(fire->GetPositionX() - 60.0f, fire->GetPositionY() - 40.0f, 0.0f);
    player->Update(false);
    const auto unseen = [&](int ticks) {
        for (int tick = 0; tick < ticks; ++tick) {
            level->Update();
            CEntity* const hannu = level->FindEntity("npc_hannu");
            if (!hannu || Var(*hannu, "target_entity") == "player")
                return false;
        }
        return true;
    };
    EXPECT_TRUE(unseen(30 * 5)) << "Hannu came for him while he looked at the camp";
    {
        UniqueFile file = OpenFile("data/levels/hollow_saved.ls", "w");
        ASSERT_TRUE(file);
        level->SaveState(file.get());
    }
    // A load: the level as it was saved, started without a spawn.
    level = LoadLevel("data/levels/hollow_saved.ls");
    level->StartLevel();
    const CEntity* const post = level->FindEntity("post_hannu");
    ASSERT_NE(post, nullptr);
    EXPECT_TRUE(unseen(30 * 5)) << "the game loaded with Hannu coming for him";
    const CEntity* const hannu = level->FindEntity("npc_hannu");
    EXPECT_NEAR(hannu->GetPositionX(), post->GetPositionX(), 1.0f);
    EXPECT_NEAR(hannu->GetPositionY(), post->GetPositionY(), 1.0f);
}

// A fighter who falls lies where he fell, in his own colours, and stands in
// no one's way: with the body of the living kept, two fallen robbers once
// held a player between them for a whole fight.
TEST_F(SampleWorldTest, AFallenFighterLiesInHisOwnLookAndThePlayerWalksOverHim) {
    for (const char* name : kWorldLevels) {
        SCOPED_TRACE(name);
        CLevel* const level = EnterLevel(std::string("data/levels/") + name + ".ls");
        CEntity* const player = level->FindPlayer();
        ASSERT_NE(player, nullptr);
        std::vector<std::pair<std::string, std::string>> fallen; // key, the picture of his look
        for (int i = 0; i < level->GetEntityCount(); ++i) {
            CEntity& npc = *level->GetEntityAt(i);
            if (!std::string_view(level->GetEntityKeyAt(i)).starts_with("npc") ||
                !VariableIsTrue(npc, "is_killable"))
                continue;
            ASSERT_NE(npc.GetRenderer(), nullptr);
            fallen.emplace_back(level->GetEntityKeyAt(i),
                                npc.GetRenderer()->GetTexture(npc.GetTextureSet(), 0)->GetName());
        }
        EXPECT_FALSE(fallen.empty());
        for (const auto& [key, look] : fallen)
            level->DamageNpc(*level->FindEntity(key), 1000, "", *player);
        for (const auto& [key, look] : fallen) {
            SCOPED_TRACE(key);
            CEntity& npc = *level->FindEntity(key);
            ASSERT_EQ(Var(npc, "state"), "dead");
            EXPECT_TRUE(npc.IsVisible());
            ASSERT_NE(npc.GetRenderer(), nullptr);
            EXPECT_EQ(npc.GetRenderer()->GetTexture(npc.GetTextureSet(), 0)->GetName(), look);
            EXPECT_EQ(npc.GetRendererWallCount(), 0);
            // Across the spot where he lies, at a walking pace.
            const float x = npc.GetPositionX(), y = npc.GetPositionY();
            player->SetPosition(x - 50.0f, y, 0.0f);
            player->Update(false);
            player->MoveTo(x + 50.0f, y, 0.0f, 5.0f, 0.0f);
            RunUntil(*level, 60, [&] { return player->GetPositionX() >= x + 49.0f; });
            EXPECT_GE(player->GetPositionX(), x + 49.0f) << "the body stopped him";
        }
    }
}

TEST_F(SampleWorldTest, ACharacterOnTheSpikesSpringsThem) {
    CLevel* const level = EnterLevel("data/levels/village.ls");
    CEntity* const spikes = level->FindEntity("trap_spikes");
    CEntity* const villager = level->FindEntity("npc_villager");
    ASSERT_TRUE(spikes && villager);
    // Stepping onto the spikes' right edge: their walls and the
    // villager's cross.
    villager->SetPosition(spikes->GetPositionX() + 28.0f, spikes->GetPositionY(), 0.0f);
    villager->Update(false);
    EXPECT_TRUE(RunUntil(*level, 120, [&] { return Var(*spikes, "victim") == "npc_villager"; }))
        << "the spikes never caught the villager";
    EXPECT_EQ(Var(*spikes, "trapped_npc_villager"), "1");
}

// The needs fall by one a game minute; a new game starts as fed and rested
// as eating and resting can make the player. Whatever the clock's pace, he
// must last a long sitting of play on that before he has to find the bed
// and food: a fast clock starved him in a few minutes.
TEST_F(SampleWorldTest, ANewPlayerLastsAQuarterOfAnHourBeforeHeTiresOrHungers) {
    const int food = Globals().GetVariable("state_food")->GetInt();
    const int sleep = Globals().GetVariable("state_sleep")->GetInt();
    CLevel* const level = EnterLevel("data/levels/village.ls");
    ASSERT_NE(level, nullptr);
    CVariable* const need = Globals().GetVariable("state_food");
    // The ticks of one game minute, between two drops of the need.
    const int first = need->GetInt();
    ASSERT_TRUE(RunUntil(*level, 3600, [&] { return need->GetInt() < first; }));
    const int second = need->GetInt();
    int ticks = 0;
    while (need->GetInt() == second && ticks < 3600) {
        level->Update();
        ++ticks;
    }
    ASSERT_EQ(need->GetInt(), second - 1);
    constexpr int kQuarterHourSeconds = 15 * 60;
    EXPECT_GE(food * ticks / CTickScheduler::kTicksPerSecond, kQuarterHourSeconds)
        << ticks << " ticks a minute";
    EXPECT_GE(sleep * ticks / CTickScheduler::kTicksPerSecond, kQuarterHourSeconds)
        << ticks << " ticks a minute";
}

} // namespace
