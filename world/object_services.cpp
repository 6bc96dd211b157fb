// The world objects' tints that the level start gives: grey objects and
// white areas on flat levels, the night tint otherwise; the animation that
// night-animated objects play at night.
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

void CLevel::ApplyObjectNightAnimation(CEntity& object) {
    const CVariable* const night = object.FindVariable("is_nightanimate");
    if (night && night->IsTrue())
        object.SetAnimation(g_isNight ? night->GetInt() : 0);
}
