// Where a point of the level shows in the game's view, worked out from a
// saved game as the player sees it, by the game's own rules: the camera at
// rest as it follows the player (world/view/camera_target.h) and the
// drawing's projection (runtime/graphics/world_to_screen.h). Points are of
// the 1024 x 768 screen frame the pointer moves in; the level's view is the
// frame's top part above the HUD.
#pragma once

#include "core/entities/process.h"
#include "runtime/graphics/world_to_screen.h"
#include "tests/e2e/saved_level.h"
#include "world/view/camera_target.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

struct SFramePoint {
    int x = 0;
    int y = 0;
};

namespace level_view {

inline constexpr int kFrameWidth = 1024;
inline constexpr int kFrameHeight = 768;
// The player's box about the spot he stands on, as his figure's renderer
// files give it: 16 to each side, from 8 below to 64 above.
inline constexpr SGroundBox kPlayerBox{-16.0f, -8.0f, 16.0f, 64.0f};

inline float Number(const std::optional<std::string>& text, float otherwise) {
    return text && !text->empty() ? std::strtof(text->c_str(), nullptr) : otherwise;
}

// The camera's view of the saved level.
inline SCameraLevel CameraLevelOf(const std::string& level) {
    SCameraLevel camera;
    camera.bounds = {Number(SavedGlobal(level, "boundx1"), 0.0f), Number(SavedGlobal(level, "boundy1"), 0.0f),
                     Number(SavedGlobal(level, "boundx2"), 0.0f),
                     Number(SavedGlobal(level, "boundy2"), 0.0f)};
    camera.tilted = static_cast<int>(Number(SavedGlobal(level, "angle"), 0.0f)) != 0;
    camera.locked = Number(SavedGlobal(level, "camera_lock"), 0.0f) != 0.0f;
    return camera;
}

// The frame point over the ground point (x, y) of the saved level, with
// the camera following the player come to rest; in a fight stance it
// leads toward the pointer, which rests on (x, y).
inline std::optional<SFramePoint> FramePoint(const std::string& globals, const std::string& level, float x,
                                             float y, bool fighting) {
    const std::optional<SSavedPosition> player = SavedEntityPosition(level, "player");
    if (!player)
        return std::nullopt;
    const SGroundBox box{player->x + kPlayerBox.x1, player->y + kPlayerBox.y1, player->x + kPlayerBox.x2,
                         player->y + kPlayerBox.y2};
    SGroundPoint aim{(box.x1 + box.x2) / 2.0f, (box.y1 + box.y2) / 2.0f};
    if (fighting)
        aim = LeadCameraToward(aim, {x, y});
    const SCameraLevel camera = CameraLevelOf(level);
    const SCameraSpot spot =
        FollowingCameraSpot(camera, aim, Number(SavedGlobal(globals, "camera_zoom"), 320.0f), &box);

    CProcess view;
    view.SetView(0.0f, 0.0f, 1.0f, kLevelViewHeight, camera.aspect);
    view.SetPosition(spot.x, spot.y, spot.z);
    view.SetRotation(0.0f, -CameraTiltOf(camera), 0.0f);
    float screenX = 0.0f, screenY = 0.0f;
    WorldToScreen(view, kFrameWidth, kFrameHeight, x, y, 0.0f, screenX, screenY);
    return SFramePoint{static_cast<int>(std::lround(screenX)), static_cast<int>(std::lround(screenY))};
}

} // namespace level_view

// The camera over the player as he walks; nothing without him.
inline std::optional<SFramePoint> FramePointOf(const std::string& globals, const std::string& level, float x,
                                               float y) {
    return level_view::FramePoint(globals, level, x, y, false);
}

// In a fight stance the camera leads toward the pointer's ground point:
// where the pointer rests on (x, y) once the camera has caught up.
inline std::optional<SFramePoint> FramePointInFight(const std::string& globals, const std::string& level,
                                                    float x, float y) {
    return level_view::FramePoint(globals, level, x, y, true);
}
