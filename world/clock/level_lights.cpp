// Day and night on the level: the day lights (slots 0 to 9) and the night
// lights (10 to 49) switched as the clock says, the custom lights (50 to 59)
// by the level's "lightcustom" flags, which entities show in which half of
// the day, and the ambient stream of the half.
#include "world/level/level.h"

#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "runtime/media/ambient.h"
#include "runtime/engine.h"
#include "world/level/level_globals.h"

#include <string>

void CLevel::SwitchLights(bool night) {
    for (int slot = kFirstDayLight; slot < kFirstNightLight; ++slot)
        SetLightEnabled(slot, !night);
    for (int slot = kFirstNightLight; slot < kFirstCustomLight; ++slot)
        SetLightEnabled(slot, night);
    g_isNight = night;
    LevelGlobals().GetVariable("is_night")->SetBool(night);
    for (int i = 0; i < kCustomLights; ++i) {
        const CVariable* const custom = FindVariable("lightcustom", i);
        SetLightEnabled(kFirstCustomLight + i, custom && custom->IsTrue());
    }
}

void CLevel::ShowForTimeOfDay(CEntity& entity) const {
    const bool byDay = VariableIsTrue(entity, "light_showbyday");
    const bool byNight = VariableIsTrue(entity, "light_showbynight");
    entity.SetVisible(g_isNight ? byNight : byDay);
}

void CLevel::OpenAmbientForTimeOfDay(bool keepPlaying) {
    if (!g_engine)
        return;
    const std::string wanted(VariableText(*this, g_isNight ? "ambient_NightSound" : "ambient_DaySound"));
    if (keepPlaying) {
        if (IsAmbientPlaying() && g_engine->GetAmbientName() == wanted)
            return;
        StopAmbient(*g_engine);
    }
    if (!wanted.empty())
        OpenAmbientStream(*g_engine, wanted);
}

void CLevel::UpdateLights() {
    CVariableTable& globals = LevelGlobals();
    SwitchLights(IsNightTime(globals.GetVariable("time_hour")->GetInt(),
                             globals.GetVariable("time_minute")->GetInt()));
    for (int i = 0; i < GetEntityCount(); ++i) {
        CEntity& entity = *GetEntityAt(i);
        ShowForTimeOfDay(entity);
        // A lamp shown by day and by night switches too.
        if (entity.IsVisible() && KeyBeginsWith(GetEntityKeyAt(i), "obj"))
            UpdateNightAnimation(entity);
    }
    if (CEntity* const player = FindPlayer())
        player->PushOutOfCollision();
    OpenAmbientForTimeOfDay(true);
}
