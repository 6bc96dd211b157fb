// The camera over the sample levels keeps the player in view wherever he can
// walk: at the edges of a tilted and of a flat level, where the bounds once
// held it back while he walked on out of the screen, and in the fight
// stance with the pointer at the view's corners, where its lead toward the
// pointer once left him at the screen's edge or beyond it. It leads as far
// as he still shows whole, and a locked level's view stays on its ground.
// Its rules from plain values tell where it comes to rest, and a point
// projected from there is the point the pointer picks, as the end-to-end
// tests click.
#include "tests/world/level_fixture.h"

#include "runtime/graphics/scene.h"
#include "runtime/graphics/world_to_screen.h"
#include "world/level/level_globals.h"
#include "world/view/camera_target.h"

#include <algorithm>
#include <cmath>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kScreenWidth = 1024, kScreenHeight = 768;

class LevelCameraTest : public LevelTest {
protected:
    CLevel* Enter(const char* name, const char* zoom) {
        const std::string file = std::string("data/levels/") + name + ".ls";
        std::filesystem::create_symlink(SourcePath(file.c_str()), dir.Path() / file);
        ReadShippedGlobals();
        SetGlobals({{"player_present", "1"},
                    {"player_directory", "data/characters/player/"},
                    {"camera_zoom", zoom},
                    {"time_tic", "1000"},
                    {"time_hour", "12"},
                    {"spawnx", "0"}});
        CLevel* const level = EnterLevel(file);
        // Nobody to come for him or stand in his way.
        for (int i = level->GetEntityCount() - 1; i >= 0; --i)
            if (std::string(level->GetEntityKeyAt(i)).starts_with("npc"))
                level->RemoveEntity(level->GetEntityKeyAt(i));
        return level;
    }

    // The player placed, the pointer at a pixel of the frame, and the
    // camera given time to settle; false with a message when a corner of
    // his bounds shows outside the level's view. On a locked level, whose
    // view stays on its ground, only the part of him on the ground counts
    // (by the north edge his head reaches past it). A corner on the view's
    // edge may show up to a pixel past it: the drawing shifts by half a
    // unit onto pixel centres.
    ::testing::AssertionResult InViewAt(CLevel& level, float x, float y, int pointerX, int pointerY) {
        CEntity& player = *level.FindPlayer();
        player.SetPosition(x, y, 0.0f);
        player.Update(false);
        engine->GetInput().SetMousePosition(pointerX, pointerY);
        for (int tick = 0; tick < 60; ++tick)
            engine->UpdateProcesses();
        const platform::Viewport view = ProcessViewport(level, kScreenWidth, kScreenHeight);
        SGroundBox ground{-1e9f, -1e9f, 1e9f, 1e9f};
        if (level.GetVariable("camera_lock")->IsTrue())
            ground = {level.GetVariable("boundx1")->GetFloat(), level.GetVariable("boundy1")->GetFloat(),
                      level.GetVariable("boundx2")->GetFloat(), level.GetVariable("boundy2")->GetFloat()};
        constexpr float kPixel = 1.0f;
        for (const float boundX : {player.GetBoundX1(), player.GetBoundX2()})
            for (const float boundY : {player.GetBoundY1(), player.GetBoundY2()}) {
                const float cornerX = std::clamp(boundX, ground.x1, ground.x2);
                const float cornerY = std::clamp(boundY, ground.y1, ground.y2);
                float sx = 0, sy = 0;
                WorldToScreen(level, kScreenWidth, kScreenHeight, cornerX, cornerY, 0.0f, sx, sy);
                if (sx < view.x - kPixel || sx > view.x + view.width + kPixel || sy < view.y - kPixel ||
                    sy > view.y + view.height + kPixel)
                    return ::testing::AssertionFailure()
                           << "(" << cornerX << ", " << cornerY << ") shows at (" << sx << ", " << sy << ")";
            }
        return ::testing::AssertionSuccess();
    }
};

struct SSpot {
    float x, y;
};

// As far as he can walk toward each edge and corner.
std::vector<SSpot> EdgesOf(CLevel& level) {
    const float x1 = level.GetVariable("boundx1")->GetFloat() + 51.0f;
    const float x2 = level.GetVariable("boundx2")->GetFloat() - 51.0f;
    const float y1 = level.GetVariable("boundy1")->GetFloat() + 26.0f;
    const float y2 = level.GetVariable("boundy2")->GetFloat() - 26.0f;
    const float mx = (x1 + x2) / 2.0f, my = (y1 + y2) / 2.0f;
    return {{x2, my}, {x1, my}, {mx, y2}, {mx, y1}, {x1, y1}, {x2, y2}};
}

} // namespace

