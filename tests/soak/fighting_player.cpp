#include "tests/soak/fighting_player.h"

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "platform/input_device.h"
#include "runtime/engine.h"
#include "runtime/graphics/world_to_screen.h"
#include "runtime/key_bindings.h"
#include "tests/soak/action_keys.h"
#include "world/level/level.h"
#include "world/level/level_globals.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

// He decides what to do this often (a fifth of a second).
constexpr int kDecideEvery = 6;
// A foe this near is fought whether he came for him or not; farther off
// he walks up to the foes he came to beat, in the fight stance from here.
constexpr float kFoeNear = 300.0f;
// He strikes at a foe this near (the sabre reaches 65); farther off he
// steps toward him first.
constexpr float kStrikeDistance = 60.0f;
// With the bow he shoots at a foe this near (the bow reaches 600), from
// where he stands.
constexpr float kShotDistance = kFoeNear;
// A character's figure stands up from his foot: he aims this far beyond it.
constexpr float kFigureMiddle = 30.0f;
// He lets go once the bar is full, or after this long at the most.
constexpr int kLongestDraw = 90;
// Going round what stops him takes this long, square to his way.
constexpr int kDetourTicks = 30;

bool IsStanding(CEntity& entity) {
    const std::string_view state = VariableText(entity, "state");
    return entity.IsVisible() && VariableInt(entity, "health_total") > 0 && state != "dead" &&
           state != "dying";
}

float DistanceBetween(const CEntity& a, const CEntity& b) {
    return std::hypot(a.GetPositionX() - b.GetPositionX(), a.GetPositionY() - b.GetPositionY());
}

} // namespace

// The foe he fights stays his while he stands near; else the nearest
// hostile standing near; else the nearest of those he came to beat.
CEntity* CFightingPlayer::ChooseFoe(CLevel& level, const CEntity& player, bool& near) {
    near = true;
    if (CEntity* const kept = foe_.empty() ? nullptr : level.FindEntity(foe_);
        kept && IsStanding(*kept) && DistanceBetween(*kept, player) < kFoeNear)
        return kept;
    CEntity* best = nullptr;
    for (int i = 0; i < level.GetEntityCount(); ++i) {
        CEntity* const entity = level.GetEntityAt(i);
        if (KeyBeginsWith(level.GetEntityKeyAt(i), "npc") && VariableText(*entity, "side") == "hostile" &&
            IsStanding(*entity) && DistanceBetween(*entity, player) < kFoeNear &&
            (!best || DistanceBetween(*entity, player) < DistanceBetween(*best, player)))
            best = entity;
    }
    if (best)
        return best;
    near = false;
    for (const std::string& key : foes_) {
        CEntity* const entity = level.FindEntity(key);
        if (entity && IsStanding(*entity) &&
            (!best || DistanceBetween(*entity, player) < DistanceBetween(*best, player)))
            best = entity;
    }
    return best;
}

void CFightingPlayer::Hold(CEngine& engine, platform::QueuedInputDevice& device, int action, bool down) {
    const auto at = std::find(held_.begin(), held_.end(), action);
    if (down == (at != held_.end()))
        return;
    PushAction(engine, device, action, down);
    if (down)
        held_.push_back(action);
    else
        held_.erase(at);
}

void CFightingPlayer::Press(CEngine& engine, platform::QueuedInputDevice& device, int action) {
    PushAction(engine, device, action, true);
    PushAction(engine, device, action, false);
}

void CFightingPlayer::LetGo(CEngine& engine, platform::QueuedInputDevice& device) {
    // Every key and the button go up, held or not: a let-go that the game
    // read while a level loaded may not have reached it.
    for (const int move : kMoveActions)
        PushAction(engine, device, move, false);
    PushAction(engine, device, kActionPrimaryClick, false);
    held_.clear();
    // A way round something that stopped him before is no way here.
    detourTicks_ = 0;
    lastStepTick_ = -1000;
}

void CFightingPlayer::StandStill(CEngine& engine, platform::QueuedInputDevice& device) {
    for (const int move : kMoveActions)
        Hold(engine, device, move, false);
}

void CFightingPlayer::PointAt(CEngine& engine, CLevel& level, platform::QueuedInputDevice& device, float x,
                              float y) {
    float sx = 0.0f, sy = 0.0f;
    WorldToScreen(level, CEngineInput::kMouseWidth, CEngineInput::kMouseHeight, x, y, 0.0f, sx, sy);
    sx += static_cast<float>(Between(-hand_.spread, hand_.spread));
    sy += static_cast<float>(Between(-hand_.spread, hand_.spread));
    PointAtScreen(engine, device, sx, sy);
}

