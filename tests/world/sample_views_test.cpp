// What the player sees of the sample levels, worked out from the level
// files by the camera's own rules (world/view/camera_target.h) and the
// drawing's projection: every character stands where the view can reach
// him, the hollow's poacher shows to a player fighting Black Hannu by the
// fire, whose view once never reached the corner he shot from, every foe
// and the guards' yard stand well inside their level, every fight of the
// sample is drawn clear of the skill tab and the dashboard at every
// resolution the video screen offers, and no foe shoots from off the
// screen.
#include "tests/world/level_fixture.h"

#include "core/resources/renderer.h"
#include "core/resources/renderer_cache.h"
#include "runtime/graphics/resolutions.h"
#include "runtime/graphics/scene.h"
#include "runtime/graphics/world_to_screen.h"
#include "world/triggers/trigger_cells.h"
#include "world/view/camera_target.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kScreenWidth = 1024, kScreenHeight = 768;
// The zooms a new game starts with at 640 x 480, 800 x 600 and 1024 x 768,
// and the farthest the zoom keys go.
constexpr float kZooms[] = {320.0f, 400.0f, 512.0f, 640.0f};
constexpr const char* kViewedLevels[] = {"village", "meadow", "hollow"};

class SampleViewsTest : public LevelTest {
protected:
    CLevel& Load(const char* name) {
        const std::string file = std::string("data/levels/") + name + ".ls";
        std::filesystem::create_symlink(SourcePath(file.c_str()), dir.Path() / file);
        return *LoadLevel(file);
    }
};

SCameraLevel CameraLevelOf(CLevel& level) {
    SCameraLevel camera;
    camera.bounds = {level.GetVariable("boundx1")->GetFloat(), level.GetVariable("boundy1")->GetFloat(),
                     level.GetVariable("boundx2")->GetFloat(), level.GetVariable("boundy2")->GetFloat()};
    camera.tilted = level.GetVariable("angle")->GetInt() != 0;
    camera.locked = level.GetVariable("camera_lock")->IsTrue();
    return camera;
}

SGroundBox BoxOf(const CEntity& entity) {
    return {entity.GetBoundX1(), entity.GetBoundY1(), entity.GetBoundX2(), entity.GetBoundY2()};
}

SGroundPoint MiddleOf(const SGroundBox& box) { return {(box.x1 + box.x2) / 2.0f, (box.y1 + box.y2) / 2.0f}; }

// Whether the whole box shows in the level's part of the screen, seen by a
// camera at rest at `spot`.
::testing::AssertionResult Shows(const SCameraLevel& level, const SCameraSpot& spot, const SGroundBox& box) {
    CProcess camera;
    camera.SetView(0.0f, 0.0f, 1.0f, kLevelViewHeight, level.aspect);
    camera.SetPosition(spot.x, spot.y, spot.z);
    camera.SetRotation(0.0f, -CameraTiltOf(level), 0.0f);
    const platform::Viewport view = ProcessViewport(camera, kScreenWidth, kScreenHeight);
    for (const float x : {box.x1, box.x2})
        for (const float y : {box.y1, box.y2}) {
            float sx = 0.0f, sy = 0.0f;
            WorldToScreen(camera, kScreenWidth, kScreenHeight, x, y, 0.0f, sx, sy);
            if (sx < view.x || sx > view.x + view.width || sy < view.y || sy > view.y + view.height)
                return ::testing::AssertionFailure()
                       << "(" << x << ", " << y << ") shows at (" << sx << ", " << sy << ")";
        }
    return ::testing::AssertionSuccess();
}

} // namespace

// Wherever the player stands, the camera keeps inside the level's bounds
// (or on its middle, where the level is narrower than the view): a
// character beyond what it shows there would be heard and felt, never
// seen. Aimed at each character as near as the bounds let it, the camera
// shows him whole at every zoom.
TEST_F(SampleViewsTest, EveryCharacterStandsWhereTheViewReachesAtTheLevelsBounds) {
    for (const char* name : kViewedLevels) {
        CLevel& level = Load(name);
        const SCameraLevel rules = CameraLevelOf(level);
        int characters = 0;
        for (int i = 0; i < level.GetEntityCount(); ++i) {
            if (!std::string(level.GetEntityKeyAt(i)).starts_with("npc"))
                continue;
            ++characters;
            const SGroundBox box = BoxOf(*level.GetEntityAt(i));
            for (const float zoom : kZooms)
                EXPECT_TRUE(Shows(rules, FollowingCameraSpot(rules, MiddleOf(box), zoom, nullptr), box))
                    << name << ": " << level.GetEntityKeyAt(i) << " at zoom " << zoom;
        }
        EXPECT_GT(characters, 0) << name;
    }
}

