// The entity record of process state files: renderer, flags, sets,
// animation, fades, motion and the variable block. Records come from level
// files and saved games, so an animation or frame that the renderer does
// not have is taken back to where a new entity starts, and a scale past
// anything a level can hold is bounded.
#include "core/entities/entity.h"

#include "core/entities/state_reader.h"
#include "core/variables/numbers.h"
#include "core/variables/text_scan.h"

#include <algorithm>

namespace {

// The largest scale a record may give, either way: a model of a few dozen
// units scaled further would outgrow the largest level. Larger ones, which
// only a made-up file holds, are taken as the bound.
constexpr float kMaxRecordedScale = 1024.0f;

float RecordedScale(float scale) { return std::clamp(scale, -kMaxRecordedScale, kMaxRecordedScale); }

// One value of the delay pair's line: the one read, while the position and
// the delay are still what that record made of them.
float DelayLineValue(float position, float delay, float recorded, float recordedFrom) {
    return position == recordedFrom && delay == recorded - recordedFrom ? recorded : position + delay;
}

} // namespace

void WriteStateFloat(std::FILE* file, float value, const char* after) {
    std::fputs(FormatFloatG(value).c_str(), file);
    std::fputs(after, file);
}

void WriteStateInt(std::FILE* file, int value, const char* after) {
    std::fputs(FormatInt(value).c_str(), file);
    std::fputs(after, file);
}

void CEntity::SaveState(std::FILE* file) {
    if (!rendererName_.empty())
        std::fprintf(file, "%s\n", QuoteText(rendererName_).c_str());
    WriteStateInt(file, visible_);
    WriteStateInt(file, lit_);
    WriteStateInt(file, castsShadow_);
    WriteStateInt(file, reflects_);
    WriteStateInt(file, wallsDisabled_, "\n");
    WriteStateInt(file, textureSet_);
    WriteStateInt(file, soundSet_, "\n");
    WriteStateInt(file, animation_);
    WriteStateInt(file, frame_);
    WriteStateInt(file, frameTicks_);
    WriteStateInt(file, restarted_, "\n");
    WriteStateFloat(file, alpha_);
    WriteStateFloat(file, alphaTarget_);
    WriteStateFloat(file, alphaStep_, "\n");
    for (const float value :
         {red_, green_, blue_, redTarget_, greenTarget_, blueTarget_, redStep_, greenStep_, blueStep_})
        WriteStateFloat(file, value);
    std::fputs("\n", file);
    WriteStateInt(file, collisionGroup_, "\n");
    WriteMotionPosition(file);
    WriteStateFloat(file, DelayLineValue(positionX_, delayX_, recordedDelayX_, recordedFromX_));
    WriteStateFloat(file, DelayLineValue(positionY_, delayY_, recordedDelayY_, recordedFromY_), " \n");
    WriteMotionTurnAndScale(file);
    WriteVariableBlock(file);
}

bool CEntity::LoadState(std::FILE* file, float version, CTableRefusal* refusal, EOrigin origin) {
    std::string name;
    // An empty quoted name leaves its closing quote unread.
    if (!ScanQuoted(file, name, kMaxNameLength))
        ScanLiteral(file, '"');
    // Carriage returns are dropped before line ends on reading, so a name
    // holding one would not read back as written; no file name needs one.
    std::erase(name, '\r');
    SetRenderer(name);

    CStateReader in(file);
    bool visible = visible_, lit = lit_, shadow = castsShadow_;
    if (!in.Flag(visible) || !in.Flag(lit) || !in.Flag(shadow))
        return false;
    visible_ = visible;
    lit_ = lit;
    castsShadow_ = shadow;
    bool reflects = false, wallsDisabled = false;
    if (version >= 1.2f && !in.Flag(reflects))
        return false;
    if (version >= 1.3f && !in.Flag(wallsDisabled))
        return false;
    reflects_ = reflects;
    wallsDisabled_ = wallsDisabled;

    int textureSet = 0, soundSet = 0;
    if (!in.Int(textureSet) || !in.Int(soundSet))
        return false;
    SetTextureSet(textureSet);
    SetSoundSet(soundSet);

    bool restarted = false;
    const bool animationRead =
        in.Int(animation_) && in.Int(frame_) && in.Int(frameTicks_) && in.Flag(restarted);
    restarted_ = restarted;
    ClampAnimation();
    if (!animationRead)
        return false;

    if (!in.Floats(alpha_, alphaTarget_, alphaStep_, red_, green_, blue_, redTarget_, greenTarget_,
                   blueTarget_, redStep_, greenStep_, blueStep_) ||
        !in.Int(collisionGroup_) ||
        !in.Floats(positionX_, positionY_, positionZ_, targetX_, targetY_, targetZ_, planarSpeed_,
                   verticalSpeed_))
        return false;

    float delayX = positionX_, delayY = positionY_;
    if (version >= 1.1f && !in.Floats(delayX, delayY))
        return false;
    delayX_ = delayX - positionX_;
    delayY_ = delayY - positionY_;
    recordedDelayX_ = delayX;
    recordedDelayY_ = delayY;
    recordedFromX_ = positionX_;
    recordedFromY_ = positionY_;

    const bool turnAndScaleRead =
        in.Floats(rotationX_, rotationY_, rotationZ_, rotationTargetX_, rotationTargetY_, rotationTargetZ_,
                  rotationStepX_, rotationStepY_, rotationStepZ_, scaleX_, scaleY_, scaleZ_, scaleTargetX_,
                  scaleTargetY_, scaleTargetZ_, scaleStepX_, scaleStepY_, scaleStepZ_) &&
        in.Int(speedDivisor_) && in.Int(tickPhase_);
    for (float* scale : {&scaleX_, &scaleY_, &scaleZ_, &scaleTargetX_, &scaleTargetY_, &scaleTargetZ_})
        *scale = RecordedScale(*scale);
    if (!turnAndScaleRead)
        return false;

    tickPhase_ = CheckedTickPhase(tickPhase_, speedDivisor_);
    OnMoved();
    fadeOn_ = true;
    updating_ = true;
    CTableRefusal kept;
    ReadVariableBlock(file, &kept, origin);
    if (!kept.IsMet())
        return true;
    if (refusal)
        *refusal = kept;
    return false;
}
