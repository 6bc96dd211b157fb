// Where a point of the level shows in the game's view, worked out from a
// saved game as the player sees it: the camera rests over the middle of the
// player's figure (he stands still, not fighting), kept inside the level's
// bounds, tilted on tilted levels. Points are of the 1024 x 768 screen frame
// the pointer moves in; the level's view is the frame's top part above the
// HUD.
#pragma once

#include "tests/e2e/saved_level.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

struct SFramePoint {
    int x = 0;
    int y = 0;
};

namespace level_view {

// The level's view: the frame's full width and this share of its height,
// seen at this aspect, and the tilt of a tilted level's camera.
inline constexpr float kViewHeight = 0.8359375f;
inline constexpr float kViewAspect = 0.626953125f;
inline constexpr float kTilt = 0.34906585f;
// The camera follows the middle of the player's box, which reaches from 8
// units below the spot he stands on to 64 above it (his upright figure).
inline constexpr float kPlayerMiddle = 28.0f;

inline float Number(const std::optional<std::string>& text, float otherwise) {
    return text && !text->empty() ? std::strtof(text->c_str(), nullptr) : otherwise;
}

// The camera's middle kept where the view stays inside the bounds, with the
// wider margins of a tilted level.
inline float KeepInside(float at, float low, float high, float reach, float lowMargin, float highMargin) {
    if (high - low < 2.0f * reach)
        return (low + high) / 2.0f;
    return std::min(std::max(at, low + reach * lowMargin), high - reach * highMargin);
}

} // namespace level_view

// The frame point over the ground point (x, y) of the saved level, with the
// camera resting over (lookX, lookY) as it follows the player.
inline SFramePoint FramePointLookingAt(const std::string& globals, const std::string& level, float lookX,
                                       float lookY, float x, float y) {
    using namespace level_view;
    const float zoom = Number(SavedGlobal(globals, "camera_zoom"), 320.0f);
    const bool tilted = SavedGlobal(level, "angle") == "1";
    const float tilt = tilted ? kTilt : 0.0f;
    const float cameraX = KeepInside(lookX, Number(SavedGlobal(level, "boundx1"), 0.0f),
                                     Number(SavedGlobal(level, "boundx2"), 0.0f), zoom, tilted ? 1.3f : 1.0f,
                                     tilted ? 1.3f : 1.0f);
    const float cameraY = KeepInside(lookY, Number(SavedGlobal(level, "boundy1"), 0.0f),
                                     Number(SavedGlobal(level, "boundy2"), 0.0f), zoom * kViewAspect,
                                     tilted ? 0.95f : 1.0f, tilted ? 1.46f : 1.0f) -
                          std::tan(tilt) * zoom;
    // The ray through the pointer leaves the camera at (px, py, 1), turned
    // by the tilt, and meets the ground z = 0 at the camera's distance.
    const float dx = x - cameraX, dy = y - cameraY;
    const float c = std::cos(tilt), s = std::sin(tilt);
    const float py = (dy * c - zoom * s) / (zoom * c + dy * s);
    const float px = dx * (c - py * s) / zoom;
    return SFramePoint{static_cast<int>(std::lround((px + 1.0f) * 512.0f)),
                       static_cast<int>(std::lround(384.0f * kViewHeight * (1.0f - py / kViewAspect)))};
}

// The camera over the player as he walks; nothing without him.
inline std::optional<SFramePoint> FramePointOf(const std::string& globals, const std::string& level, float x,
                                               float y) {
    const std::optional<SSavedPosition> player = SavedEntityPosition(level, "player");
    if (!player)
        return std::nullopt;
    return FramePointLookingAt(globals, level, player->x, player->y + level_view::kPlayerMiddle, x, y);
}

// In a fight stance the camera leads halfway toward the pointer's ground
// point: where the pointer rests on (x, y) once the camera has caught up.
inline std::optional<SFramePoint> FramePointInFight(const std::string& globals, const std::string& level,
                                                    float x, float y) {
    const std::optional<SSavedPosition> player = SavedEntityPosition(level, "player");
    if (!player)
        return std::nullopt;
    return FramePointLookingAt(globals, level, (player->x + x) / 2.0f,
                               (player->y + level_view::kPlayerMiddle + y) / 2.0f, x, y);
}