// The player who fights Black Hannu by his fire, by the tents about it,
// sees the poacher whose arrows come at him there: standing at Hannu's
// post, at the fire or at the camp's spot, walking or in the fight stance
// with the pointer on Hannu, at every zoom.
TEST_F(SampleViewsTest, TheHollowsPoacherShowsToAPlayerFightingByTheFire) {
    CLevel& level = Load("hollow");
    const SCameraLevel rules = CameraLevelOf(level);
    const CEntity* const poacher = level.FindEntity("npc_poacher1");
    const CEntity* const hannu = level.FindEntity("npc_hannu");
    ASSERT_TRUE(poacher && hannu);
    const SGroundPoint pointer = MiddleOf(BoxOf(*hannu));
    for (const char* spot : {"npc_hannu", "fx_fire", "spot_camp"}) {
        const CEntity* const at = level.FindEntity(spot);
        ASSERT_NE(at, nullptr) << spot;
        // The player's box about the spot he stands on.
        const SGroundBox player{at->GetPositionX() - 16.0f, at->GetPositionY() - 8.0f,
                                at->GetPositionX() + 16.0f, at->GetPositionY() + 64.0f};
        for (const float zoom : kZooms)
            for (const bool fighting : {false, true}) {
                const SGroundPoint aim =
                    fighting ? LeadCameraToward(MiddleOf(player), pointer) : MiddleOf(player);
                EXPECT_TRUE(Shows(rules, FollowingCameraSpot(rules, aim, zoom, &player), BoxOf(*poacher)))
                    << "from " << spot << " at zoom " << zoom << (fighting ? ", fighting" : "");
            }
    }
}

namespace {

// The top of the skill tab above the dashboard and of the dashboard's
// plate, in the interface's frame of 1024 x 768 (their pictures' tops);
// the tab stands over the middle of the screen, the plate along the rest
// of its foot.
constexpr const char* kSkillTab = "data/ui/game/skillslot.rs";
constexpr const char* kDashboard = "data/ui/game/dashboard.rs";
// The player in the fight stance stands in this box about his feet.
constexpr float kPlayerHalfWidth = 16.0f, kPlayerFoot = 8.0f, kPlayerHead = 64.0f;
// He fights a foe from a blow's length off, the camera leaning toward the
// pointer on the foe.
constexpr float kBlowLength = 70.0f;
// How near a foe stands to his level's edges at most: the lower one, under
// which the camera stops, and the others.
constexpr float kFoeFromLowerEdge = 200.0f, kFoeFromOtherEdges = 100.0f;
// How near the yard where guards fight whoever comes in reaches the lower
// edge at most.
constexpr float kYardFromLowerEdge = 150.0f;

// Whoever fights the player: his side, or the side he goes back to.
bool FightsThePlayer(CEntity& npc) {
    return std::string(npc.GetVariable("side")->GetString()) == "hostile" ||
           std::string(npc.GetVariable("original_side")->GetString()) == "hostile";
}

// A place where a fight of the sample happens: where the player stands and
// where the pointer is, on his foe.
struct SFightPlace {
    std::string name;
    SGroundPoint player, foe;
};

// The rectangles of the level's triggers that run the script named.
std::vector<SGroundBox> TriggersRunning(CLevel& level, const std::string& script) {
    std::vector<SGroundBox> boxes;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            for (int index = 0; index < level.GetVariable(TriggerCountName(row, column))->GetInt(); ++index) {
                const CTriggerRef trigger{row, column, index};
                const auto field = [&](const char* name) { return level.GetVariable(trigger.Name(name)); };
                if (std::string(field("description")->GetString()) != script)
                    continue;
                boxes.push_back({std::min(field("x1")->GetFloat(), field("x2")->GetFloat()),
                                 std::min(field("y1")->GetFloat(), field("y2")->GetFloat()),
                                 std::max(field("x1")->GetFloat(), field("x2")->GetFloat()),
                                 std::max(field("y1")->GetFloat(), field("y2")->GetFloat())});
            }
    return boxes;
}

// The fights of a level: each hostile character where the level puts him
// and at his post, the player a blow's length from him on any side; and
// anywhere in a yard whose trigger sets its guards on whoever comes in
// (its corners and the middle of each edge), the foe beside him.
std::vector<SFightPlace> FightPlaces(CLevel& level) {
    std::vector<SFightPlace> places;
    const auto around = [&](const std::string& name, SGroundPoint foe) {
        for (const auto& [dx, dy] : {std::pair{0.0f, -kBlowLength}, std::pair{0.0f, kBlowLength},
                                     std::pair{-kBlowLength, 0.0f}, std::pair{kBlowLength, 0.0f}})
            places.push_back({name, {foe.x + dx, foe.y + dy}, foe});
    };
    for (int i = 0; i < level.GetEntityCount(); ++i) {
        const std::string key = level.GetEntityKeyAt(i);
        CEntity& npc = *level.GetEntityAt(i);
        if (!key.starts_with("npc") || !FightsThePlayer(npc))
            continue;
        around(key, {npc.GetPositionX(), npc.GetPositionY()});
        if (const CEntity* const post = level.FindEntity(npc.GetVariable("follow_entity")->GetString()))
            around(key + " at his post", {post->GetPositionX(), post->GetPositionY()});
    }
    for (const SGroundBox& yard : TriggersRunning(level, "guard_yard"))
        for (const float x : {yard.x1, (yard.x1 + yard.x2) / 2.0f, yard.x2})
            for (const float y : {yard.y1, (yard.y1 + yard.y2) / 2.0f, yard.y2})
                places.push_back({"the yard", {x, y}, {x, y + kBlowLength}});
    return places;
}

} // namespace

