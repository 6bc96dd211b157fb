// The motion's part of process and entity state records.
#include "core/entities/motion.h"
#include "core/entities/state_reader.h"

// Writes position, target, then planar and vertical speed, each with WriteStateFloat's default
// separator, and ends the line. CEntity::LoadState reads these eight back in this same order, so
// reordering here breaks every saved file.
void CMotion::WriteMotionPosition(std::FILE* file) const {
    for (const float value :
         {positionX_, positionY_, positionZ_, targetX_, targetY_, targetZ_, planarSpeed_, verticalSpeed_})
        WriteStateFloat(file, value);
    std::fputs("\n", file);
}

void CMotion::WriteMotionTurnAndScale(std::FILE* file) const {
    for (const float value : {rotationX_, rotationY_, rotationZ_, rotationTargetX_, rotationTargetY_,
                              rotationTargetZ_, rotationStepX_, rotationStepY_, rotationStepZ_})
        WriteStateFloat(file, value);
    std::fputs("\n", file);
    // The scale line follows the rotation line with value, target and step for each axis. The
    // divisor and tick phase then close a third line.
    for (const float value : {scaleX_, scaleY_, scaleZ_, scaleTargetX_, scaleTargetY_, scaleTargetZ_,
                              scaleStepX_, scaleStepY_, scaleStepZ_})
        WriteStateFloat(file, value);
    std::fputs("\n", file);
    WriteStateInt(file, speedDivisor_);
    WriteStateInt(file, tickPhase_, "\n");
}
