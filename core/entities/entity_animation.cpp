// Animations of an entity and its per-tick update. An animation plays its
// frames for their durations in ticks and then goes on with the animation
// its renderer names as next (itself for a loop). Choosing an animation or a
// frame marks the entity restarted: the next update only clears the mark,
// so the chosen frame is seen for a whole tick.
#include "core/entities/entity.h"

#include "core/entities/process.h"
#include "core/resources/renderer.h"

void CEntity::SetAnimation(int animation) {
    if (!renderer_ || animation < 0 || animation >= renderer_->GetAnimationCount())
        return;
    animation_ = animation;
    frame_ = 0;
    frameTicks_ = 0;
    restarted_ = true;
}

void CEntity::SetFrame(int frame) {
    if (!renderer_)
        return;
    const CRendererAnimation* const current = renderer_->GetAnimation(animation_);
    if (!current || frame < 0 || frame >= current->GetFrameCount())
        return;
    frame_ = frame;
    frameTicks_ = 0;
    restarted_ = true;
}

// Positions that do not exist in the renderer (read from a record, or left
// from another renderer) go back to where a new entity starts.
void CEntity::ClampAnimation() {
    const CRendererAnimation* const current = renderer_ ? renderer_->GetAnimation(animation_) : nullptr;
    if (!current) {
        animation_ = 0;
        frame_ = 0;
        frameTicks_ = 0;
        return;
    }
    if (frame_ < 0 || frame_ >= current->GetFrameCount()) {
        frame_ = 0;
        frameTicks_ = 0;
        return;
    }
    const int duration = current->frames[frame_].duration;
    if (frameTicks_ < 0 || (duration > 0 && frameTicks_ >= duration))
        frameTicks_ = 0;
}

const std::vector<CRendererAnimation>& CEntity::GetAnimationTable() const {
    static const std::vector<CRendererAnimation> none;
    return renderer_ ? renderer_->GetAnimationTable() : none;
}

int CEntity::GetAnimationCode() const {
    const CRendererAnimation* const current = renderer_ ? renderer_->GetAnimation(animation_) : nullptr;
    return current ? current->next : animation_;
}

std::string CEntity::GetAnimationName() const {
    const CRendererAnimation* const current = renderer_ ? renderer_->GetAnimation(animation_) : nullptr;
    return current && current->hasName ? current->name : std::string();
}

int CEntity::GetAnimationFrameCount(int animation) const {
    const CRendererAnimation* const found = renderer_ ? renderer_->GetAnimation(animation) : nullptr;
    return found ? found->GetFrameCount() : -1;
}

bool CEntity::IsAnimationDone(int animation) const {
    const CRendererAnimation* const found = renderer_ ? renderer_->GetAnimation(animation) : nullptr;
    if (!found || found->frames.empty())
        return true;
    // A single frame that draws nothing.
    return found->GetFrameCount() == 1 && found->frames[0].frame == -1;
}

void CEntity::Update(bool slide) {
    const float oldX = positionX_;
    const float oldY = positionY_;
    CMotion::Update();

    if (renderer_ && owner_ && owner_->IsCollisionListEnabled() &&
        (positionX_ != oldX || positionY_ != oldY) && wallsInUse_ > 0) {
        UpdateWorldBounds();
        // A hit on the play area's edge names no collider; one left from an
        // earlier test may be gone by now.
        lastCollider_ = nullptr;
        if (CollidesWithBounds()) {
            if (slide && lastCollider_) {
                SlideAlongCollider(oldX, oldY);
            } else {
                positionX_ = oldX;
                positionY_ = oldY;
                UpdateWorldBounds();
            }
        }
    }

    if (renderer_) {
        if (restarted_) {
            restarted_ = false;
            tickPhase_ = 0;
        } else if (tickPhase_ == speedDivisor_) {
            renderer_->AdvanceAnimation(animation_, frame_, frameTicks_);
        }
    }

    StepFades();

    if (visible_)
        UpdateSound();
}