// The tilted village and the flat meadow, at the zooms of the smaller
// resolutions and the default one.
TEST_F(LevelCameraTest, KeepsHimInViewAtTheLevelsEdgesAndInTheFightStance) {
    const struct {
        const char* level;
        const char* zoom;
    } cases[] = {
        {"village", "320"}, {"village", "400"}, {"village", "512"}, {"meadow", "320"}, {"meadow", "400"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " at " + c.zoom);
        CLevel& level = *Enter(c.level, c.zoom);
        for (const SSpot& spot : EdgesOf(level))
            EXPECT_TRUE(InViewAt(level, spot.x, spot.y, 512, 321)) << spot.x << ", " << spot.y;
        // In the fight stance in the middle, the pointer in each corner.
        SetGlobals({{"state", "fighting"}});
        const float mx = level.GetVariable("boundx2")->GetFloat() / 2.0f;
        const float my = level.GetVariable("boundy1")->GetFloat() / 2.0f;
        for (const auto& [px, py] : {std::pair{0, 0}, {1023, 0}, {0, 640}, {1023, 640}})
            EXPECT_TRUE(InViewAt(level, mx, my, px, py)) << px << ", " << py;
        std::filesystem::remove(dir.Path() / "data/levels" / (std::string(c.level) + ".ls"));
    }
}

// The player in the middle and at the edges of the tilted village and the
// flat meadow, walking and in the fight stance: the camera settles where
// its rules put it from the level's bounds, angle and zoom and the
// player's box, and the pointer on the frame point projected from there
// picks the ground point it was projected from.
TEST_F(LevelCameraTest, ComesToRestWhereItsRulesSayAndPicksWhatItsProjectionShows) {
    for (const char* name : {"village", "meadow"}) {
        SCOPED_TRACE(name);
        CLevel& level = *Enter(name, "320");
        SCameraLevel rules;
        rules.bounds = {level.GetVariable("boundx1")->GetFloat(), level.GetVariable("boundy1")->GetFloat(),
                        level.GetVariable("boundx2")->GetFloat(), level.GetVariable("boundy2")->GetFloat()};
        rules.tilted = level.GetVariable("angle")->GetInt() != 0;
        rules.locked = level.GetVariable("camera_lock")->IsTrue();
        const SSpot middle{(rules.bounds.x1 + rules.bounds.x2) / 2.0f,
                           (rules.bounds.y1 + rules.bounds.y2) / 2.0f};
        std::vector<SSpot> spots = EdgesOf(level);
        spots.push_back(middle);
        for (const bool fighting : {false, true}) {
            SetGlobals({{"state", fighting ? "fighting" : "normal"}});
            for (const SSpot& spot : spots) {
                SCOPED_TRACE(std::to_string(spot.x) + ", " + std::to_string(spot.y) +
                             (fighting ? " fighting" : ""));
                CEntity& player = *level.FindPlayer();
                player.SetPosition(spot.x, spot.y, 0.0f);
                player.Update(false);
                const SGroundBox box{player.GetBoundX1(), player.GetBoundY1(), player.GetBoundX2(),
                                     player.GetBoundY2()};
                // A point ahead of him toward the level's middle, where a
                // fight's pointer rests.
                const SGroundPoint point{player.GetCenterX() + (spot.x < middle.x ? 120.0f : -120.0f),
                                         player.GetCenterY() + (spot.y < middle.y ? 60.0f : -60.0f)};
                SGroundPoint aim{player.GetCenterX(), player.GetCenterY()};
                if (fighting)
                    aim = LeadCameraToward(aim, point);
                const SCameraSpot rest = FollowingCameraSpot(rules, aim, 320.0f, &box);

                CProcess camera;
                camera.SetView(0.0f, 0.0f, 1.0f, kLevelViewHeight, kLevelViewAspect);
                camera.SetPosition(rest.x, rest.y, rest.z);
                camera.SetRotation(0.0f, -CameraTiltOf(rules), 0.0f);
                float sx = 0, sy = 0;
                WorldToScreen(camera, kScreenWidth, kScreenHeight, point.x, point.y, 0.0f, sx, sy);
                engine->GetInput().SetMousePosition(static_cast<int>(std::lround(sx)),
                                                    static_cast<int>(std::lround(sy)));
                for (int tick = 0; tick < 90; ++tick)
                    engine->UpdateProcesses();

                // The pointer stands on whole pixels, and the drawing shifts
                // by half a unit onto pixel centres: the pick lands within
                // a unit or two, and a fight's lead follows it halfway.
                EXPECT_NEAR(level.GetPositionX(), rest.x, 1.0f);
                EXPECT_NEAR(level.GetPositionY(), rest.y, 1.0f);
                EXPECT_NEAR(level.GetPositionZ(), rest.z, 0.5f);
                ASSERT_TRUE(g_cursorOnGround);
                EXPECT_NEAR(g_mouseWorldX, point.x, 2.0f);
                EXPECT_NEAR(g_mouseWorldY, point.y, 2.0f);
            }
        }
        std::filesystem::remove(dir.Path() / "data/levels" / (std::string(name) + ".ls"));
    }
}