// Every foe of the sample stands well inside his level, and the ground
// where the guards fight whoever comes in lies well short of the village's
// lower edge: once a cutthroat, the village's guards and their yard stood
// so near the lower edge that the player fighting them was drawn behind
// the skill tab.
TEST_F(SampleViewsTest, EveryFoeAndTheGuardsYardStandWellInsideTheirLevel) {
    for (const char* name : kViewedLevels) {
        CLevel& level = Load(name);
        const SGroundBox bounds = CameraLevelOf(level).bounds;
        for (int i = 0; i < level.GetEntityCount(); ++i) {
            const std::string key = level.GetEntityKeyAt(i);
            CEntity& npc = *level.GetEntityAt(i);
            if (!key.starts_with("npc") || !FightsThePlayer(npc))
                continue;
            std::vector<std::pair<std::string, const CEntity*>> places{{key, &npc}};
            if (const CEntity* const post = level.FindEntity(npc.GetVariable("follow_entity")->GetString()))
                places.emplace_back(key + "'s post", post);
            for (const auto& [what, at] : places) {
                const float x = at->GetPositionX(), y = at->GetPositionY();
                std::printf("%s: %s %.0f from the lower edge\n", name, what.c_str(), y - bounds.y1);
                EXPECT_GE(y - bounds.y1, kFoeFromLowerEdge) << name << ": " << what;
                EXPECT_GE(std::min({x - bounds.x1, bounds.x2 - x, bounds.y2 - y}), kFoeFromOtherEdges)
                    << name << ": " << what;
            }
        }
        for (const SGroundBox& yard : TriggersRunning(level, "guard_yard")) {
            std::printf("%s: the yard's trigger %.0f from the lower edge\n", name, yard.y1 - bounds.y1);
            EXPECT_GE(yard.y1 - bounds.y1, kYardFromLowerEdge) << name;
        }
    }
}

