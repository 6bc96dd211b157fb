// The sample levels: every trigger is filed under the cell its rectangle
// lies in, the gates lead from the village to the meadow, on to the
// robbers' hollow and back, each to an entry point that exists, Tab held
// where the player came in shows the arrow of the way back, the well runs
// its script, with the game's own built-ins, which shows its line, lights
// the hint on the skill points and starts a cutscene that loads, the
// village opens its own area map, and each level's path grid blocks the
// cells that testing every cell of every box would. The ways out lie well
// off the fights: no hostile character of any level sees near one, and
// where the meadow and the hollow let the player in lies well away from
// the way back; the hollow's camp stands out of sight of the fight on its
// road; and every shooter who stands and shoots keeps his stand.
#include "tests/world/blocked_cells_reference.h"
#include "tests/world/builtin_script_game.h"
#include "tests/world/level_fixture.h"

#include "core/files/files.h"
#include "core/script/script_scopes.h"
#include "platform/input_device.h"
#include "runtime/graphics/scene.h"
#include "runtime/graphics/world_to_screen.h"
#include "tests/ui/scan_codes.h"
#include "world/game/game.h"
#include "world/triggers/trigger_cells.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kLevels[] = {"village", "meadow", "hollow"};

// Whoever fights the player: his side, or the side he goes back to.
bool IsHostile(CEntity& npc) {
    return std::string(npc.GetVariable("side")->GetString()) == "hostile" ||
           std::string(npc.GetVariable("original_side")->GetString()) == "hostile";
}

// How far a character sees: his own sight, or what the level's start gives
// one who has none.
float SightOf(CEntity& npc) {
    const float sight = npc.GetVariable("sight_distance")->GetFloat();
    return sight > 0.0f ? sight : 600.0f;
}

struct SRect {
    float x1, y1, x2, y2;
};

// The level's ways out: each gate's rectangle and the level it leads to.
std::vector<std::pair<SRect, std::string>> Gates(CLevel& level) {
    std::vector<std::pair<SRect, std::string>> gates;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            for (int index = 0; index < level.GetVariable(TriggerCountName(row, column))->GetInt(); ++index) {
                const CTriggerRef trigger{row, column, index};
                const auto field = [&](const char* name) { return level.GetVariable(trigger.Name(name)); };
                if (std::string(field("type")->GetString()) == "changelevel")
                    gates.emplace_back(SRect{field("x1")->GetFloat(), field("y1")->GetFloat(),
                                             field("x2")->GetFloat(), field("y2")->GetFloat()},
                                       field("description")->GetString());
            }
    return gates;
}

// The rectangle of the level's gate to the named level.
std::optional<SRect> GateTo(CLevel& level, const std::string& destination) {
    for (const auto& [rect, leadsTo] : Gates(level))
        if (leadsTo == destination)
            return rect;
    return std::nullopt;
}

// How far the point lies from the nearest point of the rectangle (its
// corners in either order).
float DistanceTo(const SRect& rect, float x, float y) {
    const float dx = std::max({std::min(rect.x1, rect.x2) - x, 0.0f, x - std::max(rect.x1, rect.x2)});
    const float dy = std::max({std::min(rect.y1, rect.y2) - y, 0.0f, y - std::max(rect.y1, rect.y2)});
    return std::hypot(dx, dy);
}

// How far beyond the sight of the level's hostile characters, each where
// the level file puts him, the gate lies: the least of its distances from
// them less their sight.
float BeyondHostileSight(CLevel& level, const SRect& gate) {
    float least = 1e9f;
    int hostile = 0;
    for (int i = 0; i < level.GetEntityCount(); ++i) {
        CEntity& npc = *level.GetEntityAt(i);
        if (!std::string(level.GetEntityKeyAt(i)).starts_with("npc") || !IsHostile(npc))
            continue;
        ++hostile;
        least = std::min(least, DistanceTo(gate, npc.GetPositionX(), npc.GetPositionY()) - SightOf(npc));
    }
    EXPECT_GT(hostile, 0);
    return least;
}

