// The level's life cycle and its entity table. The actors list is a second,
// non-owning index of the characters and the player; every insert, rename,
// removal and reload of the entity table keeps it in step, so that it never
// points at an entity the table has deleted.
#include "world/level/level.h"

#include "core/entities/entity.h"
#include "core/files/save_reads.h"
#include "core/variables/hot_name.h"
#include "core/variables/list.h"
#include "core/resources/sound_cache.h"
#include "core/script/script_work.h"
#include "core/services.h"
#include "core/variables/variable.h"
#include "runtime/media/ambient.h"
#include "runtime/engine.h"
#include "runtime/shell/performance_clock.h"
#include "runtime/screens/fader_process.h"
#include "runtime/shell/shell_flags.h"
#include "world/paths/path_grid.h"
#include "world/level/level_names.h"
#include "world/level/level_services.h"

#include <algorithm>

namespace {

// The level loaded last. A level change made from inside a level's own tick
// loads the next level before the old one is deleted; the old one must then
// leave the sounds of the new one alone.
CLevel* g_newestLevel = nullptr;

} // namespace

CVariableTable& LevelGlobals() {
    if (CScriptGame* const game = GetScriptGame())
        return game->GetGlobals();
    if (g_engine)
        return g_engine->GetScriptScopes().GetGlobals();
    // Tools and tests without an engine still get a table that lasts.
    static CVariableTable spare(CScriptScopes::kSpareGlobalsCapacity);
    return spare;
}

std::string_view VariableText(CVariableTable& table, std::string_view name) {
    const CVariable* const variable = table.FindVariable(name);
    return variable ? variable->GetStringView() : std::string_view("");
}

int VariableInt(CVariableTable& table, std::string_view name) {
    const CVariable* const variable = table.FindVariable(name);
    return variable ? variable->GetInt() : 0;
}

float VariableFloat(CVariableTable& table, std::string_view name) {
    const CVariable* const variable = table.FindVariable(name);
    return variable ? variable->GetFloat() : 0.0f;
}

bool VariableIsTrue(CVariableTable& table, std::string_view name) {
    const CVariable* const variable = table.FindVariable(name);
    return variable && variable->IsTrue();
}

int VariableCount(CVariableTable& table, std::string_view name) {
    return std::clamp(VariableInt(table, name), 0, table.GetVariableCapacity());
}

CLevel::CLevel() : CProcess(LevelReserves()), actors_(std::make_unique<CList>(kActorCapacity)) {
    actors_->SetOwnsValues(false);
}

CLevel::~CLevel() {
    LevelServices().ForgetPlayerEntity(*this);
    ReleaseHeldSounds();
    if (g_newestLevel == this) {
        g_newestLevel = nullptr;
        // What is read from save/ once no level is held is not this level's.
        StartSaveReads();
    }
    if (g_engine && !superseded_)
        StopAmbient(*g_engine);
    pathGrid_.reset();
    // The entities themselves go with the process base.
    actors_.reset();
}

bool CLevel::Load() {
    if (g_newestLevel && g_newestLevel != this)
        g_newestLevel->superseded_ = true;
    g_newestLevel = this;
    // Each level reads from save/ within an account of its own.
    StartSaveReads();
    startTime_ = PerformanceSeconds();
    if (g_engine) {
        // Black at once, then a fade back in over ten ticks.
        if (auto* const fader = g_engine->GetAllFader()) {
            fader->StartFade(0.0f, 1.0f);
            fader->Update();
            fader->StartFade(1.0f, 0.1f);
        }
    }
    // Loading took a while: no catching up of the ticks it cost.
    RequestResync();
    LevelServices().InitPlayerGearAnimTable(*this);
    EnableCollisionList();
    actors_->Clear();
    pathGrid_.reset();
    return true;
}

void CLevel::ForgetActor(std::string_view key) {
    if (IsActorKey(key))
        actors_->Remove(key);
    // The player's rules keep a pointer to the player entity.
    if (key == kPlayerKey)
        LevelServices().ForgetPlayerEntity(*this);
}

void CLevel::RememberActor(std::string_view key, CEntity* entity) {
    if (IsActorKey(key))
        actors_->Insert(key, entity);
}

bool CLevel::AddEntity(std::string_view name, CEntity* entity) {
    if (!entity)
        return false;
    const std::string key(name.substr(0, CList::kMaxNameLength));
    // An entity replaced under its key is deleted by the insert.
    ForgetActor(key);
    if (!CProcess::AddEntity(key, entity)) {
        // What the tick adds for its characters (an effect, a status icon)
        // is not kept where outside input left no room; the first on a level
        // is logged. (A key of the game's own had the full table's box.)
        if (!fullTableLogged_ && !GetCoreHost().IsQuitting()) {
            fullTableLogged_ = true;
            CTableRefusal refusal;
            refusal.Note(key, GetEntities());
            LogPrintf("Not kept on the level: %s\n", refusal.Describe().c_str());
        }
        return false;
    }
    entity->GetVariable("name")->SetString(key);
    RememberActor(key, entity);
    return true;
}

void CLevel::RenameEntity(std::string_view name, std::string_view newName) {
    const std::string oldKey(name.substr(0, CList::kMaxNameLength));
    const std::string newKey(newName.substr(0, CList::kMaxNameLength));
    CEntity* const entity = FindEntity(oldKey);
    if (oldKey == newKey || !entity)
        return;
    ForgetActor(oldKey);
    // The entity under the new key, if any, is deleted by the rename.
    ForgetActor(newKey);
    CProcess::RenameEntity(oldKey, newKey);
    // A rename the table refused leaves the entity where it was.
    const std::string& key = FindEntity(newKey) == entity ? newKey : oldKey;
    entity->GetVariable("name")->SetString(key);
    RememberActor(key, entity);
}

void CLevel::RemoveEntity(std::string_view name) {
    const std::string key(name.substr(0, CList::kMaxNameLength));
    ForgetActor(key);
    CProcess::RemoveEntity(key);
}

CEntity* CLevel::FindPlayer() {
    static const CHotName kPlayer(kPlayerKey);
    return FindEntity(kPlayer);
}

std::string CLevel::FindEntityKey(CEntity& entity) {
    // The name variable holds the key unless a script wrote over it.
    const std::string name(VariableText(entity, "name"));
    if (FindEntity(name) == &entity)
        return name;
    for (int i = 0; i < GetEntityCount(); ++i)
        if (GetEntityAt(i) == &entity)
            return GetEntityKeyAt(i);
    return "";
}

bool CLevel::LoadEntities(std::FILE* file) {
    actors_->Clear();
    LevelServices().ForgetPlayerEntity(*this);
    return CProcess::LoadEntities(file);
}

void CLevel::RebuildPathGrid() {
    pathGrid_.reset();
    pathGrid_ = std::make_unique<CPathGrid>(*this);
}

void CLevel::ReleaseHeldSounds() {
    if (g_soundCache)
        for (const std::string& name : heldSounds_)
            g_soundCache->ReleaseSound(name);
    heldSounds_.clear();
}