// Wherever a fight of the sample happens, the player fighting there and
// his foe are drawn clear of the skill tab and the dashboard, at every
// resolution the video screen offers (a new game's zoom is half the
// screen's width): the camera, held inside the level's bounds, stops short
// of its lower edge, and the guards' yard once lay against the village's,
// where the player walked down behind the tab and was struck unseen (his
// feet 14 pixels behind the tab at 1280 x 960).
TEST_F(SampleViewsTest, EveryFightOfTheSampleIsDrawnClearOfTheSkillTabAndTheDashboard) {
    const CRendererBox& tab = g_rendererCache->GetRenderer(kSkillTab)->GetBox();
    const CRendererBox& plate = g_rendererCache->GetRenderer(kDashboard)->GetBox();
    ASSERT_LT(tab.y1, tab.y2) << kSkillTab;
    ASSERT_LT(plate.y1, plate.y2) << kDashboard;
    // The tab's and the plate's tops and the tab's sides as shares of the
    // screen, from its top left.
    const float tabTop = -tab.y2 / 768.0f, plateTop = -plate.y2 / 768.0f;
    const float tabLeft = tab.x1 / 1024.0f, tabRight = tab.x2 / 1024.0f;
    for (const char* name : kViewedLevels) {
        CLevel& level = Load(name);
        const SCameraLevel rules = CameraLevelOf(level);
        const std::vector<SFightPlace> places = FightPlaces(level);
        EXPECT_FALSE(places.empty()) << name;
        // The least room at each place and resolution, for the log: the
        // lowest feet's screen row, the row of what covers them there, and
        // his height over the lower edge.
        struct SRoom {
            float clear, row, cover, height;
        };
        std::map<std::string, SRoom> least;
        for (SFightPlace place : places)
            for (int resolution = 0; resolution < kOfferedResolutionCount; ++resolution) {
                const int width = g_resolutionWidths[resolution], height = g_resolutionHeights[resolution];
                const float zoom = static_cast<float>(width / 2);
                // He stands inside the level.
                place.player.y = std::max(place.player.y, rules.bounds.y1 + kPlayerFoot);
                const SGroundBox player{place.player.x - kPlayerHalfWidth, place.player.y - kPlayerFoot,
                                        place.player.x + kPlayerHalfWidth, place.player.y + kPlayerHead};
                const SGroundPoint aim = LeadCameraToward(MiddleOf(player), place.foe);
                const SCameraSpot spot = FollowingCameraSpot(rules, aim, zoom, &player);
                CProcess camera;
                camera.SetView(0.0f, 0.0f, 1.0f, kLevelViewHeight, rules.aspect);
                camera.SetPosition(spot.x, spot.y, spot.z);
                camera.SetRotation(0.0f, -CameraTiltOf(rules), 0.0f);
                // The room above what covers the feet of each, in pixels:
                // the tab over the middle, the plate elsewhere.
                SRoom room{1e9f, 0.0f, 0.0f, place.player.y - rules.bounds.y1};
                for (const SGroundPoint feet : {SGroundPoint{place.player.x, player.y1}, place.foe}) {
                    float sx = 0.0f, sy = 0.0f;
                    WorldToScreen(camera, width, height, feet.x, feet.y, 0.0f, sx, sy);
                    const float across = sx / static_cast<float>(width);
                    const float top = across >= tabLeft && across <= tabRight ? tabTop : plateTop;
                    // Nor below the level's part of the screen.
                    const float cover = std::min(top, kLevelViewHeight) * static_cast<float>(height);
                    if (cover - sy < room.clear)
                        room = {cover - sy, sy, cover, room.height};
                }
                const std::string at = place.name + " at " + GetResolutionName(resolution);
                const auto [kept, added] = least.try_emplace(at, room);
                if (!added && room.clear < kept->second.clear)
                    kept->second = room;
                EXPECT_GT(room.clear, 0.0f)
                    << name << ": " << place.name << ", he at (" << place.player.x << ", " << place.player.y
                    << ") at " << GetResolutionName(resolution);
            }
        for (const auto& [at, room] : least)
            std::printf(
                "%s: %s, the lowest feet at row %.0f above the cover's top at %.0f (%.0f clear), he %.0f "
                "from the lower edge\n",
                name, at.c_str(), room.row, room.cover, room.clear, room.height);
    }
    for (int resolution = 0; resolution < kOfferedResolutionCount; ++resolution)
        std::printf("%s: the tab's top at row %.0f, the dashboard's at %.0f, the level's foot at %.0f\n",
                    GetResolutionName(resolution), tabTop * g_resolutionHeights[resolution],
                    plateTop * g_resolutionHeights[resolution],
                    kLevelViewHeight * g_resolutionHeights[resolution]);
}