class SampleLevelsTest : public LevelTest {
protected:
    SampleLevelsTest() {
        for (const char* name : kLevels) {
            const std::string file = std::string("data/levels/") + name + ".ls";
            std::filesystem::create_symlink(SourcePath(file), dir.Path() / file);
        }
        SetGlobals({{"player_cs_directory", "data/cutscenes/"}});
    }

    // The level entered, with the player (drawn as a crate, for its walls)
    // standing on the named entity.
    CLevel* EnterAndStandOn(const std::string& level, const char* spot) {
        CLevel* const entered = EnterLevel("data/levels/" + level + ".ls");
        CEntity* const player = entered->FindPlayer();
        const CEntity* const target = entered->FindEntity(spot);
        EXPECT_NE(target, nullptr) << spot;
        if (!player || !target)
            return entered;
        player->SetRenderer("data/models/test_crate.rs");
        player->SetPosition(target->GetPositionX(), target->GetPositionY(), 0.0f);
        player->Update(false);
        return entered;
    }
};

} // namespace

TEST_F(SampleLevelsTest, EveryTriggerIsFiledUnderTheCellOfItsArea) {
    for (const char* name : kLevels) {
        CLevel* const level = LoadLevel(std::string("data/levels/") + name + ".ls");
        int triggers = 0;
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 8; ++column) {
                const int count = level->GetVariable(TriggerCountName(row, column))->GetInt();
                for (int index = 0; index < count; ++index, ++triggers) {
                    const CTriggerRef trigger{row, column, index};
                    for (const auto& [x, y] : {std::pair{"x1", "y1"}, std::pair{"x2", "y2"}}) {
                        const CTriggerCell cell =
                            TriggerCellOf(level->GetVariable(trigger.Name(x))->GetFloat(),
                                          level->GetVariable(trigger.Name(y))->GetFloat());
                        EXPECT_EQ(cell.row, row) << name << " " << trigger.Prefix();
                        EXPECT_EQ(cell.column, column) << name << " " << trigger.Prefix();
                    }
                }
            }
        }
        EXPECT_GT(triggers, 0) << name;
    }
}

TEST_F(SampleLevelsTest, EachPathGridBlocksTheCellsThatTestingEveryCellWould) {
    for (const char* name : {"test", "village", "meadow", "hollow"}) {
        SCOPED_TRACE(name);
        CLevel* const level = EnterLevel(std::string("data/levels/") + name + ".ls");
        ASSERT_NE(level->GetPathGrid(), nullptr);
        EXPECT_GT(reference::ExpectSameBlockedCells(*level->GetPathGrid(), *level), 0);
        // The build's budget stays far above what the shipped levels take.
        EXPECT_LT(level->GetPathGrid()->GetBuildSteps(), CPathGrid::kBuildBudget / 100);
    }
}

// No hostile character of any level, where the level file puts him, sees
// within 200 units of a way out of it: a fight that starts at the edge of
// his sight, and the step back or the blow that carries the player, stays
// in the level. The meadow's robbers once saw his arrival 90 units from
// the way back to the village, and a fight there carried him home.
TEST_F(SampleLevelsTest, NoHostileCharacterSeesWithinTwoHundredOfAWayOut) {
    int levels = 0;
    for (const auto& file : std::filesystem::directory_iterator(SourcePath("data/levels"))) {
        const std::string name = file.path().stem().string();
        const std::string path = "data/levels/" + name + ".ls";
        if (!std::filesystem::exists(dir.Path() / path))
            std::filesystem::create_symlink(file.path(), dir.Path() / path);
        CLevel* const level = LoadLevel(path);
        ASSERT_NE(level, nullptr) << name;
        ++levels;
        const auto gates = Gates(*level);
        for (int i = 0; i < level->GetEntityCount(); ++i) {
            CEntity& npc = *level->GetEntityAt(i);
            if (!std::string(level->GetEntityKeyAt(i)).starts_with("npc") || !IsHostile(npc))
                continue;
            for (const auto& [gate, leadsTo] : gates)
                EXPECT_GE(DistanceTo(gate, npc.GetPositionX(), npc.GetPositionY()), SightOf(npc) + 200.0f)
                    << name << ": " << level->GetEntityKeyAt(i) << " (sight " << SightOf(npc)
                    << ") by the way to the " << leadsTo;
        }
    }
    EXPECT_GE(levels, 3);
}

