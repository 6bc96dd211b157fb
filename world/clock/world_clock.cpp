// The world clock's tick: game minutes, hours and days from the tick
// counter, the sun crossing tilted levels by day, the switch between day
// and night (each announced by its short movie, and held back at 05:29 or
// 19:29 while a cutscene runs or a container is open), and the flash of
// the screen that a skill sets off. Then the ambient sounds, the trigger
// markers, the item label and the floating messages (their own files).
#include "world/level/level.h"

#include "core/entities/entity.h"
#include "core/maths/int_arithmetic.h"
#include "core/variables/list.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "runtime/screens/fader_process.h"
#include "world/level/level_globals.h"
#include "world/level/level_processes.h"
#include "world/level/level_services.h"

#include <algorithm>

namespace {

constexpr int kSunLight = 60;
constexpr int kFirstSunHour = 5;
constexpr int kLastSunHour = 19;
constexpr float kSunRange = 500000.0f;
constexpr float kSunY = -60000.0f;
constexpr float kSunZ = -100000.0f;
constexpr const char* kDayMovie = "data/movies/daytime.divX";
constexpr const char* kNightMovie = "data/movies/nighttime.divX";
constexpr float kFlashFadeStep = 0.3f;

struct SSun {
    float red = 0, green = 0, blue = 0, shadow = 0.8f;
};

// The sun's colour and shadow strength: rising red at dawn, white at noon,
// back to red at dusk.
SSun SunAt(int hour, int minute) {
    SSun sun;
    const auto dawn = [&sun](float m) {
        sun.red = 0.015f * m;
        sun.green = 0.0066667f * m;
        sun.blue = 0.0016667f * m;
        sun.shadow = 0.0133333f * m;
    };
    if (hour == kFirstSunHour) {
        dawn(static_cast<float>(minute));
    } else if (hour == kLastSunHour) {
        dawn(static_cast<float>(60 - minute));
    } else if (hour == 12) {
        sun.red = sun.green = sun.blue = 1.0f;
    } else if (hour < 12) {
        const float t = static_cast<float>((hour - 6) * 60 + minute) / 360.0f;
        sun.red = 0.9f + 0.1f * t;
        sun.green = 0.4f + 0.6f * t;
        sun.blue = 0.1f + 0.9f * t;
    } else {
        const float t = static_cast<float>((hour - 13) * 60 + minute) / 360.0f;
        sun.red = 1.0f - 0.1f * t;
        sun.green = 1.0f - 0.6f * t;
        sun.blue = 1.0f - 0.9f * t;
    }
    return sun;
}

bool IsDayTime(int hour, int minute) { return !IsNightTime(hour, minute); }

} // namespace

bool CLevel::UpdateWorldClock() {
    CVariableTable& globals = LevelGlobals();
    CVariable* const minuteVariable = globals.GetVariable("time_minute");
    CVariable* const hourVariable = globals.GetVariable("time_hour");
    int minute = minuteVariable->GetInt();
    int hour = hourVariable->GetInt();
    CVariable* const tic = globals.GetVariable("time_tic");
    tic->AddInt(1);
    // A minute of fewer than one tick would divide by zero.
    const int ticksPerMinute = std::max(1, VariableInt(globals, "time_ticloop"));
    g_minuteTicked = tic->GetInt() % ticksPerMinute == 0;
    if (g_minuteTicked) {
        // A saved minute or hour at the int range's end is past its last
        // one all the same.
        minute = SumToInt(minute, 1);
        minuteVariable->SetInt(minute);
        if (minute >= 60) {
            minute = 0;
            minuteVariable->SetInt(minute);
            hour = SumToInt(hour, 1);
            hourVariable->SetInt(hour);
            if (hour >= 25) {
                hour = 1;
                hourVariable->SetInt(hour);
                globals.GetVariable("time_day")->AddInt(1);
            }
        }
        LevelServices().TickPlayerSkillStates(*this);
    }

    if (!g_lightingFlag)
        UpdateSun(hour, minute);
    if (SwitchDayAndNight(hour, minute))
        return false;
    globals.GetVariable("is_night")->SetBool(g_isNight);

    UpdateFlash();
    UpdateAmbientSounds();
    UpdateTriggerMarkers();
    ShowItemLabel();
    ShowFloatingMessages();
    return true;
}

void CLevel::UpdateSun(int hour, int minute) {
    if (hour < kFirstSunHour || hour > kLastSunHour) {
        SetLightEnabled(kSunLight, false);
        return;
    }
    const SSun sun = SunAt(hour, minute);
    // From +80000 at 05:00 toward -80000 at 20:00.
    const float x = 80000.0f - static_cast<float>((hour - kFirstSunHour) * 60 + minute) * 160000.0f / 900.0f;
    SetLight(kSunLight, 1, sun.red, sun.green, sun.blue, sun.shadow, kSunRange, 0.0f, x, kSunY, kSunZ);
    SetLightEnabled(kSunLight, true);
}

bool CLevel::SwitchDayAndNight(int hour, int minute) {
    const bool day = IsDayTime(hour, minute);
    if (day != g_isNight)
        return false;
    // The switch waits at :29 while a cutscene runs or a container is open.
    const int switchHour = day ? 5 : 19;
    if (hour == switchHour && minute == 30 &&
        (FindEntity("cutscene") || !VariableText(*this, "container").empty())) {
        LevelGlobals().GetVariable("time_minute")->SetInt(29);
        return false;
    }
    UpdateLights();
    g_isNight = !day;
    if (g_engine) {
        g_engine->PlayMovie(day ? kDayMovie : kNightMovie);
        g_engine->GetVariable(day ? "vid_daytime" : "vid_nighttime")->SetBool(true);
    }
    if (CEntity* const cutscene = FindEntity("cutscene"))
        cutscene->Update(false);
    return true;
}

// A flash: the picture whitens, darkens, then clears as the counter runs
// down; at its end everyone it slowed gets his speed back. Without a flash
// (or a cutscene) the dimming fader is kept clear.
void CLevel::UpdateFlash() {
    CVariableTable& globals = LevelGlobals();
    CVariable* const flash = globals.GetVariable("state_flash");
    CFaderProcess* const fader = FindFader("uifader");
    if (flash->GetInt() <= 0) {
        if (fader && !FindEntity("cutscene")) {
            fader->StartFade(1.0f, kFlashFadeStep);
            fader->SetColour(0.0f, 0.0f, 0.0f);
        }
        return;
    }
    flash->SubInt(1);
    const int left = flash->GetInt();
    if (left > 6) {
        if (fader && !fader->IsFading())
            fader->StartFade(0.9f, kFlashFadeStep);
    } else if (left >= 4) {
        if (fader)
            fader->StartFade(0.0f, kFlashFadeStep);
    } else if (left >= 1) {
        if (fader)
            fader->StartFade(1.0f, kFlashFadeStep);
    } else {
        CList& actors = GetActors();
        const bool playerSlowed = VariableInt(globals, "state_slow") != 0;
        for (int i = 0; i < actors.GetCount(); ++i) {
            const std::string_view key = actors.GetKey(i);
            CEntity& actor = *actors.GetValueAs<CEntity>(i);
            if ((KeyBeginsWith(key, "npc") && VariableInt(actor, "state_slow") == 0) ||
                (key == kPlayerKey && !playerSlowed))
                actor.SetSpeedDivisor(1);
        }
    }
}
