// The level's tick, once a tick while it is "game": the playing time, the
// loading screen of a level change, the freezes (an open overlay screen, a
// skill being cast, the skill-selection key), then the world: a cutscene
// to start, the cursor's ground point, the clock, the entity passes, the
// camera, fog and reflection; and whatever runs — the music, a level change
// asked for and the end of the game.
//
// Every collision test the tick runs (characters' moves and searches,
// arrows, the player's) draws on one allowance of collision work
// (core/collision/collision_work.h); the player's own steps have theirs apart
// (level_entity_passes.cpp). Every script it runs draws on one allowance
// of script work, less what the tick repays of a start's debt, within
// which the characters' scripts take turns and room is kept for the
// others (core/script/tick_script_work.h), and what it writes to the log
// is bounded (CLogScope, core/services.h).
//
// A level change or the end of the game registers a new "game" while this
// tick runs. The engine keeps this level alive until the tick returns, but
// nothing of it may be used after that: the steps that can do it say so and
// the tick returns at once.
#include "world/level/level.h"

#include "core/collision/collision_work.h"
#include "core/entities/entity.h"
#include "core/services.h"
#include "core/variables/variable.h"
#include "runtime/key_bindings.h"
#include "runtime/screens/loading_process.h"
#include "runtime/shell/performance_clock.h"
#include "world/level/level_globals.h"
#include "world/level/level_processes.h"
#include "world/level/level_services.h"

#include <algorithm>

namespace {

// The camera's distance kept by the zoom keys, and their step per tick.
constexpr float kNearestZoom = 320.0f;
constexpr float kFarthestZoom = 640.0f;
constexpr float kZoomStep = 5.0f;

bool IsOverlayOpen() {
    CProcess* const ui = g_engine ? g_engine->FindProcess("ui") : nullptr;
    return ui && VariableIsTrue(*ui, "overlay");
}

} // namespace

void CLevel::Update() {
    const CLevelWork work(*this);
    const CCollisionAllowance allowance(ECollisionAllowance::Tick);
    const CTickScriptWork::CTick scripts(tickWork_);
    const CLogScope log(CLogScope::EKind::Tick);
    AddPlayingTime();
    if (IsLoadingPictureVisible()) {
        ChangeLevelAfterLoadingScreen();
        return;
    }
    if (IsOverlayOpen()) {
        KeepCursorUnderOverlay();
        return;
    }
    ApplyZoomKeys();

    const CLevelServices& services = LevelServices();
    TakeScriptsFreeze();
    if (VariableInt(*this, "wait") > 0) {
        services.UpdateSkillWait(*this);
    } else if (g_engine && g_engine->GetInput().IsHeld(kActionSkillSelect) &&
               !VariableText(LevelGlobals(), "chakraselected_color").empty() && !FindEntity("cutscene"_hot)) {
        services.UpdateSkillSelection(*this);
        UpdateCursorItem();
    } else if (RunWorldTick()) {
        return;
    }

    UpdateMusic();
    if (ChangeLevelWhenAsked())
        return;
    EndGameWhenAsked();
}

void CLevel::AddPlayingTime() {
    const double now = PerformanceSeconds();
    CVariable* const played = LevelGlobals().GetVariable("Total_Playing_Time");
    played->SetFloat(played->GetFloat() + static_cast<float>(now - startTime_));
    startTime_ = now;
}

// The world stands still behind an overlay screen; only the cursor is kept:
// hidden while an item is carried in the inventory, else plain.
void CLevel::KeepCursorUnderOverlay() {
    GetVariable("cursorentity")->Clear();
    CProcess* const overlay = g_engine ? g_engine->FindProcess("overlay") : nullptr;
    if (overlay && VariableText(*overlay, "name") == "inventory" &&
        VariableInt(LevelGlobals(), "cursor_count") > 0)
        HideLevelCursor();
    else
        ShowLevelCursor(true);
}

// The number pad's plus brings the camera nearer, its minus takes it away.
void CLevel::ApplyZoomKeys() {
    if (!g_engine)
        return;
    CVariable* const zoom = LevelGlobals().GetVariable("camera_zoom");
    if (g_engine->GetInput().IsHeld(kActionNumPlus))
        zoom->SetFloat(std::max(zoom->GetFloat() - kZoomStep, kNearestZoom));
    else if (g_engine->GetInput().IsHeld(kActionNumMinus))
        zoom->SetFloat(std::min(zoom->GetFloat() + kZoomStep, kFarthestZoom));
}

bool CLevel::RunWorldTick() {
    RunOffScriptsFreeze();
    CVariable* const startCutscene = GetVariable("startcutscene");
    if (!startCutscene->IsEmpty()) {
        const std::string name = startCutscene->GetString();
        StartCutscene(name);
        startCutscene->Clear();
    }

    RefreshCursorGroundPoint();

    // The tick in which day or night begins ends with the clock.
    if (!UpdateWorldClock())
        return true;

    RunFirstEntityPass();
    // A script of an entity may have replaced the level.
    if (g_engine && g_engine->FindProcess("game") != this)
        return true;

    if (CEntity* const cutscene = FindEntity("cutscene"_hot))
        UpdateCutsceneCamera(*cutscene);
    UpdateCursorTarget();
    RunMotionPass();
    EndCutsceneWhenDone();
    UpdateReflectionShakeAndFog(FollowCamera());
    RunThirdEntityPass();
    return false;
}

void CLevel::EndCutsceneWhenDone() {
    const CEntity* const cutscene = FindEntity("cutscene"_hot);
    const bool finished = cutscene && cutscene->GetAnimation() == 0;
    if (!finished && !VariableIsTrue(*this, "remove_cutscene"))
        return;
    RemoveEntity("cutscene");
    GetVariable("pauseplayer")->SetBool(false);
    LevelServices().EndPlayerScriptControl(*this);
    GetVariable("remove_cutscene")->SetBool(false);
}