// Where the meadow and the hollow let the player in lies well away from
// the way back: the hollow's robbers once met him 80 units from its way
// back to the meadow, and a step back or a blow in the fight carried him
// out of it. The hollow lets him in at least 300 units from it and no
// robber there sees within 300 of it: the first fight starts further in.
// The meadow, whose flat view shows less of it, lets him in at least 200
// from each way back, where the arrow over it still shows.
TEST_F(SampleLevelsTest, TheMeadowAndTheHollowLetHimInWellOffTheWayBack) {
    const struct {
        const char* level;
        const char* entry;
        const char* back;
        float least;
    } arrivals[] = {{"hollow", "entry0", "meadow", 300.0f},
                    {"meadow", "entry0", "village", 200.0f},
                    {"meadow", "entry1", "hollow", 200.0f}};
    for (const auto& arrival : arrivals) {
        CLevel* const level = LoadLevel(std::string("data/levels/") + arrival.level + ".ls");
        const std::optional<SRect> back = GateTo(*level, arrival.back);
        ASSERT_TRUE(back) << arrival.level;
        const CEntity* const entry = level->FindEntity(arrival.entry);
        ASSERT_NE(entry, nullptr) << arrival.level << " " << arrival.entry;
        EXPECT_GE(DistanceTo(*back, entry->GetPositionX(), entry->GetPositionY()), arrival.least)
            << arrival.level << " " << arrival.entry;
    }
    CLevel* const hollow = LoadLevel("data/levels/hollow.ls");
    EXPECT_GE(BeyondHostileSight(*hollow, *GateTo(*hollow, "meadow")), 300.0f);
}

// Every character who stands and shoots (`still_fight`, with a missile)
// keeps his stand, as the guide tells: `no_bounce`, or the blows that knock
// him back and the misses he sidesteps drive him off it, out of his own
// bow's reach and the player's blade's, for he walks back only once he no
// longer sees the player. The hollow's poacher once went without it.
TEST_F(SampleLevelsTest, EveryShooterWhoStandsAndShootsKeepsHisStand) {
    int shooters = 0;
    for (const char* name : kLevels) {
        CLevel* const level = LoadLevel(std::string("data/levels/") + name + ".ls");
        for (int i = 0; i < level->GetEntityCount(); ++i) {
            CEntity& npc = *level->GetEntityAt(i);
            if (!std::string(level->GetEntityKeyAt(i)).starts_with("npc") ||
                std::string(npc.GetVariable("behavior")->GetString()) != "still_fight")
                continue;
            bool shoots = false;
            for (int n = 0; n < npc.GetVariable("num_attacks")->GetInt() && n < 3; ++n)
                shoots = shoots || !npc.GetVariable("attack_rs" + std::to_string(n))->IsEmpty();
            if (!shoots)
                continue;
            ++shooters;
            EXPECT_TRUE(npc.GetVariable("no_bounce")->IsTrue()) << name << ": " << level->GetEntityKeyAt(i);
        }
    }
    EXPECT_GE(shooters, 2);
}

