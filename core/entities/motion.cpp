#include "core/entities/motion.h"

#include <cmath>

namespace {

// Beyond this many turns the wrap goes through fmod instead of stepping a
// turn at a time (a float that large no longer changes when 2π is taken off).
constexpr float kSteppedWrapLimit = 64.0f * kTwoPi;

// One step of a value toward its target; snaps when the rest is shorter than
// the step. Returns false when the value was already there.
bool StepToward(float& value, float target, float step) {
    if (value == target)
        return false;
    step = std::fabs(step);
    const float remaining = std::fabs(target - value);
    if (remaining < step)
        value = target;
    else
        value += value < target ? step : -step;
    return true;
}

// One rotation axis: the target is taken a full turn up or down when that
// way round is shorter, the step is made, and the result wrapped again.
bool StepRotation(float& rotation, float target, float step) {
    if (rotation == target)
        return false;
    float goal = target;
    if (rotation <= target) {
        if (std::fabs(target - kTwoPi - rotation) < std::fabs(target - rotation))
            goal = target - kTwoPi;
    } else if (std::fabs(target + kTwoPi - rotation) < std::fabs(target - rotation)) {
        goal = target + kTwoPi;
    }
    step = std::fabs(step);
    if (std::fabs(goal - rotation) < step)
        rotation = target; // the same angle as goal, without its rounding
    else
        rotation = WrapAngle(rotation + (rotation < goal ? step : -step));
    return true;
}

} // namespace

float WrapAngle(float angle) {
    if (!std::isfinite(angle))
        return 0.0f;
    if (std::fabs(angle) >= kSteppedWrapLimit)
        angle = static_cast<float>(std::fmod(static_cast<double>(angle), static_cast<double>(kTwoPi)));
    while (angle >= kTwoPi)
        angle -= kTwoPi;
    while (angle < 0.0f)
        angle += kTwoPi;
    // A tiny negative value plus 2π can round up to 2π itself.
    if (angle >= kTwoPi)
        angle = 0.0f;
    return angle;
}

void CMotion::Update() {
    const int divisor = speedDivisor_ < 1 ? 1 : speedDivisor_;
    const float d = static_cast<float>(divisor);
    if (++tickPhase_ > speedDivisor_)
        tickPhase_ = 1;
    if (!updating_)
        return;
    updating_ = false;

    const float dx = targetX_ - positionX_;
    const float dy = targetY_ - positionY_;
    const float distanceSquared = dx * dx + dy * dy;
    if (distanceSquared > 0.0f) {
        if ((planarSpeed_ * planarSpeed_ / d) / d <= distanceSquared) {
            const float angle = std::atan2(dy, dx);
            positionX_ += std::cos(angle) * planarSpeed_ / d;
            positionY_ += std::sin(angle) * planarSpeed_ / d;
        } else {
            positionX_ = targetX_;
            positionY_ = targetY_;
        }
        updating_ = true;
    }

    if (StepToward(positionZ_, targetZ_, verticalSpeed_ / d))
        updating_ = true;

    if (StepRotation(rotationX_, rotationTargetX_, rotationStepX_ / d))
        updating_ = true;
    if (StepRotation(rotationY_, rotationTargetY_, rotationStepY_ / d))
        updating_ = true;
    if (StepRotation(rotationZ_, rotationTargetZ_, rotationStepZ_ / d))
        updating_ = true;

    if (StepToward(scaleX_, scaleTargetX_, scaleStepX_ / d))
        updating_ = true;
    if (StepToward(scaleY_, scaleTargetY_, scaleStepY_ / d))
        updating_ = true;
    if (StepToward(scaleZ_, scaleTargetZ_, scaleStepZ_ / d))
        updating_ = true;

    if (updating_)
        OnMoved();
}

void CMotion::SetPosition(float x, float y, float z) {
    positionX_ = targetX_ = x;
    positionY_ = targetY_ = y;
    positionZ_ = targetZ_ = z;
    planarSpeed_ = 0;
    verticalSpeed_ = 0;
    OnMoved();
}

void CMotion::MoveTo(float x, float y, float z, float planarSpeed, float verticalSpeed) {
    targetX_ = x;
    targetY_ = y;
    targetZ_ = z;
    planarSpeed_ = planarSpeed;
    verticalSpeed_ = verticalSpeed;
    updating_ = true;
}

void CMotion::SetRotation(float x, float y, float z) {
    rotationX_ = rotationTargetX_ = WrapAngle(x);
    rotationY_ = rotationTargetY_ = WrapAngle(y);
    rotationZ_ = rotationTargetZ_ = WrapAngle(z);
    rotationStepX_ = rotationStepY_ = rotationStepZ_ = 0;
}

void CMotion::RotateTo(float x, float y, float z, float stepX, float stepY, float stepZ) {
    rotationTargetX_ = WrapAngle(x);
    rotationTargetY_ = WrapAngle(y);
    rotationTargetZ_ = WrapAngle(z);
    rotationStepX_ = stepX;
    rotationStepY_ = stepY;
    rotationStepZ_ = stepZ;
    updating_ = true;
}

void CMotion::SetScale(float x, float y, float z) {
    scaleX_ = scaleTargetX_ = x;
    scaleY_ = scaleTargetY_ = y;
    scaleZ_ = scaleTargetZ_ = z;
    scaleStepX_ = scaleStepY_ = scaleStepZ_ = 0;
}

void CMotion::ScaleTo(float x, float y, float z, float stepX, float stepY, float stepZ) {
    scaleTargetX_ = x;
    scaleTargetY_ = y;
    scaleTargetZ_ = z;
    scaleStepX_ = stepX;
    scaleStepY_ = stepY;
    scaleStepZ_ = stepZ;
    updating_ = true;
}

void CMotion::SetDelay(float a, float b) {
    delayX_ = a;
    delayY_ = b;
}
