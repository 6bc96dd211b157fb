// The spawn and the population pass of a new game or a level change: the
// player at his entry point, the level's start script, the clock moved on,
// the day or night lights, which entities appear, the level bounds from its
// areas, the characters pushed clear of the player, the ambient stream.
#include "world/level/level.h"

#include "core/entities/entity.h"
#include "core/variables/list.h"
#include "core/variables/numbers.h"
#include "core/services.h"
#include "core/variables/variable.h"
#include "world/level/level_globals.h"
#include "core/files/contained_paths.h"
#include "world/level/level_services.h"

#include <algorithm>
#include <numbers>
#include <string>

namespace {

// An entry's "rotate" counts eighths of a turn: a rotate of 2 faces the player 2 × π/4, a quarter
// circle.
constexpr float kQuarterTurn = static_cast<float>(std::numbers::pi / 4.0);

} // namespace

// The order matters: the player is placed before the start script runs, statistics are
// recalculated after it, and the clock moves on before the lights are chosen, so the lights match
// the hour he arrives at.
void CLevel::SpawnPlayerAndPopulate() {
    const CLevelWork work(*this);
    CVariableTable& globals = LevelGlobals();
    if (globals.GetVariable("player_present")->IsTrue()) {
        LevelServices().LoadPlayerRenderers(*this);
        PlacePlayerAtEntry();
    }
    if (!GetVariable("startscript")->IsEmpty())
        RunStartScript();
    LevelServices().RecalcPlayerStats(*this);
    if (CEntity* const player = FindPlayer())
        LevelServices().PlayerNoOp(*this, *player);
    globals.GetVariable("world_examine_delay")->SetInt(0);

    CVariable* const spawnTime = globals.GetVariable("spawntime");
    // Waiting time is passed once and then cleared, so a later spawn does not pass it again; zero
    // or less passes nothing.
    if (spawnTime->GetInt() > 0) {
        PassTime(spawnTime->GetInt());
        spawnTime->SetInt(0);
    }

    SwitchLights(IsNightTime(globals.GetVariable("time_hour")->GetInt(),
                             globals.GetVariable("time_minute")->GetInt()));

    // A level without areas keeps its own bounds, not the last level's.
    g_levelBoundX1 = VariableFloat(*this, "boundx1");
    g_levelBoundX2 = VariableFloat(*this, "boundx2");
    g_levelBoundY1 = VariableFloat(*this, "boundy1");
    g_levelBoundY2 = VariableFloat(*this, "boundy2");
    // The first area found replaces these bounds outright; each later area can only widen them.
    bool firstArea = true;
    for (int i = 0; i < GetEntityCount(); ++i) {
        const std::string key = GetEntityKeyAt(i);
        PopulateEntity(key, *GetEntityAt(i), firstArea);
    }
    FinishPopulation();
}

// The entry is "entry" joined with the spawn index. A positive rotate on it sets the facing;
// otherwise the facing stored as the last level was left is used. Without that entry the player
// goes to the fallback point with his facing unchanged, and the miss is logged only in verbose
// mode.
void CLevel::PlacePlayerAtEntry() {
    CEntity* const player = FindPlayer();
    if (!player)
        return;
    CVariableTable& globals = LevelGlobals();
    const int spawn = globals.GetVariable("spawnx")->GetInt();
    if (CEntity* const entry = FindEntity(JoinNameIndex("entry", spawn))) {
        player->SetPosition(entry->GetPositionX(), entry->GetPositionY(), entry->GetPositionZ());
        const float rotate = VariableFloat(*entry, "rotate");
        const float yaw =
            rotate > 0.0f ? rotate * kQuarterTurn : globals.GetVariable("lastplayeryaw")->GetFloat();
        player->SetRotation(yaw, player->GetRotationY(), player->GetRotationZ());
    } else {
        if (IsVerbose())
            LogPrintf("Error: entry point %d   is not present\n", spawn);
        player->SetPosition(kFallbackSpawnX, kFallbackSpawnY, 0.0f);
    }
    player->Update(false);
}