// Black Hannu's camp once stood about 250 pixels east of where the two
// robbers on the hollow's road fall, and he came for the player still hurt
// from their fight. The camp, Hannu and whoever stands within 400 of him,
// stands further from each of the road's robbers than its member sees,
// and 300 more: the player can rest between the two fights.
TEST_F(SampleLevelsTest, HannusCampStandsOutOfSightOfTheFightOnTheHollowsRoad) {
    CLevel* const hollow = LoadLevel("data/levels/hollow.ls");
    const CEntity* const hannu = hollow->FindEntity("npc_hannu");
    ASSERT_NE(hannu, nullptr);
    std::vector<std::pair<std::string, CEntity*>> camp, road;
    for (int i = 0; i < hollow->GetEntityCount(); ++i) {
        CEntity& npc = *hollow->GetEntityAt(i);
        if (!std::string(hollow->GetEntityKeyAt(i)).starts_with("npc") || !IsHostile(npc))
            continue;
        const bool inCamp = std::hypot(npc.GetPositionX() - hannu->GetPositionX(),
                                       npc.GetPositionY() - hannu->GetPositionY()) <= 400.0f;
        (inCamp ? camp : road).emplace_back(hollow->GetEntityKeyAt(i), &npc);
    }
    EXPECT_GE(camp.size(), 2u);
    EXPECT_GE(road.size(), 2u);
    for (const auto& [member, at] : camp)
        for (const auto& [robber, on] : road)
            EXPECT_GE(
                std::hypot(at->GetPositionX() - on->GetPositionX(), at->GetPositionY() - on->GetPositionY()),
                SightOf(*at) + 300.0f)
                << member << " (sight " << SightOf(*at) << ") and " << robber;
}

// Three barrels east of the village's well once stood so close that the
// player walked in between them by one gap and out only by the same: the
// others were too narrow for him. Things that stand in the levels touch, or
// leave him a way between them at least twice as wide as his walls (16
// units across).
TEST_F(SampleLevelsTest, ThingsStandingCloseTouchOrLeaveAWayWideEnoughBetweenThem) {
    constexpr float kNarrowest = 2.0f * 16.0f;
    for (const char* name : kLevels) {
        CLevel* const level = EnterLevel(std::string("data/levels/") + name + ".ls");
        // The rectangle about each standing thing's walls.
        std::vector<std::pair<std::string, SRect>> things;
        for (int i = 0; i < level->GetEntityCount(); ++i) {
            const std::string key = level->GetEntityKeyAt(i);
            const CEntity& thing = *level->GetEntityAt(i);
            if ((!key.starts_with("struc") && !key.starts_with("obj")) || thing.GetWallsInUse() <= 0)
                continue;
            SRect box{1e9f, 1e9f, -1e9f, -1e9f};
            for (int w = 0; w < thing.GetWallsInUse(); ++w) {
                float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
                thing.GetWall(w, x1, y1, x2, y2);
                box = {std::min({box.x1, x1, x2}), std::min({box.y1, y1, y2}), std::max({box.x2, x1, x2}),
                       std::max({box.y2, y1, y2})};
            }
            things.emplace_back(key, box);
        }
        EXPECT_GT(things.size(), 5u) << name;
        for (std::size_t a = 0; a < things.size(); ++a)
            for (std::size_t b = a + 1; b < things.size(); ++b) {
                const SRect& one = things[a].second;
                const SRect& other = things[b].second;
                const float across = std::max({one.x1 - other.x2, other.x1 - one.x2, 0.0f});
                const float upDown = std::max({one.y1 - other.y2, other.y1 - one.y2, 0.0f});
                if (across == 0.0f && upDown == 0.0f)
                    continue;
                EXPECT_GE(std::hypot(across, upDown), kNarrowest)
                    << name << ": between " << things[a].first << " and " << things[b].first;
            }
    }
}