void CFightingPlayer::PointAtScreen(CEngine& engine, platform::QueuedInputDevice& device, float x, float y) {
    const double factor = engine.GetSettings().GetSensitivity() / 8.0 + 0.375;
    const CEngineInput& input = engine.GetInput();
    device.PushMouse({platform::MouseEvent::Kind::MoveX,
                      static_cast<int>(std::lround((x - static_cast<float>(input.GetMouseX())) / factor))});
    device.PushMouse({platform::MouseEvent::Kind::MoveY,
                      static_cast<int>(std::lround((y - static_cast<float>(input.GetMouseY())) / factor))});
}

// The keys of the way to (x, y): of the longer axis, and of the other too
// when it is not much shorter. When his last steps, taken while he could
// walk, got him nowhere, he goes off to one side of his way for a while,
// and tries again.
void CFightingPlayer::StepToward(CEngine& engine, platform::QueuedInputDevice& device, const CEntity& player,
                                 float x, float y) {
    float dx = x - player.GetPositionX(), dy = y - player.GetPositionY();
    // Steps of an earlier walk (another level, before a fight) or taken
    // while a stance change or a blow held him tell nothing.
    const bool walking = tick_ - lastStepTick_ <= kDecideEvery && lastStepFree_;
    const bool moved =
        !walking || std::hypot(player.GetPositionX() - lastX_, player.GetPositionY() - lastY_) > 2.0f;
    lastX_ = player.GetPositionX();
    lastY_ = player.GetPositionY();
    lastStepTick_ = tick_;
    lastStepFree_ = VariableText(LevelGlobals(), "state_detail") == "stance";
    if (!moved) {
        detourTicks_ = kDetourTicks;
        detourAngle_ = std::atan2(dy, dx) + (Between(0, 1) == 0 ? 1.0f : -1.0f) * 1.5707963f;
    }
    if (detourTicks_ > 0) {
        detourTicks_ -= kDecideEvery;
        dx = std::cos(detourAngle_);
        dy = std::sin(detourAngle_);
    }
    const bool across = std::fabs(dx) >= std::fabs(dy);
    const bool both = across ? std::fabs(dy) > std::fabs(dx) / 2.0f : std::fabs(dx) > std::fabs(dy) / 2.0f;
    Hold(engine, device, kActionMoveRight, (across || both) && dx > 0);
    Hold(engine, device, kActionMoveLeft, (across || both) && dx < 0);
    Hold(engine, device, kActionMoveForward, (!across || both) && dy > 0);
    Hold(engine, device, kActionMoveBack, (!across || both) && dy < 0);
}

void CFightingPlayer::Tick(CEngine& engine, CLevel& level, platform::QueuedInputDevice& device) {
    ++tick_;
    CEntity* const player = level.FindPlayer();
    const std::string state(VariableText(LevelGlobals(), "state"));
    if (!player || state == "dead") {
        LetGo(engine, device);
        return;
    }
    if (tick_ % kDecideEvery != 0)
        return;

    bool near = false;
    CEntity* const foe = ChooseFoe(level, *player, near);
    const std::string chosen(foe ? VariableText(*foe, "name") : "");
    if (chosen != foe_)
        aimingSince_ = -1; // another foe: aimed at afresh
    foe_ = chosen;
    if (!foe) {
        aimingSince_ = -1;
        drawingSince_ = -1;
        Hold(engine, device, kActionPrimaryClick, false);
        StandStill(engine, device);
        return;
    }
    // Far off he walks at his own pace; near he takes up the fight stance,
    // and with the bow he takes it in hand there first.
    const bool bow = weapon_ == Weapon::kBow;
    const char* const fightState = bow ? "bowaim" : "fighting";
    const bool stance = state == fightState;
    // The other weapon in hand (the last fight's): Q swaps it.
    if (state == (bow ? "fighting" : "bowaim")) {
        if (VariableText(LevelGlobals(), "state_detail") == "stance" && tick_ - stanceAskedAt_ > 30) {
            stanceAskedAt_ = tick_;
            Hold(engine, device, kActionPrimaryClick, false);
            StandStill(engine, device);
            Press(engine, device, kActionStance);
        }
        return;
    }
    if (near != stance && (state == "normal" || state == fightState) && tick_ - stanceAskedAt_ > 30) {
        stanceAskedAt_ = tick_;
        aimingSince_ = -1;
        drawingSince_ = -1;
        Hold(engine, device, kActionPrimaryClick, false);
        StandStill(engine, device);
        Press(engine, device, kActionStateChange);
        return;
    }
    if (!near || !stance) {
        aimingSince_ = -1;
        drawingSince_ = -1;
        Hold(engine, device, kActionPrimaryClick, false);
        if (state == "normal")
            StepToward(engine, device, *player, foe->GetPositionX(), foe->GetPositionY());
        else
            StandStill(engine, device);
        return;
    }
    if (DistanceBetween(*foe, *player) > (bow ? kShotDistance : kStrikeDistance)) {
        // Walking up, the button let go: held from afar it does nothing.
        aimingSince_ = -1;
        drawingSince_ = -1;
        Hold(engine, device, kActionPrimaryClick, false);
        StepToward(engine, device, *player, foe->GetPositionX(), foe->GetPositionY());
        return;
    }
    StandStill(engine, device);
    detourTicks_ = 0;
    if (bow)
        Shoot(engine, level, device, *foe);
    else
        Strike(engine, level, device, *foe);
}

