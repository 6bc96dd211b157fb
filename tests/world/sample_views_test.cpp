// What the player sees of the sample levels, worked out from the level
// files by the camera's own rules (world/view/camera_target.h) and the
// drawing's projection: every character stands where the view can reach
// him, the hollow's poacher shows to a player fighting Black Hannu by the
// fire, whose view once never reached the corner he shot from, and the
// player fighting anywhere in the sample is drawn above the skill tab.
#include "tests/world/level_fixture.h"

#include "core/resources/renderer.h"
#include "core/resources/renderer_cache.h"
#include "runtime/graphics/scene.h"
#include "runtime/graphics/world_to_screen.h"
#include "world/triggers/trigger_cells.h"
#include "world/view/camera_target.h"

#include <algorithm>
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

// The window sizes of a new game's zooms: 640 x 480 at 320, 800 x 600 at
// 400.
struct SWindow {
    int width, height;
    float zoom;
};
constexpr SWindow kFightWindows[] = {{640, 480, 320.0f}, {800, 600, 400.0f}};
// The top of the skill tab above the dashboard, in the interface's frame of
// 1024 x 768 (its picture's top; the dashboard's plate starts lower).
constexpr const char* kSkillTab = "data/ui/game/skillslot.rs";
// The player in the fight stance stands in this box about his feet.
constexpr float kPlayerHalfWidth = 16.0f, kPlayerFoot = 8.0f, kPlayerHead = 64.0f;
// He fights a foe from a blow's length off, the camera leaning toward the
// pointer on the foe.
constexpr float kBlowLength = 70.0f;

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
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            for (int index = 0; index < level.GetVariable(TriggerCountName(row, column))->GetInt(); ++index) {
                const CTriggerRef trigger{row, column, index};
                const auto field = [&](const char* name) { return level.GetVariable(trigger.Name(name)); };
                if (std::string(field("description")->GetString()) != "guard_yard")
                    continue;
                const float x1 = std::min(field("x1")->GetFloat(), field("x2")->GetFloat());
                const float x2 = std::max(field("x1")->GetFloat(), field("x2")->GetFloat());
                const float y1 = std::min(field("y1")->GetFloat(), field("y2")->GetFloat());
                const float y2 = std::max(field("y1")->GetFloat(), field("y2")->GetFloat());
                for (const float x : {x1, (x1 + x2) / 2.0f, x2})
                    for (const float y : {y1, (y1 + y2) / 2.0f, y2})
                        places.push_back({"the yard", {x, y}, {x, y + kBlowLength}});
            }
    return places;
}

} // namespace

// Wherever a fight of the sample happens, the player fighting there is
// drawn above the skill tab and the dashboard at 640 x 480 and 800 x 600:
// the camera, held inside the level's bounds, stops short of its lower
// edge, and the guards' yard once lay against the village's, where the
// player walked down behind the tab and was struck unseen.
TEST_F(SampleViewsTest, ThePlayerFightingAnywhereInTheSampleIsDrawnAboveTheDashboard) {
    const CRendererBox& tab = g_rendererCache->GetRenderer(kSkillTab)->GetBox();
    ASSERT_LT(tab.y1, tab.y2) << kSkillTab;
    // The tab's top as a share of the screen's height, from the top.
    const float tabTop = -tab.y2 / 768.0f;
    for (const char* name : kViewedLevels) {
        CLevel& level = Load(name);
        const SCameraLevel rules = CameraLevelOf(level);
        const std::vector<SFightPlace> places = FightPlaces(level);
        EXPECT_FALSE(places.empty()) << name;
        // The least room under him at each place, for the log.
        std::map<std::string, std::pair<float, float>> least;
        for (SFightPlace place : places)
            for (const SWindow& window : kFightWindows) {
                // He stands inside the level.
                place.player.y = std::max(place.player.y, rules.bounds.y1 + kPlayerFoot);
                const SGroundBox player{place.player.x - kPlayerHalfWidth, place.player.y - kPlayerFoot,
                                        place.player.x + kPlayerHalfWidth, place.player.y + kPlayerHead};
                const SGroundPoint aim = LeadCameraToward(MiddleOf(player), place.foe);
                const SCameraSpot spot = FollowingCameraSpot(rules, aim, window.zoom, &player);
                CProcess camera;
                camera.SetView(0.0f, 0.0f, 1.0f, kLevelViewHeight, rules.aspect);
                camera.SetPosition(spot.x, spot.y, spot.z);
                camera.SetRotation(0.0f, -CameraTiltOf(rules), 0.0f);
                float sx = 0.0f, feet = 0.0f;
                WorldToScreen(camera, window.width, window.height, place.player.x, player.y1, 0.0f, sx, feet);
                const float clear = tabTop * static_cast<float>(window.height) - feet;
                const std::string at =
                    place.name + " at " + std::to_string(window.width) + "x" + std::to_string(window.height);
                const auto [kept, added] = least.try_emplace(at, clear, place.player.y - rules.bounds.y1);
                if (!added && clear < kept->second.first)
                    kept->second = {clear, place.player.y - rules.bounds.y1};
                EXPECT_GT(clear, 0.0f) << name << ": " << place.name << ", he at (" << place.player.x << ", "
                                       << place.player.y << ") at " << window.width << "x" << window.height;
            }
        for (const auto& [at, room] : least)
            std::printf("%s: %s, his feet %.0f pixels above the tab, %.0f from the lower edge\n", name,
                        at.c_str(), room.first, room.second);
    }
}
