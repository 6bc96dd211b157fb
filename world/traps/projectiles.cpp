// What a trap sets off (the script built-in StartTrap): an arrow launched
// from one entity past another, or an explosion that harms one victim or
// every living actor within the trap's "trap_distance".
#include "core/entities/entity.h"
#include "core/variables/list.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "world/level/level.h"
#include "world/level/level_services.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr float kHalfPi = 1.57079632679f;
// An arrow's effect counts down from this.
constexpr int kArrowTimer = 100;
constexpr float kArrowSpeed = 60.0f;
constexpr std::string_view kArrowKind = "arrow";
constexpr std::string_view kExplodeKind = "explode";
// An arrow aims this many times as far as its target: it flies on past it
// until it hits something.
constexpr float kArrowReach = 100.0f;

float SquaredPlanarDistance(const CEntity& a, const CEntity& b) {
    const float dx = a.GetPositionX() - b.GetPositionX();
    const float dy = a.GetPositionY() - b.GetPositionY();
    return dx * dx + dy * dy;
}

// Within reach of an explosion of that radius (0: no limit).
bool InReach(const CEntity& victim, const CEntity& source, float distance) {
    return distance == 0.0f || SquaredPlanarDistance(victim, source) < distance * distance;
}

// An effect entity of that renderer at the source's place; null when none
// was made.
CEntity* CreateEffectAt(CLevel& level, std::string_view renderer, const CEntity& source) {
    CEntity* const effect = LevelServices().CreateSkillEntity(level, renderer, kArrowTimer);
    if (!effect)
        return nullptr;
    effect->GetVariable("position_x")->SetFloat(source.GetPositionX());
    effect->GetVariable("position_y")->SetFloat(source.GetPositionY());
    effect->SetPosition(source.GetPositionX(), source.GetPositionY(), source.GetPositionZ());
    return effect;
}

void LaunchArrow(CLevel& level, std::string_view kind, float damage, std::string_view special,
                 CEntity& source, CEntity& target, std::string_view renderer) {
    const std::string sourceKey = level.FindEntityKey(source), targetKey = level.FindEntityKey(target);
    const float fromX = source.GetPositionX(), fromY = source.GetPositionY();
    const float dx = target.GetPositionX() - fromX, dy = target.GetPositionY() - fromY;
    const float targetZ = target.GetPositionZ();
    CEntity* const arrow = CreateEffectAt(level, renderer, source);
    if (!arrow)
        return;
    arrow->GetVariable("source")->SetString(sourceKey);
    arrow->GetVariable("target")->SetString(targetKey);
    arrow->GetVariable("damage")->SetInt(static_cast<int>(damage));
    arrow->GetVariable("special")->SetString(special);
    arrow->GetVariable("effex")->SetString(kArrowKind);
    arrow->SetRotation(std::atan2(dy, dx) - kHalfPi, 0.0f, 0.0f);
    // "arrow12.5" flies at 12.5.
    const float speed =
        kind.size() > kArrowKind.size() ? ParseFloat(kind.substr(kArrowKind.size())) : kArrowSpeed;
    arrow->MoveTo(fromX + kArrowReach * dx, fromY + kArrowReach * dy, targetZ, speed, 0.0f);
    arrow->DisableWalls();
    level.PlayVariantSound(arrow, VariableText(LevelGlobals(), "playersound_bow"));
}

// Whole points of a trap's damage for the victim: parts of a point gather
// in its "health_minusfraction" until they make one.
int PointsFor(CEntity& victim, float damage) {
    if (damage >= 1.0f)
        return static_cast<int>(damage);
    CVariable* const fraction = victim.GetVariable("health_minusfraction");
    fraction->AddFloat(damage);
    if (fraction->GetFloat() < 1.0f)
        return 0;
    fraction->SubFloat(1.0f);
    return 1;
}

void Harm(CLevel& level, const std::string& key, CEntity& victim, float damage, std::string_view special,
          CEntity& source) {
    const int points = PointsFor(victim, damage);
    if (points == 0)
        return;
    if (KeyBeginsWith(key, "npc"))
        level.DamageNpc(victim, points, special, source);
    else
        level.DamagePlayer(points, special, &source);
}

bool CanBeHarmed(const std::string& key, CEntity& actor) {
    if (!actor.IsVisible())
        return false;
    if (KeyBeginsWith(key, "npc"))
        return VariableInt(actor, "health_totalmult") != 0 && VariableText(actor, "state") != "dead";
    return VariableText(LevelGlobals(), "state") != "dead";
}

void Explode(CLevel& level, float damage, std::string_view special, const std::string& sourceKey,
             std::string_view targetKey, std::string_view renderer) {
    CEntity* source = level.FindEntity(sourceKey);
    if (!source)
        return;
    if (!renderer.empty())
        CreateEffectAt(level, renderer, *source);
    if (!(source = level.FindEntity(sourceKey)))
        return;
    const float distance = VariableFloat(*source, "trap_distance");
    if (!targetKey.empty()) {
        CEntity* const target = level.FindEntity(targetKey);
        if (target && InReach(*target, *source, distance))
            Harm(level, std::string(targetKey), *target, damage, special, *source);
        return;
    }
    // The victims' scripts (a death) may take away actors or the trap
    // itself: the victims are known by key and each is found again.
    std::vector<std::string> victims;
    CList& actors = level.GetActors();
    for (int i = 0; i < actors.GetCount(); ++i) {
        CEntity& actor = *actors.GetValueAs<CEntity>(i);
        if (CanBeHarmed(actors.GetKey(i), actor) && InReach(actor, *source, distance))
            victims.emplace_back(actors.GetKey(i));
    }
    for (const std::string& key : victims) {
        CEntity* const victim = actors.FindAs<CEntity>(key);
        if (!(source = level.FindEntity(sourceKey)))
            return;
        if (victim)
            Harm(level, key, *victim, damage, special, *source);
    }
}

} // namespace

bool CLevel::IsProjectileKind(std::string_view kind) {
    return kind.starts_with(kArrowKind) || kind == kExplodeKind;
}

void CLevel::ProjectileHit(std::string_view kind, float damage, std::string_view special,
                           std::string_view source, std::string_view target, std::string_view effect) {
    if (kind.starts_with(kArrowKind)) {
        CEntity* const from = FindEntity(source);
        CEntity* const to = FindEntity(target);
        if (from && to)
            LaunchArrow(*this, kind, damage, special, *from, *to, effect);
    } else if (kind == kExplodeKind) {
        Explode(*this, damage, special, std::string(source), target, effect);
    }
}
