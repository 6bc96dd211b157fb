// Built-ins that act on the level's entities by name: remove, animate,
// re-skin, place, hide or show them, switch their walls and shadows, turn
// two characters to each other and measure distances. Some fail on a
// missing entity, the others do nothing then (the table in
// builtin_table.cpp says which need what).
#include "core/entities/entity.h"
#include "core/files/contained_paths.h"
#include "core/resources/renderer.h"
#include "core/resources/renderer_cache.h"
#include "core/services.h"
#include "core/variables/hot_name.h"
#include "core/variables/variable.h"
#include "world/builtins/builtin_support.h"
#include "world/work/work_prices.h"
#include "world/builtins/builtins.h"
#include "world/level/level.h"

#include <cmath>
#include <string>

namespace {

// The player and his equipment entities, in order, made visible or not;
// an equipment global that names nothing is passed over (and not made).
void ShowPlayer(CLevel& level, bool visible) {
    static const CHotName kEquipment[] = {CHotName("secondary_entity"), CHotName("weapon_entity"),
                                          CHotName("helm_entity"), CHotName("boot_entity")};
    level.FindPlayer()->SetVisible(visible);
    CVariableTable& globals = LevelGlobals();
    for (const CHotName& global : kEquipment) {
        const std::string_view name = VariableText(globals, global);
        if (name.empty())
            continue;
        if (CEntity* const entity = level.FindEntity(name))
            entity->SetVisible(visible);
    }
}

// The texture and sound sets a renderer change lets go of or takes.
std::int64_t SetWork(const CRenderer* renderer) {
    if (!renderer)
        return 0;
    return (static_cast<std::int64_t>(renderer->GetTexturesPerSet()) + renderer->GetSoundsPerSet()) /
           work_prices::kSetMembersPerStep;
}

// The entity's sets let go, the new renderer's taken, and its file read
// when no entity has held it yet.
std::int64_t RendererChangeWork(const CEntity& entity, const std::string& name) {
    const CRenderer* const next = g_rendererCache ? g_rendererCache->FindRenderer(name) : nullptr;
    return 2 * work_prices::kResourceLookup + SetWork(entity.GetRenderer()) +
           (next ? SetWork(next) : FileReadWork(name, work_prices::kRendererBytesPerStep));
}

// The named entity, for the built-ins that fail without it.
CEntity* Needed(const SBuiltinCall& call, int index) { return call.level->FindEntity(call.Text(index)); }

} // namespace

bool BuiltinRemoveEntity(const SBuiltinCall& call) {
    // Copied: removing the entity may free the variables the name came from.
    const std::string name = call.Text(0);
    call.level->RemoveEntity(name);
    return true;
}

bool BuiltinSetAnimation(const SBuiltinCall& call) {
    if (CEntity* const entity = call.level->FindEntity(call.Text(0)))
        entity->SetAnimation(call.Int(1));
    return true;
}

// A renderer outside the data folder is refused (logged) and the entity
// keeps its own. A name the cache does not know is looked for on the disk,
// which is charged before it is looked up.
bool BuiltinSetRenderer(const SBuiltinCall& call) {
    CEntity* const entity = call.level->FindEntity(call.Text(0));
    if (!entity)
        return true;
    const std::string renderer = call.Text(1);
    if (!IsContainedDataFile(renderer)) {
        LogPrintf("Refused renderer: %s\n", renderer.c_str());
        return true;
    }
    if (!ChargeNameLook(call, !g_rendererCache || g_rendererCache->IsKnown(renderer)))
        return true;
    if (ChargeBuiltinWork(call, RendererChangeWork(*entity, renderer)))
        entity->SetRenderer(renderer);
    return true;
}

bool BuiltinCacheGraphics(const SBuiltinCall& call) {
    CEntity* const entity = call.level->FindEntity(call.Text(0));
    const CRenderer* const renderer = entity ? entity->GetRenderer() : nullptr;
    if (renderer && ChargeBuiltinWork(call, renderer->GetTexturesPerSet() * work_prices::kTextureRequest))
        entity->RequestTextureSet();
    return true;
}

// To another entity's position or to a point; placing stops the entity.
bool BuiltinTeleportTo(const SBuiltinCall& call) {
    CEntity* const entity = Needed(call, 0);
    if (!entity)
        return false;
    if (call.count == 4) {
        entity->SetPosition(call.Float(1), call.Float(2), call.Float(3));
        return true;
    }
    const CEntity* const target = Needed(call, 1);
    if (!target)
        return false;
    entity->SetPosition(target->GetPositionX(), target->GetPositionY(), target->GetPositionZ());
    return true;
}

bool BuiltinDisablePlayerWalls(const SBuiltinCall& call) {
    call.level->FindPlayer()->DisableWalls();
    return true;
}

bool BuiltinEnablePlayerWalls(const SBuiltinCall& call) {
    call.level->FindPlayer()->EnableWalls();
    return true;
}

bool BuiltinDisableEntityWalls(const SBuiltinCall& call) {
    CEntity* const entity = Needed(call, 0);
    if (entity)
        entity->DisableWalls();
    return entity != nullptr;
}

bool BuiltinEnableEntityWalls(const SBuiltinCall& call) {
    CEntity* const entity = Needed(call, 0);
    if (entity)
        entity->EnableWalls();
    return entity != nullptr;
}

bool BuiltinBump(const SBuiltinCall& call) {
    CEntity* const entity = Needed(call, 0);
    if (entity)
        entity->PushOutOfCollision();
    return entity != nullptr;
}

bool BuiltinRemoveShadow(const SBuiltinCall& call) {
    CEntity* const entity = Needed(call, 0);
    if (entity)
        entity->SetCastsShadow(false);
    return entity != nullptr;
}

bool BuiltinRestoreShadow(const SBuiltinCall& call) {
    CEntity* const entity = Needed(call, 0);
    if (entity)
        entity->SetCastsShadow(true);
    return entity != nullptr;
}

// Across the ground: heights do not count.
bool BuiltinGetDistance(const SBuiltinCall& call) {
    const CEntity* const a = Needed(call, 0);
    const CEntity* const b = Needed(call, 1);
    if (!a || !b)
        return false;
    call.result.SetFloat(std::sqrt(a->DistanceSquared(b->GetPositionX(), b->GetPositionY())));
    return true;
}

bool BuiltinHidePlayer(const SBuiltinCall& call) {
    ShowPlayer(*call.level, false);
    return true;
}

bool BuiltinShowPlayer(const SBuiltinCall& call) {
    ShowPlayer(*call.level, true);
    return true;
}

// Both characters turn to each other under script control; with either
// missing nothing changes.
bool BuiltinFace2Face(const SBuiltinCall& call) {
    CEntity* const a = call.level->FindEntity(call.Text(0));
    CEntity* const b = call.level->FindEntity(call.Text(1));
    if (!a || !b)
        return true;
    const std::string nameA = call.Text(0);
    const std::string nameB = call.Text(1);
    a->GetVariable("rotate_to")->SetString(nameB);
    b->GetVariable("rotate_to")->SetString(nameA);
    a->GetVariable("script")->SetBool(true);
    b->GetVariable("script")->SetBool(true);
    return true;
}