// No foe of the sample shoots from beyond what the screen shows around the
// player at 640 x 480: wherever the player stands within the reach of a
// foe's shot, the camera following him as he walks shows the shooter whole
// in the level's part of the screen, clear of the skill tab and the
// dashboard. The meadow's poacher once shot from a stand off the screen's
// foot and took a newcomer walking past from 11 to 3 of his 44.
TEST_F(SampleViewsTest, NoFoeShootsFromBeyondWhatTheScreenShowsAroundThePlayer) {
    constexpr int kWidth = 640, kHeight = 480;
    constexpr float kZoom = 320.0f;
    constexpr int kDirections = 32;
    const CRendererBox& tab = g_rendererCache->GetRenderer(kSkillTab)->GetBox();
    const CRendererBox& plate = g_rendererCache->GetRenderer(kDashboard)->GetBox();
    const float tabTop = -tab.y2 / 768.0f, plateTop = -plate.y2 / 768.0f;
    const float tabLeft = tab.x1 / 1024.0f, tabRight = tab.x2 / 1024.0f;
    int shooters = 0;
    for (const char* name : kViewedLevels) {
        CLevel& level = Load(name);
        const SCameraLevel rules = CameraLevelOf(level);
        for (int i = 0; i < level.GetEntityCount(); ++i) {
            const std::string key = level.GetEntityKeyAt(i);
            CEntity& npc = *level.GetEntityAt(i);
            if (!key.starts_with("npc") || !FightsThePlayer(npc))
                continue;
            float reach = 0.0f;
            for (int n = 0; n < npc.GetVariable("num_attacks")->GetInt() && n < 3; ++n)
                if (!npc.GetVariable("attack_rs" + std::to_string(n))->IsEmpty())
                    reach = std::max(reach, npc.GetVariable("attack_range" + std::to_string(n))->GetFloat());
            if (reach <= 0.0f)
                continue;
            ++shooters;
            const SGroundBox shooter = BoxOf(npc);
            const float hx = npc.GetPositionX(), hy = npc.GetPositionY();
            float worst = 1e9f;
            for (int direction = 0; direction < kDirections; ++direction)
                for (const float share : {1.0f, 0.75f, 0.5f}) {
                    const float angle = 6.2831853f * static_cast<float>(direction) / kDirections;
                    const SGroundPoint at{hx + reach * share * std::cos(angle),
                                          hy + reach * share * std::sin(angle)};
                    if (at.x < rules.bounds.x1 + kPlayerHalfWidth ||
                        at.x > rules.bounds.x2 - kPlayerHalfWidth || at.y < rules.bounds.y1 + kPlayerFoot ||
                        at.y > rules.bounds.y2 - kPlayerHead)
                        continue;
                    const SGroundBox player{at.x - kPlayerHalfWidth, at.y - kPlayerFoot,
                                            at.x + kPlayerHalfWidth, at.y + kPlayerHead};
                    const SCameraSpot spot = FollowingCameraSpot(rules, MiddleOf(player), kZoom, &player);
                    CProcess camera;
                    camera.SetView(0.0f, 0.0f, 1.0f, kLevelViewHeight, rules.aspect);
                    camera.SetPosition(spot.x, spot.y, spot.z);
                    camera.SetRotation(0.0f, -CameraTiltOf(rules), 0.0f);
                    // His feet over what covers the screen's foot, his head
                    // and his sides within the screen.
                    float clear = 1e9f;
                    for (const float x : {shooter.x1, shooter.x2}) {
                        float sx = 0.0f, feet = 0.0f, head = 0.0f;
                        WorldToScreen(camera, kWidth, kHeight, x, shooter.y1, 0.0f, sx, feet);
                        WorldToScreen(camera, kWidth, kHeight, x, shooter.y2, 0.0f, sx, head);
                        const float across = sx / kWidth;
                        const float cover = std::min(
                            across >= tabLeft && across <= tabRight ? tabTop : plateTop, kLevelViewHeight);
                        clear = std::min({clear, cover * kHeight - feet, head, sx, kWidth - sx});
                    }
                    worst = std::min(worst, clear);
                    EXPECT_GE(clear, 0.0f)
                        << name << ": " << key << " shoots from off the screen at a player at (" << at.x
                        << ", " << at.y << ")";
                }
            std::printf("%s: %s shoots from %.0f, shown with %.0f pixels to spare at 640x480\n", name,
                        key.c_str(), reach, worst);
        }
    }
    EXPECT_GT(shooters, 0);
}
