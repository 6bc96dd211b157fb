// The entity table of a process and its collision table. The collision
// table is a second, non-owning index of the entities whose renderer has
// walls; every change of the entity table keeps it in step, so that it never
// points at an entity the entity table has deleted (an entity replaced by
// another under its key, renamed over, removed, or dropped by a reload).
// Every change of the collision table goes through EditCollisionList, which
// has its spatial index read the table again.
#include "core/entities/process.h"

#include "core/collision/collision_index.h"
#include "core/entities/entity.h"
#include "core/variables/variable.h"

#include <algorithm>
#include <cstring>
#include <string>

CEntity* CProcess::FindEntity(std::string_view name) { return entities_->FindAs<CEntity>(name); }

CEntity* CProcess::FindEntity(const CHotName& name) { return entities_->FindAs<CEntity>(name); }

bool CProcess::HoldsEntity(std::string_view name, const CEntity& entity) {
    if (held_.entity == &entity && held_.stamp == CList::GetChangeStamp() &&
        name == std::string_view(held_.name, held_.size))
        return true;
    if (FindEntity(name) != &entity)
        return false;
    NoteHeldEntity(name, entity);
    return true;
}

void CProcess::NoteHeldEntity(std::string_view name, const CEntity& entity) {
    // A longer name is cut by the table: it is looked up every time.
    if (name.size() > sizeof held_.name) {
        held_.entity = nullptr;
        return;
    }
    held_.entity = &entity;
    held_.stamp = CList::GetChangeStamp();
    held_.size = name.size();
    if (!name.empty())
        std::memcpy(held_.name, name.data(), name.size());
}

CEntity* CProcess::GetEntityAt(int index) const { return entities_->GetValueAs<CEntity>(index); }

CList& CProcess::EditCollisionList() {
    collisionIndex_->MarkTableChanged();
    return *collision_;
}

void CProcess::ForgetCollisionEntry(std::string_view key) {
    if (collision_ && collision_->Find(key))
        EditCollisionList().Remove(key);
}

bool CProcess::AddEntity(std::string_view name, int index, CEntity* entity) {
    return AddEntity(JoinNameIndex(name, index), entity);
}

bool CProcess::AddEntity(std::string_view name, CEntity* entity) {
    if (!entity)
        return false;
    if (collision_) {
        const CEntity* const previous = FindEntity(name);
        if (previous && previous != entity)
            ForgetCollisionEntry(name);
    }
    const EOrigin origin = readingEntities_ ? readOrigin_ : entities_->OriginOfMadeName(name);
    if (!entities_->InsertFrom(origin, name, entity)) {
        // No room for the key: the entity is not kept.
        delete entity;
        return false;
    }
    if (collision_ && entity->GetRendererWallCount() > 0)
        EditCollisionList().Insert(name, entity);
    return true;
}

void CProcess::RenameEntity(std::string_view name, int index, std::string_view newName, int newIndex) {
    const std::string oldKey = JoinNameIndex(name, index);
    RenameEntity(oldKey, JoinNameIndex(newName, newIndex));
}

void CProcess::RenameEntity(std::string_view name, std::string_view newName, int newIndex) {
    RenameEntity(name, JoinNameIndex(newName, newIndex));
}

void CProcess::RenameEntity(std::string_view name, int index, std::string_view newName) {
    RenameEntity(JoinNameIndex(name, index), newName);
}

void CProcess::RenameEntity(std::string_view name, std::string_view newName) {
    const std::string oldKey(name.substr(0, CList::kMaxNameLength));
    const std::string newKey(newName.substr(0, CList::kMaxNameLength));
    CEntity* const entity = FindEntity(oldKey);
    if (oldKey == newKey || !entity)
        return;
    bool listed = false;
    if (collision_) {
        // The entity under the new key, if any, is deleted by the rename.
        ForgetCollisionEntry(newKey);
        listed = collision_->Find(oldKey) != nullptr;
    }
    // A key of the game's own does not become another where outside names
    // have no room left; the entity keeps its key.
    if (!entities_->Rename(oldKey, newKey))
        return;
    if (listed)
        EditCollisionList().Rename(oldKey, newKey);
    KeepFileKey(*entity, oldKey, newKey);
}

int CProcess::EntityRoomOf(std::string_view key, CEntity& entity) const {
    const int byKey = rooms_.EntityVariablesOf(key);
    const CVariable* const fileKey = entity.FindVariable(kFileKeyVariable);
    return fileKey ? std::max(byKey, rooms_.EntityVariablesOf(fileKey->GetString())) : byKey;
}

void CProcess::KeepFileKey(CEntity& entity, std::string_view oldKey, std::string_view newKey) {
    const CVariable* const kept = entity.FindVariable(kFileKeyVariable);
    std::string best = kept ? kept->GetString() : std::string();
    int room = kept ? rooms_.EntityVariablesOf(best) : rooms_.entityVariables;
    if (rooms_.EntityVariablesOf(oldKey) > room) {
        best = oldKey;
        room = rooms_.EntityVariablesOf(oldKey);
    }
    // Under a key that gives as much, the entity needs none of its own.
    if (best.empty() || rooms_.EntityVariablesOf(newKey) >= room) {
        if (kept)
            entity.RemoveVariable(kFileKeyVariable);
    } else if (!kept || best != kept->GetString()) {
        entity.GetVariable(kFileKeyVariable)->SetString(best);
    }
}

void CProcess::RemoveEntity(std::string_view name, int index) { RemoveEntity(JoinNameIndex(name, index)); }

void CProcess::RemoveEntity(std::string_view name) {
    ForgetCollisionEntry(name);
    entities_->Remove(name);
}

void CProcess::EnableCollisionList() {
    collisionEnabled_ = true;
    collisionIndex_.reset();
    collision_ = std::make_unique<CList>(kEntityCapacity);
    collision_->SetOwnsValues(false);
    collisionIndex_ = std::make_unique<CCollisionIndex>(*collision_);
}

void CProcess::RefreshCollisionEntry(std::string_view key) {
    if (!collision_)
        return;
    CEntity* const entity = FindEntity(key);
    if (!entity)
        return;
    const bool listed = collision_->Find(key) != nullptr;
    if (entity->GetRendererWallCount() == 0) {
        if (listed)
            EditCollisionList().Remove(key);
    } else if (!listed) {
        EditCollisionList().Insert(key, entity);
    }
}

void CProcess::InsertCollisionEntry(std::string_view key, CEntity* entity) {
    if (collision_ && entity)
        EditCollisionList().Insert(key, entity);
}

CEntity* CProcess::FindCollisionEntity(std::string_view key) const {
    return collision_ ? collision_->FindAs<CEntity>(key) : nullptr;
}

CEntity* CProcess::GetCollisionEntity(int index) const {
    return collision_ ? collision_->GetValueAs<CEntity>(index) : nullptr;
}

bool CProcess::CountDownTimer(CEntity& entity, std::string_view name) {
    CVariable* const timer = entity.GetVariable("timer");
    timer->SubInt(1);
    if (timer->GetInt() > 0)
        return false;
    RemoveEntity(name);
    return true;
}
