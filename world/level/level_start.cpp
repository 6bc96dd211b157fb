// StartLevel: what every level does once its state and entities are read
// (and after the spawn when there is one): the day or night tints, the view
// above the HUD, the camera, the textures around it, the path grid and the
// sounds the level keeps loaded.
#include "world/level/level.h"

#include "core/collision/collision_work.h"
#include "core/entities/entity.h"
#include "core/resources/sound_cache.h"
#include "core/script/script_work.h"
#include "core/variables/variable.h"
#include "runtime/engine.h"
#include "world/level/level_globals.h"
#include "world/level/level_services.h"
#include "world/paths/path_grid.h"
#include "world/view/camera_target.h"
#include "world/work/work_prices.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// Sounds every level keeps loaded besides its ambient sounds. The skill-up
// sound is held twice, as the level always did; both holds are released.
constexpr std::array<const char*, 9> kHeldSounds = {
    "data/soundfx/coins1.wav",        "data/soundfx/coins2.wav",      "data/soundfx/beep.wav",
    "data/soundfx/cabinet.wav",       "data/soundfx/skillup.wav",     "data/soundfx/skillup.wav",
    "data/soundfx/bonus/combine.wav", "data/soundfx/bonus/score.wav", "data/soundfx/bonus/journal_update.wav",
};

bool HasWhiteColour(const CEntity& entity) {
    return entity.GetRed() == 1.0f && entity.GetGreen() == 1.0f && entity.GetBlue() == 1.0f;
}

void SetNightTint(CEntity& entity) { entity.SetColor(kNightTintRed, kNightTintGreen, kNightTintBlue); }

void StorePosition(CEntity& entity) {
    entity.GetVariable("position_x")->SetFloat(entity.GetPositionX());
    entity.GetVariable("position_y")->SetFloat(entity.GetPositionY());
}

} // namespace

void CLevel::ApplyStartTint(std::string_view key, CEntity& entity) {
    if (KeyBeginsWith(key, "area")) {
        ApplyDayNightTint(entity);
    } else if (KeyBeginsWith(key, "npc")) {
        LevelServices().InitNpcStats(*this, entity);
        RememberActor(key, &entity);
    } else if (key == kPlayerKey) {
        LevelServices().RefreshPlayerStateEffects(*this, entity);
        RememberActor(key, &entity);
    } else if (KeyBeginsWith(key, "obj")) {
        ResetObjectDisplay(entity);
    } else if (KeyBeginsWith(key, "struc") || KeyBeginsWith(key, "spec")) {
        if (HasWhiteColour(entity))
            SetNightTint(entity);
        StorePosition(entity);
    } else if (KeyBeginsWith(key, "fx") || KeyBeginsWith(key, "sfx")) {
        // Effects keep their own colour.
    } else if (KeyBeginsWith(key, "trap")) {
        if (g_lightingFlag)
            entity.SetColor(0.7f, 0.7f, 0.7f);
        else
            SetNightTint(entity);
        entity.GetVariable("display_delay")->SetInt(0);
    } else {
        StorePosition(entity);
        if (g_lightingFlag)
            entity.SetColor(1.0f, 1.0f, 1.0f);
        else if (!entity.IsLit())
            SetNightTint(entity);
    }
}

void CLevel::StartLevel() {
    const CLevelWork work(*this);
    startedInTick_ = CScriptWork::GetTicks();
    CVariableTable& globals = LevelGlobals();
    g_lightingFlag = GetVariable("angle")->GetInt() == 0;
    SetWireframe(globals.GetVariable("wireframe")->IsTrue());

    // The night flag, and the day or the night lights with it: a state
    // file keeps the lights' colours but not which of them are on, so a
    // level read from a saved game would otherwise stand unlit but for the
    // sun (a daylight save came back in its red tint, a night one dark).
    SwitchLights(IsNightTime(globals.GetVariable("time_hour")->GetInt(),
                             globals.GetVariable("time_minute")->GetInt()));

    SetView(0.0f, 0.0f, 1.0f, kLevelViewHeight, kLevelViewAspect);
    SetSoundDistanceFactor(0.003f);
    SetSoundMaxDistance(2.5f);
    SetSoundMinDistance(0.5f);

    for (int i = 0; i < GetEntityCount(); ++i) {
        const std::string key = GetEntityKeyAt(i);
        CEntity* const entity = GetEntityAt(i);
        ApplyStartTint(key, *entity);
        entity->Update(false);
    }

    g_levelBoundX1 = GetVariable("boundx1")->GetFloat();
    g_levelBoundX2 = GetVariable("boundx2")->GetFloat();
    g_levelBoundY1 = GetVariable("boundy1")->GetFloat();
    g_levelBoundY2 = GetVariable("boundy2")->GetFloat();

    PlaceStartCamera();
    CCollisionWork::ForgetReports();
    RebuildPathGrid();
    HoldLevelSounds();

    SetSoundDistanceFactor(0.0012f);
    if (g_engine)
        g_engine->RequestListenerUpdate();
}

bool CLevel::IsStartedThisTick() const { return startedInTick_ == CScriptWork::GetTicks(); }

bool CLevel::StartAgainForScript() {
    if (IsStartedThisTick() || !tickWork_.MayTakeOnWork("a start of the level (ReInit)"))
        return false;
    std::int64_t steps = GetStartWork();
    StartLevel();
    steps += (pathGrid_->GetBuildSteps() + work_prices::kGridMarkingStepsPerStep - 1) /
             work_prices::kGridMarkingStepsPerStep;
    tickWork_.PayOrOwe(steps);
    return true;
}

std::int64_t CLevel::GetStartWork() {
    const std::int64_t sounds =
        std::clamp(GetVariable("ambient_NumSounds")->GetInt(), 0, kMaxAmbientSounds) + kHeldSounds.size();
    return work_prices::kStartPerEntity * GetEntityCount() + CPathGrid::GetBuildWork(*this) +
           work_prices::kStartPerSound * sounds + work_prices::kStartFixed;
}

void CLevel::HoldLevelSounds() {
    ReleaseHeldSounds();
    if (!g_soundCache)
        return;
    const int count = GetVariable("ambient_NumSounds")->GetInt();
    for (int i = 0; i < count && i < kMaxAmbientSounds; ++i) {
        const CVariable* const name = FindVariable("ambient_sound", i);
        if (!name || name->IsEmpty())
            continue;
        if (g_soundCache->GetAndLoadSound(name->GetString()))
            heldSounds_.emplace_back(name->GetString());
    }
    for (const char* const name : kHeldSounds)
        if (g_soundCache->GetAndLoadSound(name))
            heldSounds_.emplace_back(name);
}
