// The world objects' tints that the level start gives: grey objects and
// white areas on flat levels, the night tint otherwise. How objects look at
// night once they appear belongs to the world objects' own code.
#include "world/level.h"

#include "core/entity.h"
#include "core/variable.h"
#include "world/level_globals.h"

void CLevel::ResetObjectDisplay(CEntity& object) {
    if (g_lightingFlag)
        object.SetColor(0.7f, 0.7f, 0.7f);
    else
        object.SetColor(kNightTintRed, kNightTintGreen, kNightTintBlue);
    object.GetVariable("display_delay")->SetInt(0);
}

void CLevel::ApplyDayNightTint(CEntity& entity) {
    if (g_lightingFlag)
        entity.SetColor(1.0f, 1.0f, 1.0f);
    else
        entity.SetColor(kNightTintRed, kNightTintGreen, kNightTintBlue);
}

void CLevel::ApplyObjectNightAnimation(CEntity& object) { (void)object; }