// The camera's rules on a flat level of 2048 and on the locked meadow (1024
// across, so that at the zoom of 512 the view is as wide as its ground),
// with a box the player's size about his middle (32 across, 72 high): the
// fight's lead toward the pointer
// goes its full 300 across and 225 up or down unless the player would no
// longer show whole, and the locked view never leaves its ground, also when
// the player stands by its edge.
TEST(CameraRules, TheLeadGoesAsFarAsThePlayerShowsWholeAndALockedViewStaysOnItsGround) {
    const SCameraLevel flat{{0.0f, -2048.0f, 2048.0f, 0.0f}, false, false, kLevelViewAspect};
    const SCameraLevel meadow{{0.0f, -1024.0f, 1024.0f, 0.0f}, false, true, kLevelViewAspect};
    const auto boxAt = [](float x, float y) {
        return SGroundBox{x - 16.0f, y - 36.0f, x + 16.0f, y + 36.0f};
    };
    const struct {
        const char* name;
        SCameraLevel level;
        float zoom;
        SGroundPoint player, pointer;
        bool fighting;
        SGroundPoint rest;
    } cases[] = {
        {"pointer far right: the whole lead",
         flat,
         320.0f,
         {1000, -1000},
         {1700, -1000},
         true,
         {1300, -1000}},
        {"pointer near: halfway", flat, 320.0f, {1000, -1000}, {1200, -1100}, true, {1100, -1050}},
        // The view reaches 320 x 0.627 up and down: with the whole lead up
        // his feet would fall below it, so they stand at its lower edge.
        {"pointer far up: as far as his feet show",
         flat,
         320.0f,
         {1000, -1000},
         {1000, -300},
         true,
         {1000, -1036.0f + 320.0f * kLevelViewAspect}},
        {"walking by the meadow's west gate", meadow, 512.0f, {60, -500}, {60, -500}, false, {512, -500}},
        {"fighting by the west gate, pointer beyond it",
         meadow,
         640.0f,
         {60, -500},
         {-400, -500},
         true,
         {512, -500}},
        {"walking by the meadow's east gate", meadow, 512.0f, {964, -500}, {964, -500}, false, {512, -500}},
        {"a box reaching past the meadow's edge", meadow, 512.0f, {10, -500}, {10, -500}, false, {512, -500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SGroundBox box = boxAt(c.player.x, c.player.y);
        const SGroundPoint aim = c.fighting ? LeadCameraToward(c.player, c.pointer) : c.player;
        const SCameraSpot rest = FollowingCameraSpot(c.level, aim, c.zoom, &box);
        EXPECT_NEAR(rest.x, c.rest.x, 0.01f);
        EXPECT_NEAR(rest.y, c.rest.y, 0.01f);
    }
}

// The meadow as the program runs it, wider than the view at the default
// zoom: by either gate the camera stays over the ground, 512 in from its
// edge, walking or fighting with the pointer toward the edge; at the zoom
// of 320 a fight's pointer at the frame's right edge leads the camera 300
// ahead of him.
TEST_F(LevelCameraTest, TheMeadowsViewStaysOnItsGroundAndAFightLeadsItsWholeWay) {
    const struct {
        const char* zoom;
        SSpot spot;
        const char* state;
        int pointerX;
        float restX; // from the player's middle when leading, else on the ground
        bool lead;
    } cases[] = {
        {"512", {60, -500}, "normal", 512, 512.0f, false},
        {"512", {1988, -500}, "normal", 512, 2048.0f - 512.0f, false},
        {"512", {60, -500}, "fighting", 0, 512.0f, false},
        {"512", {1988, -500}, "fighting", 1023, 2048.0f - 512.0f, false},
        {"320", {300, -500}, "fighting", 1023, 300.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zoom) + " " + c.state + " at " + std::to_string(c.spot.x));
        CLevel& level = *Enter("meadow", c.zoom);
        SetGlobals({{"state", c.state}});
        CEntity& player = *level.FindPlayer();
        player.SetPosition(c.spot.x, c.spot.y, 0.0f);
        player.Update(false);
        engine->GetInput().SetMousePosition(c.pointerX, 321);
        for (int tick = 0; tick < 90; ++tick)
            engine->UpdateProcesses();
        const float expected = c.lead ? player.GetCenterX() + c.restX : c.restX;
        EXPECT_NEAR(level.GetPositionX(), expected, 1.0f);
        std::filesystem::remove(dir.Path() / "data/levels/meadow.ls");
    }
}
