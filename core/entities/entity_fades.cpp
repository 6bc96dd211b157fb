// Alpha and colour fades: each channel moves toward its target by its step
// once a tick and stops on the target. The fade stays on while some channel
// took a whole step, so it ends on the tick after every channel arrived.
#include "core/entities/entity.h"

#include <cmath>

void CEntity::SetAlpha(float alpha) {
    alpha_ = alphaTarget_ = alpha;
    alphaStep_ = 0.0f;
}

void CEntity::FadeAlpha(float target, float step) {
    alphaTarget_ = target;
    alphaStep_ = step;
    fadeOn_ = true;
}

void CEntity::SetColor(float red, float green, float blue) {
    red_ = redTarget_ = red;
    green_ = greenTarget_ = green;
    blue_ = blueTarget_ = blue;
    redStep_ = greenStep_ = blueStep_ = 0.0f;
}

void CEntity::FadeColor(float red, float green, float blue, float stepRed, float stepGreen, float stepBlue) {
    redTarget_ = red;
    greenTarget_ = green;
    blueTarget_ = blue;
    redStep_ = stepRed;
    greenStep_ = stepGreen;
    blueStep_ = stepBlue;
    fadeOn_ = true;
}

namespace {

// One step of one channel; true when it took the whole step.
bool StepChannel(float& value, float target, float step) {
    if (value == target)
        return false;
    const float size = std::fabs(step);
    if (value < target) {
        value += size;
        if (value > target) {
            value = target;
            return false;
        }
    } else {
        value -= size;
        if (value < target) {
            value = target;
            return false;
        }
    }
    return true;
}

} // namespace

void CEntity::StepFades() {
    if (!fadeOn_)
        return;
    fadeOn_ = false;
    // Every channel steps, whichever ones keep the fade going.
    const bool alpha = StepChannel(alpha_, alphaTarget_, alphaStep_);
    const bool red = StepChannel(red_, redTarget_, redStep_);
    const bool green = StepChannel(green_, greenTarget_, greenStep_);
    const bool blue = StepChannel(blue_, blueTarget_, blueStep_);
    fadeOn_ = alpha || red || green || blue;
}
