// What the player sees of the sample levels, worked out from the level
// files by the camera's own rules (world/view/camera_target.h) and the
// drawing's projection: every character stands where the view can reach
// him, and the hollow's poacher shows to a player fighting Black Hannu by
// the fire, whose view once never reached the corner he shot from.
#include "tests/world/level_fixture.h"

#include "runtime/graphics/scene.h"
#include "runtime/graphics/world_to_screen.h"
#include "world/view/camera_target.h"

#include <filesystem>
#include <string>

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
