/*
 * Keeps status icons as level entities keyed by the owner's name and the icon number, so an owner
 * has at most one of each. ShowStatusIcon finds or makes the icon, places it over the owner and
 * marks it maintained. RefreshStatusIcons, run by the sweep, clears that mark, or removes the icon
 * when the mark was not set since the previous sweep. RemoveStatusIcon drops an icon at once. An
 * icon therefore stays only while it is shown between every two sweeps.
 */
#include "characters/effects/status_icons.h"

#include "characters/effects/effect_entities.h"
#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "world/level/level.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kIconsRenderer = "data/specialfx/icons/icons.rs";

std::string IconKey(CEntity& owner, int icon) {
    return "sfxIcon_" + std::string(VariableText(owner, "name")) + "_" + std::to_string(icon);
}

CEntity* MakeIcon(CLevel& level, const std::string& key, int icon) {
    auto* const entity = new CEntity(&level);
    entity->SetRenderer(kIconsRenderer);
    entity->SetAnimation(icon);
    entity->GetVariable("light_showbyday")->SetBool(true);
    entity->GetVariable("light_showbynight")->SetBool(true);
    entity->SetLit(false);
    entity->SetCastsShadow(false);
    entity->SetReflects(false);
    level.AddEntity(key, entity);
    // Looked up again by key instead of returning the new pointer; the caller treats null as no
    // icon.
    return level.FindEntity(key);
}

} // namespace

void ShowStatusIcon(CLevel& level, CEntity& owner, int icon) {
    const std::string key = IconKey(owner, icon);
    if (!IsEffectKeyUsable(key))
        return;
    CEntity* entity = level.FindEntity(key);
    if (!entity)
        entity = MakeIcon(level, key, icon);
    if (!entity)
        return;
    if (entity->GetAnimation() != icon)
        entity->SetAnimation(icon);
    const float x = owner.GetPositionX(), y = owner.GetPositionY(), z = owner.GetPositionZ();
    if (icon == kIconReversal) {
        entity->SetPosition(x, y + 1.0f, z);
    } else {
        // Over the head, the way the tilted camera sees it.
        const float tilt = level.GetRotationY();
        // k is the owner's height from its position to its top bound; with tilt 0 the icon sits at
        // y minus k, the top bound, and one nearer in z.
        const float k = y - owner.GetBoundY2();
        entity->SetPosition(x, y - k * std::cos(tilt), z - k * std::sin(tilt) - 1.0f);
    }
    entity->GetVariable("maintained")->SetBool(true);
    entity->Update(false);
}

void RemoveStatusIcon(CLevel& level, CEntity& owner, int icon) {
    const std::string key = IconKey(owner, icon);
    if (IsEffectKeyUsable(key) && level.FindEntity(key))
        level.RemoveEntity(key);
}

void RefreshStatusIcons(CLevel& level, CEntity& icon) {
    CVariable* const maintained = icon.GetVariable("maintained");
    // Clearing the mark makes the next sweep remove the icon unless ShowStatusIcon sets it again
    // first.
    if (!maintained->IsTrue())
        level.RemoveEntity(std::string(VariableText(icon, "name")));
    else
        maintained->SetBool(false);
}
