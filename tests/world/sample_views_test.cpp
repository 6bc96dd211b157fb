// What the player sees of the sample levels, worked out from the level
// files by the camera's own rules (world/view/camera_target.h) and the
// drawing's projection: every character stands where the view can reach
// him, the hollow's poacher shows to a player fighting Black Hannu by the
// fire, whose view once never reached the corner he shot from, every foe
// and the guards' yard stand well inside their level, every fight of the
// sample is drawn clear of the skill tab and the dashboard, of the
// scenery's pictures and of the menu buttons' column at every resolution
// the video screen offers, no walk takes the player behind a building or
// the menu buttons, and no foe shoots from off the screen.
#include "tests/world/level_fixture.h"

#include "core/maths/matrix.h"
#include "core/resources/renderer.h"
#include "core/resources/renderer_cache.h"
#include "core/resources/texture.h"
#include "platform/image/image.h"
#include "runtime/graphics/entity_matrices.h"
#include "runtime/graphics/resolutions.h"
#include "runtime/graphics/scene.h"
#include "runtime/graphics/world_to_screen.h"
#include "tests/support/level_triggers.h"
#include "world/level/area_bounds.h"
#include "world/triggers/trigger_cells.h"
#include "world/view/camera_target.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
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

namespace {

// The menu buttons' column down the screen's left side, in the interface's
// frame of 1024 x 768 (their pictures' boxes).
constexpr const char* kMenuButtons[] = {"data/ui/game/gamemenu.rs", "data/ui/game/journal.rs",
                                        "data/ui/game/areaworldmap.rs", "data/ui/game/skillchart.rs",
                                        "data/ui/game/inventory.rs"};
// How far from a foe's place a fight with him reaches: the player backs
// off or comes round, a blow knocks one of them back.
constexpr float kFightReach = 150.0f;
// What the player shows as he walks, unarmed.
constexpr const char* kPlayerWalking = "data/characters/player/armor0/normal.rs";
// The buildings of the sample, which the player walks round, never behind.
constexpr const char* kBuildings[] = {"struc_house", "struc_tent"};

// A rectangle of the screen in pixels, from its top left.
struct SScreenBox {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
};

// How far apart a horizontal run of the screen (from x1 to x2 on row y)
// lies from the box; negative, how deep its deepest point lies inside.
float Apart(const SScreenBox& box, float x1, float x2, float y) {
    const float dx = std::max({box.left - x2, x1 - box.right, 0.0f});
    const float dy = std::max({box.top - y, y - box.bottom, 0.0f});
    if (dx > 0.0f || dy > 0.0f)
        return std::hypot(dx, dy);
    const float x =
        std::clamp((box.left + box.right) / 2.0f, std::max(x1, box.left), std::min(x2, box.right));
    return -std::min({x - box.left, box.right - x, y - box.top, box.bottom - y});
}

// How far apart two boxes lie; negative, how far one would have to move
// to clear the other.
float Apart(const SScreenBox& a, const SScreenBox& b) {
    const float dx = std::max(a.left - b.right, b.left - a.right);
    const float dy = std::max(a.top - b.bottom, b.top - a.bottom);
    if (dx <= 0.0f && dy <= 0.0f)
        return std::max(dx, dy);
    return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
}

// The level's camera at rest at the spot, for a screen of the size.
void PlaceCamera(CProcess& camera, const SCameraLevel& level, const SCameraSpot& spot) {
    camera.SetView(0.0f, 0.0f, 1.0f, kLevelViewHeight, level.aspect);
    camera.SetPosition(spot.x, spot.y, spot.z);
    camera.SetRotation(0.0f, -CameraTiltOf(level), 0.0f);
}

// Where a point of an entity's own frame shows on the screen, stood up
// toward the camera as the game draws a sprite.
SGroundPoint ShownAt(const CProcess& camera, int width, int height, const CEntity& entity, float x, float y) {
    const Vector3 world = TransformCoord({x, y, 0.0f}, UprightBillboardMatrix(camera, entity));
    SGroundPoint screen;
    WorldToScreen(camera, width, height, world.x, world.y, world.z, screen.x, screen.y);
    return screen;
}

// A standing picture of the scenery (a house, a tent, a tree, a stone, a
// lamp...): its frame's corners in the entity's own units and, row by row
// of its texels from the top, where its opaque texels begin and end (0 to
// 1 across the frame; none where the row is clear).
struct SPicture {
    const CEntity* entity = nullptr;
    std::string key;
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    std::vector<std::pair<float, float>> rows;
};

// The standing pictures of the level that are neither characters nor
// things to take: sprites of one frame, each with its texture's opaque
// texels.
std::vector<SPicture> SceneryPictures(CLevel& level) {
    std::vector<SPicture> pictures;
    for (int i = 0; i < level.GetEntityCount(); ++i) {
        const std::string key = level.GetEntityKeyAt(i);
        const CEntity& entity = *level.GetEntityAt(i);
        const CRenderer* const renderer = entity.GetRenderer();
        if (key.starts_with("npc") || key.starts_with("item") || key.starts_with("pl") ||
            key.starts_with("area") || !entity.IsVisible() || !renderer ||
            renderer->GetPrimitiveKind() != kPrimitiveSprite)
            continue;
        const CRendererSubFrame* const frame = renderer->GetSubFrame(entity.GetFrame(), 0);
        if (!frame || frame->vertices.empty())
            continue;
        // Every picture is weighed: one that cannot be read fails the test.
        const CTexture* const texture = renderer->GetTexture(entity.GetTextureSet(), frame->textureIndex);
        platform::DecodedImage image;
        if (!texture || platform::LoadImageFile(texture->GetName(), image) != platform::ImageStatus::Ok ||
            image.levels.empty() || image.levels.front().format != platform::PixelFormat::RGBA8 ||
            frame->left < 0 || frame->top < 0 || frame->right > image.levels.front().width ||
            frame->bottom > image.levels.front().height || frame->left >= frame->right) {
            ADD_FAILURE() << key << ": its picture cannot be read";
            continue;
        }
        SPicture picture{&entity,
                         key,
                         frame->vertices[0].x,
                         frame->vertices[0].y,
                         frame->vertices[0].x,
                         frame->vertices[0].y,
                         {}};
        for (const CRendererVertex& vertex : frame->vertices) {
            picture.left = std::min(picture.left, vertex.x);
            picture.right = std::max(picture.right, vertex.x);
            picture.top = std::max(picture.top, vertex.y);
            picture.bottom = std::min(picture.bottom, vertex.y);
        }
        const platform::Image& texels = image.levels.front();
        const int across = frame->right - frame->left;
        for (int row = frame->top; row < frame->bottom; ++row) {
            int first = -1, last = -1;
            for (int column = frame->left; column < frame->right; ++column)
                if (texels.data[(static_cast<std::size_t>(row) * texels.width + column) * 4 + 3] > 0) {
                    first = first < 0 ? column : first;
                    last = column;
                }
            picture.rows.emplace_back(first < 0 ? -1.0f : static_cast<float>(first - frame->left) / across,
                                      first < 0 ? -1.0f
                                                : static_cast<float>(last + 1 - frame->left) / across);
        }
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

// Whether the picture is drawn after a character whose feet stand at
// (x, y): the game draws from the back (larger y) to the front.
bool DrawnOver(const SPicture& picture, float x, float y) {
    const CEntity& entity = *picture.entity;
    if (entity.GetPositionZ() != 0.0f)
        return entity.GetPositionZ() < 0.0f;
    return entity.GetPositionY() < y || (entity.GetPositionY() == y && entity.GetPositionX() > x);
}

// How far the opaque part of the picture lies from the box on the screen;
// negative, how deep it reaches into it.
float PictureApart(const CProcess& camera, int width, int height, const SPicture& picture,
                   const SScreenBox& box, float within) {
    const SGroundPoint topLeft = ShownAt(camera, width, height, *picture.entity, picture.left, picture.top);
    const SGroundPoint topRight = ShownAt(camera, width, height, *picture.entity, picture.right, picture.top);
    const SGroundPoint bottomLeft =
        ShownAt(camera, width, height, *picture.entity, picture.left, picture.bottom);
    const SScreenBox whole{std::min(topLeft.x, bottomLeft.x), topLeft.y, std::max(topRight.x, bottomLeft.x),
                           bottomLeft.y};
    // The whole frame is no nearer than its opaque part.
    if (const float frame = Apart(box, whole); frame >= within)
        return frame;
    float least = 1e9f;
    const float rows = static_cast<float>(picture.rows.size());
    for (std::size_t row = 0; row < picture.rows.size(); ++row) {
        const auto [from, to] = picture.rows[row];
        if (from < 0.0f)
            continue;
        const float down = (static_cast<float>(row) + 0.5f) / rows;
        const float y = topLeft.y + (bottomLeft.y - topLeft.y) * down;
        const float x0 = topLeft.x + (bottomLeft.x - topLeft.x) * down;
        least = std::min(
            least, Apart(box, x0 + (topRight.x - topLeft.x) * from, x0 + (topRight.x - topLeft.x) * to, y));
    }
    return least;
}

// The rectangles the level's walls close round: every thing's walls in the
// sample are boxes of four walls each, one after another. Only those of
// the thing named, when a name is given.
std::vector<SGroundBox> WalledBoxes(CLevel& level, std::string_view only = {}) {
    std::vector<SGroundBox> boxes;
    for (int i = 0; i < level.GetEntityCount(); ++i) {
        const std::string key = level.GetEntityKeyAt(i);
        const CEntity& entity = *level.GetEntityAt(i);
        if (key.starts_with("npc") || key == "player" || (!only.empty() && key != only))
            continue;
        for (int w = 0; w < entity.GetWallsInUse(); ++w) {
            float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
            entity.GetWall(w, x1, y1, x2, y2);
            if (w % 4 == 0)
                boxes.push_back({1e9f, 1e9f, -1e9f, -1e9f});
            SGroundBox& box = boxes.back();
            box = {std::min({box.x1, x1, x2}), std::min({box.y1, y1, y2}), std::max({box.x2, x1, x2}),
                   std::max({box.y2, y1, y2})};
        }
    }
    return boxes;
}

} // namespace

class SampleSceneryTest : public SampleViewsTest {
protected:
    // The level entered as a new game enters it, the player in it.
    CLevel& Enter(const char* name) {
        const std::string file = std::string("data/levels/") + name + ".ls";
        std::filesystem::create_symlink(SourcePath(file.c_str()), dir.Path() / file);
        SetGlobals({{"player_directory", "data/characters/player/"}, {"spawnx", "0"}});
        CLevel& level = *EnterLevel(file);
        walled_ = WalledBoxes(level);
        // A walk into a way out ends in the next level.
        for (const SLevelTrigger& way : LevelTriggers(level, {}, "changelevel"))
            walled_.push_back({way.x1, way.y1, way.x2, way.y2});
        pictures_ = SceneryPictures(level);
        EXPECT_FALSE(pictures_.empty()) << name;
        // His picture's box above his feet, and the box of his walls.
        const CRenderer& him = *g_rendererCache->GetRenderer(kPlayerWalking);
        figure_ = {him.GetBox().x1, 0.0f, him.GetBox().x2, him.GetBox().y2};
        feet_ = {1e9f, 1e9f, -1e9f, -1e9f};
        for (const CRendererWall& wall : him.GetWalls())
            feet_ = {std::min({feet_.x1, wall.x1, wall.x2}), std::min({feet_.y1, wall.y1, wall.y2}),
                     std::max({feet_.x2, wall.x1, wall.x2}), std::max({feet_.y2, wall.y1, wall.y2})};
        EXPECT_LT(feet_.x1, feet_.x2) << kPlayerWalking;
        return level;
    }

    // Whether the player stands at (x, y) on his walk: inside the level's
    // ground, his walls clear of every thing's and of the ways out.
    bool Stands(float x, float y) const {
        if (IsPointOutsideArea(x, y))
            return false;
        return std::none_of(walled_.begin(), walled_.end(), [&](const SGroundBox& box) {
            return x + feet_.x2 > box.x1 && x + feet_.x1 < box.x2 && y + feet_.y2 > box.y1 &&
                   y + feet_.y1 < box.y2;
        });
    }

    // Where a character standing at (x, y) shows on the screen.
    SScreenBox FigureAt(CLevel& level, const CProcess& camera, int width, int height, float x, float y) {
        CEntity figure(&level);
        figure.SetPosition(x, y, 0.0f);
        const SGroundPoint a = ShownAt(camera, width, height, figure, figure_.x1, figure_.y2);
        const SGroundPoint b = ShownAt(camera, width, height, figure, figure_.x2, figure_.y1);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }

    // How far the pictures drawn over a character at (x, y) lie from him
    // on the screen (the least of them; negative: how deep the deepest
    // reaches into him), of those whose key begins as one of `kinds` (all
    // when none), and which picture that is.
    std::pair<float, std::string> UnderPictures(CLevel& level, const CProcess& camera, int width, int height,
                                                float x, float y, std::vector<std::string> kinds = {}) {
        const SScreenBox box = FigureAt(level, camera, width, height, x, y);
        std::pair<float, std::string> least{1e9f, ""};
        for (const SPicture& picture : pictures_) {
            if (!kinds.empty() && std::none_of(kinds.begin(), kinds.end(), [&](const std::string& kind) {
                    return picture.key.starts_with(kind);
                }))
                continue;
            if (std::fabs(picture.entity->GetPositionX() - x) > 400.0f ||
                std::fabs(picture.entity->GetPositionY() - y) > 400.0f || !DrawnOver(picture, x, y))
                continue;
            const float apart = PictureApart(camera, width, height, picture, box, least.first);
            if (apart < least.first)
                least = {apart, picture.key};
        }
        return least;
    }

    // How far the character at (x, y) shows from the menu buttons' column.
    float FromMenuColumn(CLevel& level, const CProcess& camera, int width, int height, float x, float y) {
        SScreenBox column{1e9f, 1e9f, -1e9f, -1e9f};
        for (const char* button : kMenuButtons) {
            const CRendererBox& box = g_rendererCache->GetRenderer(button)->GetBox();
            column = {std::min(column.left, box.x1), std::min(column.top, -box.y2),
                      std::max(column.right, box.x2), std::max(column.bottom, -box.y1)};
        }
        const SScreenBox shown{column.left * width / 1024.0f, column.top * height / 768.0f,
                               column.right * width / 1024.0f, column.bottom * height / 768.0f};
        return Apart(shown, FigureAt(level, camera, width, height, x, y));
    }

    // The ground box of a character standing at (x, y), as the camera
    // keeps it in view.
    SGroundBox GroundBoxAt(float x, float y) const {
        return {x + figure_.x1, y + feet_.y1, x + figure_.x2, y + figure_.y2};
    }

    std::vector<SGroundBox> walled_;
    std::vector<SPicture> pictures_;
    SGroundBox figure_, feet_;
};

// Wherever a fight of the sample reaches (about each foe's place and post,
// and in the guards' yard), the player and his foe are drawn clear of the
// scenery's pictures and of the menu buttons' column, at every resolution
// the video screen offers, the camera following him or leaning toward his
// foe: Black Hannu's fight once went inside the south tent's picture, drawn
// over both fighters.
TEST_F(SampleSceneryTest, EveryFightOfTheSampleIsDrawnClearOfTheSceneryAndTheMenuButtons) {
    for (const char* name : kViewedLevels) {
        CLevel& level = Enter(name);
        const SCameraLevel rules = CameraLevelOf(level);
        // Each fight: where it happens, and the ground it reaches.
        struct SFight {
            std::string name;
            SGroundPoint at;
            std::vector<SGroundPoint> ground;
        };
        std::vector<SFight> fights;
        const auto around = [&](const std::string& fight, SGroundPoint at) {
            SFight reach{fight, at, {}};
            for (float dy = -kFightReach; dy <= kFightReach; dy += 10.0f)
                for (float dx = -kFightReach; dx <= kFightReach; dx += 10.0f)
                    if (std::hypot(dx, dy) <= kFightReach && Stands(at.x + dx, at.y + dy))
                        reach.ground.push_back({at.x + dx, at.y + dy});
            fights.push_back(std::move(reach));
        };
        for (int i = 0; i < level.GetEntityCount(); ++i) {
            const std::string key = level.GetEntityKeyAt(i);
            CEntity& npc = *level.GetEntityAt(i);
            if (!key.starts_with("npc") || !FightsThePlayer(npc))
                continue;
            around(key, {npc.GetPositionX(), npc.GetPositionY()});
            if (const CEntity* const post = level.FindEntity(npc.GetVariable("follow_entity")->GetString()))
                around(key + "'s post", {post->GetPositionX(), post->GetPositionY()});
        }
        // The yard where the guards fight whoever comes in, and a blow's
        // length about it.
        if (const std::vector<SGroundBox> rects = TriggersRunning(level, "guard_yard"); !rects.empty()) {
            SGroundBox yard = rects.front();
            for (const SGroundBox& rect : rects)
                yard = {std::min(yard.x1, rect.x1), std::min(yard.y1, rect.y1), std::max(yard.x2, rect.x2),
                        std::max(yard.y2, rect.y2)};
            SFight reach{"the yard", MiddleOf(yard), {}};
            for (float y = yard.y1 - kBlowLength; y <= yard.y2 + kBlowLength; y += 10.0f)
                for (float x = yard.x1 - kBlowLength; x <= yard.x2 + kBlowLength; x += 10.0f)
                    if (Stands(x, y))
                        reach.ground.push_back({x, y});
            fights.push_back(std::move(reach));
        }
        for (const SFight& fight : fights) {
            EXPECT_FALSE(fight.ground.empty()) << name << ": " << fight.name;
            std::pair<float, std::string> pictures{1e9f, ""};
            float column = 1e9f;
            SGroundPoint worst{}, worstColumn{};
            for (const SGroundPoint at : fight.ground)
                for (int resolution = 0; resolution < kOfferedResolutionCount; ++resolution) {
                    const int width = g_resolutionWidths[resolution],
                              height = g_resolutionHeights[resolution];
                    const float zoom = static_cast<float>(width / 2);
                    const SGroundBox him = GroundBoxAt(at.x, at.y);
                    for (const SGroundPoint aim :
                         {MiddleOf(him), LeadCameraToward(MiddleOf(him), fight.at)}) {
                        CProcess camera;
                        PlaceCamera(camera, rules, FollowingCameraSpot(rules, aim, zoom, &him));
                        const auto under = UnderPictures(level, camera, width, height, at.x, at.y);
                        if (under.first < pictures.first) {
                            pictures = under;
                            worst = at;
                        }
                        const float apart = FromMenuColumn(level, camera, width, height, at.x, at.y);
                        if (apart < column) {
                            column = apart;
                            worstColumn = at;
                        }
                    }
                }
            std::printf(
                "%s: %s, %zu places: %.0f px from the pictures drawn over him (%s at %.0f, %.0f), %.0f px "
                "from the menu column (at %.0f, %.0f)\n",
                name, fight.name.c_str(), fight.ground.size(), pictures.first, pictures.second.c_str(),
                worst.x, worst.y, column, worstColumn.x, worstColumn.y);
            EXPECT_GE(pictures.first, 0.0f) << name << ": " << fight.name << " under " << pictures.second
                                            << " at " << worst.x << ", " << worst.y;
            EXPECT_GE(column, 0.0f) << name << ": " << fight.name << " behind the menu column at "
                                    << worstColumn.x << ", " << worstColumn.y;
        }
    }
}

// Wherever the player walks, the camera following him, he is drawn clear
// of the buildings' pictures (their walls keep him out from behind them)
// and of the menu buttons' column, at every resolution the video screen
// offers: he once walked into the picture of the last house by the yard,
// over its roof and through its wall by the door, and stood half behind
// the column at the hollow's west edge. The ground is looked at on a grid
// of 32 units, and on one of 8 wherever a place of the coarse grid nearby
// comes within 96 pixels of a picture or of the column or cannot be stood
// on: from a place of the coarse grid to one of the fine grid within its
// square the player moves less than 46 units, and pictures and column
// move on the screen less than a pixel and a half for each.
TEST_F(SampleSceneryTest, NoWalkTakesThePlayerBehindABuildingOrTheMenuButtons) {
    constexpr float kCoarse = 32.0f, kFine = 8.0f, kNear = 96.0f;
    for (const char* name : kViewedLevels) {
        CLevel& level = Enter(name);
        const SCameraLevel rules = CameraLevelOf(level);
        const std::vector<std::string> buildings(std::begin(kBuildings), std::end(kBuildings));
        int places = 0;
        std::pair<float, std::string> pictures{1e9f, ""};
        float column = 1e9f;
        SGroundPoint worst{}, worstColumn{};
        // The least of both margins at the place, kept with the worst.
        const auto look = [&](float x, float y) {
            float least = 1e9f;
            ++places;
            const SGroundBox him = GroundBoxAt(x, y);
            for (int resolution = 0; resolution < kOfferedResolutionCount; ++resolution) {
                const int width = g_resolutionWidths[resolution], height = g_resolutionHeights[resolution];
                CProcess camera;
                PlaceCamera(camera, rules,
                            FollowingCameraSpot(rules, MiddleOf(him), static_cast<float>(width / 2), &him));
                const auto under = UnderPictures(level, camera, width, height, x, y, buildings);
                if (under.first < pictures.first) {
                    pictures = under;
                    worst = {x, y};
                }
                const float apart = FromMenuColumn(level, camera, width, height, x, y);
                if (apart < column) {
                    column = apart;
                    worstColumn = {x, y};
                }
                least = std::min({least, under.first, apart});
            }
            return least;
        };
        // The coarse grid's places: the least margin, or none where he
        // cannot stand.
        const int columns = static_cast<int>((rules.bounds.x2 - rules.bounds.x1) / kCoarse) + 1;
        const int rows = static_cast<int>((rules.bounds.y2 - rules.bounds.y1) / kCoarse) + 1;
        std::vector<std::optional<float>> coarse(static_cast<std::size_t>(columns * rows));
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < columns; ++col) {
                const float x = rules.bounds.x1 + kCoarse * col, y = rules.bounds.y1 + kCoarse * row;
                if (Stands(x, y))
                    coarse[row * columns + col] = look(x, y);
            }
        // Each square of the coarse grid near a picture, the column or what
        // he cannot stand on, on the fine grid.
        for (int row = 0; row + 1 < rows; ++row)
            for (int col = 0; col + 1 < columns; ++col) {
                bool near = false;
                for (const int corner : {0, 1, columns, columns + 1}) {
                    const std::optional<float>& at = coarse[row * columns + col + corner];
                    near = near || !at || *at < kNear;
                }
                if (!near)
                    continue;
                const float x0 = rules.bounds.x1 + kCoarse * col, y0 = rules.bounds.y1 + kCoarse * row;
                for (float y = y0; y <= y0 + kCoarse; y += kFine)
                    for (float x = x0; x <= x0 + kCoarse; x += kFine)
                        if ((x != x0 && x != x0 + kCoarse) || (y != y0 && y != y0 + kCoarse))
                            if (Stands(x, y))
                                look(x, y);
            }
        if (pictures.second.empty())
            std::printf("%s: %d places: no building drawn over him", name, places);
        else
            std::printf("%s: %d places: %.0f px from the buildings drawn over him (%s at %.0f, %.0f)", name,
                        places, pictures.first, pictures.second.c_str(), worst.x, worst.y);
        std::printf(", %.0f px from the menu column (at %.0f, %.0f)\n", column, worstColumn.x, worstColumn.y);
        EXPECT_GE(pictures.first, 0.0f)
            << name << ": under " << pictures.second << " at " << worst.x << ", " << worst.y;
        EXPECT_GE(column, 0.0f) << name << ": behind the menu column at " << worstColumn.x << ", "
                                << worstColumn.y;
    }
}

// Nothing unseen stands across a way out: each row of it that the player
// can come along from inside the level ends in it, not against the wall
// off the level's north-west corner, which nothing on the screen shows.
// That wall once covered the north half of the hollow's way back to the
// meadow, and a walk west along the road's north verge stopped beside it.
TEST_F(SampleSceneryTest, NoUnseenWallStandsAcrossAWayOut) {
    constexpr float kStep = 4.0f, kApproach = 64.0f;
    for (const char* name : kViewedLevels) {
        CLevel& level = Enter(name);
        const SCameraLevel rules = CameraLevelOf(level);
        const std::vector<SGroundBox> unseen = WalledBoxes(level, "struc_westedge");
        EXPECT_FALSE(unseen.empty()) << name;
        int rows = 0;
        for (const SLevelTrigger& way : LevelTriggers(level, {}, "changelevel")) {
            // He comes to it from the level's side of it: from the east to
            // one by the west edge, from the west to one by the east edge.
            const bool byWest = way.MiddleX() - rules.bounds.x1 < rules.bounds.x2 - way.MiddleX();
            for (float y = way.y1 - feet_.y1; y + feet_.y2 <= way.y2; y += kStep, ++rows)
                for (float on = 1.0f; on <= kApproach; on += kStep) {
                    const float x = byWest ? way.x2 - feet_.x1 + on : way.x1 - feet_.x2 - on;
                    const bool walled = std::any_of(unseen.begin(), unseen.end(), [&](const SGroundBox& box) {
                        return x + feet_.x2 > box.x1 && x + feet_.x1 < box.x2 && y + feet_.y2 > box.y1 &&
                               y + feet_.y1 < box.y2;
                    });
                    EXPECT_FALSE(walled) << name << ": the way to " << way.description
                                         << " is walled off unseen at " << x << ", " << y;
                    if (walled)
                        break;
                }
        }
        EXPECT_GT(rows, 0) << name;
    }
}