// A gate leads on at once: the time a gate would pass floats over the next
// level in whole hours, and a part of an hour would read "0 hours passed".
TEST_F(SampleLevelsTest, TheGatesLeadToTheOtherLevelAndAnEntryThatExistsAndPassNoTime) {
    const struct {
        const char* from;
        const char* spot;
        const char* to;
        const char* entry;
    } gates[] = {{"village", "spot_gate", "meadow", "entry0"},
                 {"meadow", "spot_gate", "village", "entry1"},
                 {"meadow", "spot_east", "hollow", "entry0"},
                 {"hollow", "spot_gate", "meadow", "entry1"}};
    for (const auto& gate : gates) {
        SetGlobals({{"nextlevel", ""}, {"spawnx", "7"}, {"time_hour", "9"}, {"time_minute", "0"}});
        CLevel* const level = EnterAndStandOn(gate.from, gate.spot);
        level->CheckTriggers(*level->FindPlayer());
        EXPECT_EQ(Global("nextlevel"), gate.to) << gate.from;
        EXPECT_EQ("entry" + Global("spawnx"), gate.entry) << gate.from;

        CLevel* const next = EnterLevel(std::string("data/levels/") + gate.to + ".ls");
        EXPECT_NE(next->FindEntity(gate.entry), nullptr) << gate.to;
        EXPECT_EQ(Global("time_minute"), "0") << gate.from;
        EXPECT_EQ(Var(*next, "message_delay0"), "") << gate.from << ": " << Var(*next, "message_text0");
    }
}

// Tab held shows an arrow over each gate. Where he came in, the arrow of
// the way back stands inside the level's view, clear of its edges: once the
// hollow's and the village's stood beyond the view's side, where the tilted
// camera, kept off the level's edge, never looks.
TEST_F(SampleLevelsTest, TabShowsTheWayBackWhereHeCameIn) {
    constexpr int kWidth = 1024, kHeight = 768;
    // The arrow's half width and its height over its point, in the frame.
    constexpr float kArrowHalfWidth = 20.0f, kArrowHeight = 60.0f;
    const struct {
        const char* level;
        const char* entry; // entry0 or entry1: where he came in
        const char* back;  // the level the gate there leads to
    } arrivals[] = {{"village", "1", "meadow"},
                    {"meadow", "0", "village"},
                    {"meadow", "1", "hollow"},
                    {"hollow", "0", "meadow"}};
    platform::QueuedInputDevice keys;
    engine->GetInput().SetInputDevice(&keys);
    engine->GetInput().AddMouseHold();
    const auto tick = [&](int count) {
        for (int i = 0; i < count; ++i) {
            engine->GetInput().PollInput();
            engine->UpdateProcesses();
        }
    };
    // The zooms of the three resolutions.
    for (const char* zoom : {"320", "400", "512"}) {
        for (const auto& arrival : arrivals) {
            SCOPED_TRACE(std::string(arrival.level) + " entry" + arrival.entry + " at zoom " + zoom);
            SetGlobals({{"player_present", "1"},
                        {"player_directory", "data/characters/player/"},
                        {"camera_zoom", zoom},
                        {"spawnx", arrival.entry}});
            CLevel* const level = EnterLevel(std::string("data/levels/") + arrival.level + ".ls");
            // Nobody to come for him or push him off the spot.
            for (int i = level->GetEntityCount() - 1; i >= 0; --i)
                if (std::string(level->GetEntityKeyAt(i)).starts_with("npc"))
                    level->RemoveEntity(level->GetEntityKeyAt(i));
            tick(60);
            keys.PushKey(kScanTab, true);
            tick(2);
            const platform::Viewport view = ProcessViewport(*level, kWidth, kHeight);
            int shown = 0;
            for (int i = 0; CEntity* const marker = level->FindEntity("marker" + std::to_string(i)); ++i) {
                const CTriggerCell cell = TriggerCellOf(marker->GetVariable("x1")->GetFloat(),
                                                        marker->GetVariable("y1")->GetFloat());
                bool back = false;
                for (int index = 0;
                     index < level->GetVariable(TriggerCountName(cell.row, cell.column))->GetInt(); ++index) {
                    const CTriggerRef trigger{cell.row, cell.column, index};
                    back = back || (Var(*level, trigger.Name("type").c_str()) == "changelevel" &&
                                    Var(*level, trigger.Name("description").c_str()) == arrival.back);
                }
                if (!back)
                    continue;
                float sx = 0.0f, sy = 0.0f;
                WorldToScreen(*level, kWidth, kHeight, marker->GetPositionX(), marker->GetPositionY(),
                              marker->GetPositionZ(), sx, sy);
                EXPECT_GE(sx, view.x + kArrowHalfWidth) << "the arrow stands beyond the view's left edge";
                EXPECT_LE(sx, view.x + view.width - kArrowHalfWidth)
                    << "the arrow stands beyond the view's right edge";
                EXPECT_GE(sy, view.y + kArrowHeight) << "the arrow stands above the view";
                EXPECT_LE(sy, view.y + view.height) << "the arrow stands below the view";
                ++shown;
            }
            EXPECT_EQ(shown, 1) << "no arrow over the way back";
            keys.PushKey(kScanTab, false);
            tick(2);
        }
    }
}

