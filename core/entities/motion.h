// CMotion: the moving part of a process (its camera) and of every entity.
// Position, rotation and scale each head for a target by a fixed step once
// a tick; the speed divisor slows every step down by a whole factor. It is a
// second base class beside CVariableTable, so it has no CObject base itself.
#pragma once

#include <cstdio>

class CMotion {
public:
    CMotion() = default;
    CMotion(const CMotion&) = default;
    CMotion& operator=(const CMotion&) = default;
    virtual ~CMotion() = default;

    // Called after every change of position, rotation or scale made by
    // Update and SetPosition; entities recompute their bounds and walls here.
    virtual void OnMoved() {}
    // Once a tick.
    virtual void Update();

    void SetPosition(float x, float y, float z);
    void MoveTo(float x, float y, float z, float planarSpeed, float verticalSpeed);
    void SetRotation(float x, float y, float z);
    void RotateTo(float x, float y, float z, float stepX, float stepY, float stepZ);
    void SetScale(float x, float y, float z);
    void ScaleTo(float x, float y, float z, float stepX, float stepY, float stepZ);
    void SetDelay(float a, float b);

    void SetSpeedDivisor(int divisor) { speedDivisor_ = divisor; }
    int GetSpeedDivisor() const { return speedDivisor_; }
    int GetTickPhase() const { return tickPhase_; }
    bool IsUpdating() const { return updating_; }

    float GetPositionX() const { return positionX_; }
    float GetPositionY() const { return positionY_; }
    float GetPositionZ() const { return positionZ_; }
    float GetTargetX() const { return targetX_; }
    float GetTargetY() const { return targetY_; }
    float GetTargetZ() const { return targetZ_; }
    float GetPlanarSpeed() const { return planarSpeed_; }
    float GetVerticalSpeed() const { return verticalSpeed_; }
    float GetRotationX() const { return rotationX_; }
    float GetRotationY() const { return rotationY_; }
    float GetRotationZ() const { return rotationZ_; }
    float GetRotationTargetX() const { return rotationTargetX_; }
    float GetRotationTargetY() const { return rotationTargetY_; }
    float GetRotationTargetZ() const { return rotationTargetZ_; }
    float GetRotationStepX() const { return rotationStepX_; }
    float GetRotationStepY() const { return rotationStepY_; }
    float GetRotationStepZ() const { return rotationStepZ_; }
    float GetScaleX() const { return scaleX_; }
    float GetScaleY() const { return scaleY_; }
    float GetScaleZ() const { return scaleZ_; }
    float GetScaleTargetX() const { return scaleTargetX_; }
    float GetScaleTargetY() const { return scaleTargetY_; }
    float GetScaleTargetZ() const { return scaleTargetZ_; }
    float GetScaleStepX() const { return scaleStepX_; }
    float GetScaleStepY() const { return scaleStepY_; }
    float GetScaleStepZ() const { return scaleStepZ_; }
    float GetDelayX() const { return delayX_; }
    float GetDelayY() const { return delayY_; }

    // (position x - x)² + (position y - y)²
    float DistanceSquared(float x, float y) const {
        const float dx = positionX_ - x;
        const float dy = positionY_ - y;
        return dx * dx + dy * dy;
    }

protected:
    // The motion's lines of a state file: position, target and speeds on one
    // line; then rotation, scale (value, target, step of each) and the
    // divisor and tick phase on three.
    void WriteMotionPosition(std::FILE* file) const;
    void WriteMotionTurnAndScale(std::FILE* file) const;

    // State files of processes and entities write and read these fields
    // exactly as they are, bypassing the setters above.
    bool updating_ = false;
    float delayX_ = 0, delayY_ = 0;
    float targetX_ = 0, targetY_ = 0, targetZ_ = 0;
    float planarSpeed_ = 0;
    float verticalSpeed_ = 0;
    float positionX_ = 0, positionY_ = 0, positionZ_ = 0;
    float rotationX_ = 0, rotationY_ = 0, rotationZ_ = 0;
    float rotationTargetX_ = 0, rotationTargetY_ = 0, rotationTargetZ_ = 0;
    float rotationStepX_ = 0, rotationStepY_ = 0, rotationStepZ_ = 0;
    float scaleX_ = 1, scaleY_ = 1, scaleZ_ = 1;
    float scaleTargetX_ = 1, scaleTargetY_ = 1, scaleTargetZ_ = 1;
    float scaleStepX_ = 0, scaleStepY_ = 0, scaleStepZ_ = 0;
    int speedDivisor_ = 1;
    int tickPhase_ = 0;
};

// A full turn in radians, as the single-precision value used for wrapping.
inline constexpr float kTwoPi = 6.28318530717958647692f;

// Wraps an angle into [0, 2π). Values beyond any sensible turn count, and
// infinities and NaN, are reduced without looping on them (NaN and
// infinities give 0).
float WrapAngle(float angle);
