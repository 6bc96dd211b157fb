// The level's ambient sounds: each of the level's "ambient_sound<i>" plays
// now and then, after a random lag between "ambient_lagmin<i>" and
// "ambient_lagmax<i>" ticks, at a random volume between "ambient_volmin<i>"
// and "ambient_volmax<i>" (0 to 1), from a point near the camera (louder
// ones nearer). They all play on one hidden entity, "dummyambient", whose
// variables "time_next<i>" hold the schedule. During a flash the same
// entity beats the heartbeat instead.
//
// The sounds are the level's data, which a saved game brings: each play is
// paid for from the tick's script allowance as a script's PlaySoundFX is
// (world/sound/charged_sound.h), but never from the room the tick keeps
// for its scripts that run once. A play the tick cannot hold is left out,
// and the sound waits for its next turn.
#include "world/level/level.h"

#include "core/entities/entity.h"
#include "core/maths/random.h"
#include "core/script/script_work.h"
#include "core/script/tick_script_work.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "world/level/level_globals.h"
#include "world/sound/charged_sound.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kAmbientKey = "dummyambient";
constexpr const char* kHeartbeat = "data/soundfx/skills/flash_heartbeat.wav";

std::string Indexed(const char* name, int index) { return name + FormatInt(index); }

// The tick at which sound i plays next. An empty or reversed lag range
// plays at its lower bound; a lag of nothing waits 100 to 300 ticks. The
// lags are the level's numbers: the schedule is worked out in 64 bits and
// held within the int range.
int ScheduleAmbient(CLevel& level, int tic, int index) {
    const long long lagMin = VariableInt(level, Indexed("ambient_lagmin", index));
    const long long lagMax = VariableInt(level, Indexed("ambient_lagmax", index));
    long long next = tic + lagMin;
    if (lagMax > lagMin)
        next += Random() % (lagMax - lagMin);
    if (next == tic)
        next += 100 + Random() % 200;
    return ClampToInt(next);
}

bool ChargeAmbientWork(std::int64_t steps) {
    return CScriptWork::GetLeft() - steps >= CTickScriptWork::kKeptForOthers && CScriptWork::Charge(steps);
}

} // namespace

void CLevel::UpdateAmbientSounds() {
    CVariableTable& globals = LevelGlobals();
    // The level file's count is outside input: as many as the level holds loaded.
    const int count = std::min(VariableInt(*this, "ambient_NumSounds"), kMaxAmbientSounds);
    CVariable* const flash = globals.GetVariable("state_flash");
    if (count <= 0 && flash->GetInt() <= 0)
        return;
    const int tic = VariableInt(globals, "time_tic");

    CEntity* ambient = FindEntity(kAmbientKey);
    if (!ambient) {
        AddEntity(kAmbientKey, new CEntity(this));
        ambient = FindEntity(kAmbientKey);
        if (!ambient)
            return;
        for (int i = 0; i < count; ++i)
            ambient->GetVariable(Indexed("time_next", i))->SetInt(ScheduleAmbient(*this, tic, i));
    }
    ambient->SetVisible(true);

    if (flash->GetInt() > 0) {
        CVariable* const flashFlag = globals.GetVariable("flash_flag");
        if (flashFlag->IsTrue()) {
            ambient->SetPosition(GetPositionX(), GetPositionY(), GetPositionZ());
            if (PlayChargedSound(*ambient, kHeartbeat, true, ChargeAmbientWork))
                flashFlag->SetBool(false);
        }
        if (flash->GetInt() == 1)
            ambient->StopSound();
        return;
    }

    // Far beyond any view; it keeps six zoom distances within an int.
    const int zoom = std::min(VariableInt(globals, "camera_zoom"), 1000000);
    const float zoomDistance = VariableFloat(globals, "camera_zoom");
    for (int i = 0; i < count; ++i) {
        CVariable* const next = ambient->GetVariable(Indexed("time_next", i));
        if (next->GetInt() < tic)
            next->SetInt(ScheduleAmbient(*this, tic, i));
        if (next->GetInt() != tic)
            continue;
        const float volMin = VariableFloat(*this, Indexed("ambient_volmin", i));
        const float volMax = VariableFloat(*this, Indexed("ambient_volmax", i));
        const float volume = volMin + (volMax - volMin) * static_cast<float>(Random()) / kRandomMax;
        // Scattered over six zoom distances around the camera; a zoom
        // below 1 scatters nothing.
        const auto scatter = [zoom]() { return zoom >= 1 ? Random() % (6 * zoom) - 3 * zoom : 0; };
        const float x = GetPositionX() + static_cast<float>(scatter());
        const float y = GetPositionY() + static_cast<float>(scatter());
        ambient->SetPosition(x, y, GetPositionZ() - zoomDistance * (1.0f - volume));
        PlayChargedSound(*ambient, VariableText(*this, Indexed("ambient_sound", i)), false,
                         ChargeAmbientWork);
        next->SetInt(ScheduleAmbient(*this, tic, i));
    }
}