// The well's trigger shows its line on the screen and lights the hint
// button (the interface shows it while the hint's counter runs) on the page
// about the skill points a new game starts with, then starts its cutscene.
TEST_F(SampleLevelsTest, TheWellRunsItsScriptOnceAndItsCutsceneLoads) {
    CLevel* const level = EnterAndStandOn("village", "obj_well");
    const CBuiltinScriptGame game(Globals());
    level->CheckTriggers(*level->FindPlayer());
    EXPECT_EQ(Global("smpl_message_text"), "The village well. Old Maren, beside it, looks up at you.");
    EXPECT_GT(std::stoi("0" + Global("hint_counter")), 0) << "no hint lit";
    CVariableTable shipped(CGame::kGlobalsCapacity);
    {
        const UniqueFile file = OpenFile(SourcePath("data/globals.gs").c_str(), "r");
        ASSERT_TRUE(file);
        shipped.ReadVariableBlock(file.get());
    }
    EXPECT_EQ(Var(shipped, ("hint_entry" + Global("hint_index")).c_str()), "Skill points");
    EXPECT_EQ(Var(*level, "startcutscene"), "welcome");
    const CTriggerCell cell = TriggerCellOf(800.0f, -800.0f);
    EXPECT_EQ(Var(*level, CTriggerRef{cell.row, cell.column, 0}.Name("enabled").c_str()), "0");

    engine->UpdateProcesses();
    const CEntity* const cutscene = level->FindEntity("cutscene");
    ASSERT_NE(cutscene, nullptr);
    EXPECT_EQ(cutscene->GetRendererName(), "data/cutscenes/welcome.cs");
    EXPECT_NE(cutscene->GetRenderer(), nullptr);
}

// The map screen opens a town's area map where the level's "townname"
// matches an enabled map of the globals; the village has one.
TEST_F(SampleLevelsTest, TheVillageBelongsToItsEnabledAreaMap) {
    UniqueFile file = OpenFile(SourcePath("data/globals.gs").c_str(), "r");
    ASSERT_TRUE(file);
    CVariableTable shipped(4096);
    shipped.ReadVariableBlock(file.get());
    CLevel* const level = EnterLevel("data/levels/village.ls");
    const std::string town = Var(*level, "townname");
    ASSERT_FALSE(town.empty()) << "the village names no town";
    int map = 0;
    for (int d = 1; d < shipped.GetVariable("num_maps")->GetInt(); ++d)
        if (town == shipped.GetVariable("map" + std::to_string(d))->GetString())
            map = d;
    ASSERT_NE(map, 0) << town << " has no area map";
    EXPECT_TRUE(shipped.GetVariable("map" + std::to_string(map) + "_enabled")->IsTrue());
}