// He aims at the foe's figure: the pointer goes to it as he begins, and
// back on it each time he looks. True once he has aimed for as long as his
// hand takes.
bool CFightingPlayer::Aim(CEngine& engine, CLevel& level, platform::QueuedInputDevice& device,
                          const CEntity& foe) {
    if (aimingSince_ < 0) {
        aimingSince_ = tick_;
        PointAt(engine, level, device, foe.GetPositionX(), foe.GetPositionY() + kFigureMiddle);
        return false;
    }
    if (tick_ % hand_.lookEvery < kDecideEvery)
        PointAt(engine, level, device, foe.GetPositionX(), foe.GetPositionY() + kFigureMiddle);
    return tick_ - aimingSince_ >= hand_.aimTicks;
}

// In reach: he aims first, then holds the button, the pointer kept on the
// figure.
void CFightingPlayer::Strike(CEngine& engine, CLevel& level, platform::QueuedInputDevice& device,
                             const CEntity& foe) {
    if (Aim(engine, level, device, foe))
        Hold(engine, device, kActionPrimaryClick, true);
}

// In the bow's reach: he aims, presses the button and holds it while the
// bar beside him fills, the pointer kept on the foe, and lets go once the
// bar is full; then he aims afresh for the next arrow.
void CFightingPlayer::Shoot(CEngine& engine, CLevel& level, platform::QueuedInputDevice& device,
                            const CEntity& foe) {
    if (drawingSince_ < 0) {
        // Once he stands ready (the stance's move or the last shot done).
        if (Aim(engine, level, device, foe) && VariableText(LevelGlobals(), "state_detail") == "stance") {
            Hold(engine, device, kActionPrimaryClick, true);
            drawingSince_ = tick_;
        }
        return;
    }
    PointAt(engine, level, device, foe.GetPositionX(), foe.GetPositionY() + kFigureMiddle);
    const CEntity* const bar = level.FindEntity("sfxBowBar");
    const bool full = bar && bar->GetScaleY() >= 1.0f;
    if (full || tick_ - drawingSince_ >= kLongestDraw) {
        Hold(engine, device, kActionPrimaryClick, false);
        drawingSince_ = -1;
        aimingSince_ = tick_;
    }
}

bool CFightingPlayer::WalkToward(CEngine& engine, CLevel& level, platform::QueuedInputDevice& device, float x,
                                 float y, float reach) {
    ++tick_;
    CEntity* const player = level.FindPlayer();
    const std::string state(VariableText(LevelGlobals(), "state"));
    if (!player || state == "dead") {
        LetGo(engine, device);
        return false;
    }
    if (std::hypot(x - player->GetPositionX(), y - player->GetPositionY()) <= reach) {
        StandStill(engine, device);
        return true;
    }
    if (tick_ % kDecideEvery != 0)
        return false;
    Hold(engine, device, kActionPrimaryClick, false);
    if (state == "fighting" || state == "bowaim") {
        StandStill(engine, device);
        if (tick_ - stanceAskedAt_ > 30) {
            stanceAskedAt_ = tick_;
            Press(engine, device, kActionStateChange);
        }
    } else if (state == "normal") {
        StepToward(engine, device, *player, x, y);
    } else {
        StandStill(engine, device);
    }
    return false;
}