void CLevel::RunStartScript() {
    const std::string path = std::string(LevelGlobals().GetVariable("player_ai_directory")->GetString()) +
                             GetVariable("startscript")->GetString() + ".ai";
    // The path is built from global and level text, so it is refused unless IsContainedDataPath
    // accepts it.
    if (!IsContainedDataPath(path)) {
        LogPrintf("Refused start script: %s\n", path.c_str());
        return;
    }
    CVariable* const restart = GetVariable("restartscript");
    // The script asks to run again by setting "restartscript". The flag is cleared before each
    // run, so only a request made in that run repeats it, and it is cleared after the last allowed
    // run so it does not linger.
    for (int run = 0; run < kMaxStartScriptRuns; ++run) {
        restart->SetBool(false);
        RunScriptFile(path);
        if (!restart->IsTrue())
            return;
    }
    LogPrintf("Start script %s asked to run again %d times; stopped\n", path.c_str(), kMaxStartScriptRuns);
    restart->SetBool(false);
}

void CLevel::PopulateEntity(std::string_view key, CEntity& entity, bool& firstArea) {
    entity.GetVariable("name")->SetString(key);
    ApplyRandomAppearance(entity);

    // Example: a first area spanning x 10 to 50 and a second spanning 0 to 40 leave the bounds at
    // 0 to 50.
    if (KeyBeginsWith(key, "area")) {
        if (firstArea) {
            g_levelBoundX1 = entity.GetBoundX1();
            g_levelBoundX2 = entity.GetBoundX2();
            g_levelBoundY1 = entity.GetBoundY1();
            g_levelBoundY2 = entity.GetBoundY2();
            firstArea = false;
        } else {
            g_levelBoundX1 = std::min(g_levelBoundX1, entity.GetBoundX1());
            g_levelBoundX2 = std::max(g_levelBoundX2, entity.GetBoundX2());
            g_levelBoundY1 = std::min(g_levelBoundY1, entity.GetBoundY1());
            g_levelBoundY2 = std::max(g_levelBoundY2, entity.GetBoundY2());
        }
    } else if (KeyBeginsWith(key, "npc")) {
        LevelServices().ExpireTimedStates(*this, entity);
    } else if (KeyBeginsWith(key, "obj")) {
        UpdateNightAnimation(entity);
    }

    entity.Update(false);

    // One-shot requests to show or hide, served here; serving a request to
    // show clears one to hide as well.
    const bool enable = VariableIsTrue(entity, "is_enabled");
    const bool disable = VariableIsTrue(entity, "is_disabled");
    // When both are set, showing wins with show at 1, and both requests are cleared so each is
    // served only once.
    if (enable || disable) {
        const int show = enable ? 1 : 0;
        entity.GetVariable("is_enabled")->SetInt(0);
        entity.GetVariable("is_disabled")->SetInt(0);
        entity.GetVariable("light_showbyday")->SetInt(show);
        entity.GetVariable("light_showbynight")->SetInt(show);
    }
    // Runs after the requests above, so a request served here takes effect in this same pass.
    ShowForTimeOfDay(entity);
}

// X1 may not go below 0 and y2 may not go above 0, since y runs downward; an area reaching x -5
// leaves x1 at 0. The bounds are then written back so the level's variables match the globals.
void CLevel::FinishPopulation() {
    g_levelBoundX1 = std::max(g_levelBoundX1, 0.0f);
    g_levelBoundY2 = std::min(g_levelBoundY2, 0.0f);
    GetVariable("boundx1")->SetFloat(g_levelBoundX1);
    GetVariable("boundx2")->SetFloat(g_levelBoundX2);
    GetVariable("boundy1")->SetFloat(g_levelBoundY1);
    GetVariable("boundy2")->SetFloat(g_levelBoundY2);

    CVariableTable& globals = LevelGlobals();
    const bool flash = globals.GetVariable("state_flash")->GetInt() > 0;
    if (flash)
        globals.GetVariable("flash_flag")->SetInt(1);

    CEntity* const player = FindPlayer();
    for (int i = 0; i < actors_->GetCount(); ++i) {
        if (!KeyBeginsWith(actors_->GetKey(i), "npc"))
            continue;
        CEntity* const npc = actors_->GetValueAs<CEntity>(i);
        // Characters are pushed clear only when a player exists and overlaps them.
        if (player && player->CollidesInProcess(*npc))
            npc->PushOutOfCollision();
        // A flash outranks slowness: the divisor is 3 under a flash, 2 for a slowed character,
        // otherwise 1.
        npc->SetSpeedDivisor(flash ? 3 : (VariableInt(*npc, "state_slow") > 0 ? 2 : 1));
    }

    OpenAmbientForTimeOfDay(false);
}
