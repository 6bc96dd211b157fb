// The world objects' tints that the level start gives: grey objects and
// white areas on flat levels, the night tint otherwise; the animation that
// night-animated objects play at night.
#include "world/level/level.h"

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "world/level/level_globals.h"
#include "world/objects/object_display.h"

void CLevel::ResetObjectDisplay(CEntity& object) {
    SetPlainTint(object);
    object.GetVariable("display_delay")->SetInt(0);
}

void CLevel::ApplyDayNightTint(CEntity& entity) {
    if (g_lightingFlag)
        entity.SetColor(1.0f, 1.0f, 1.0f);
    else
        entity.SetColor(kNightTintRed, kNightTintGreen, kNightTintBlue);
}

void CLevel::UpdateNightAnimation(CEntity& entity) {
    const CVariable* const night = entity.FindVariable("is_nightanimate");
    if (night && night->IsTrue())
        entity.SetAnimation(g_isNight ? night->GetInt() : 0);
}
