// An arrow's (or a projectile's) tick: the stretch it flies this tick is
// tested against the walls it crosses, nearest to the shooter first, and
// the first living character, attackable object, structure or blocking
// area stops it. Flying on, it drags a trail back toward the shooter that
// shrinks away within nine ticks of its last flight step. A stretch that
// could not be tested within its allowance of collision work ends the
// flight there, as a wall would.
#include "characters/effects/effect_entities.h"
#include "characters/effects/effect_flights.h"
#include "characters/fighting/hit_resolution.h"
#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "player/player_attack.h"
#include "world/level/level.h"
#include "world/level/level_globals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr int kMaxHits = 4;
constexpr int kTrailTimer = 9;
constexpr const char* kTrailRenderer = "data/specialfx/arrow_trail.rs";

// The height of the trail renderer, measured when a trail is made.
float g_trailLength = 0.0f;

float DistanceSquared(const CEntity& a, const CEntity& b) {
    const float dx = a.GetPositionX() - b.GetPositionX(), dy = a.GetPositionY() - b.GetPositionY();
    return dx * dx + dy * dy;
}

bool IsLivingTarget(const std::string& key, CEntity& hit) {
    if (key == CLevel::kPlayerKey)
        return VariableText(LevelGlobals(), "state") != "dead";
    return KeyBeginsWith(key, "npc") && VariableInt(hit, "health_totalmult") > 0 &&
           VariableText(hit, "state") != "dead";
}

void StrikeLiving(CLevel& level, CEntity& arrow, CEntity& shooter, const std::string& shooterKey,
                  CEntity& hit, const std::string& hitKey) {
    const std::string damage(VariableText(arrow, "damage"));
    if (!damage.empty()) {
        const int points = VariableInt(arrow, "damage");
        if (hitKey == CLevel::kPlayerKey)
            level.DamagePlayer(points, VariableText(arrow, "special"), &shooter);
        else
            level.DamageNpc(hit, points, VariableText(arrow, "special"), shooter);
    } else if (KeyBeginsWith(shooterKey, "npc")) {
        ResolveHit(level, shooter, VariableInt(arrow, "attack_number"), &hit);
    } else if (shooterKey == CLevel::kPlayerKey) {
        ResolvePlayerHit(level, hit, "bow");
    }
}

void Thud(CLevel& level, const std::string& key) {
    if (CEntity* const struck = level.FindEntity(key))
        level.PlayVariantSound(struck, VariableText(LevelGlobals(), "playersound_thud"));
}

bool AreaStopsArrows(CLevel& level) {
    return (g_lightingFlag && !VariableIsTrue(level, "arrows_off")) || VariableIsTrue(level, "arrows_block");
}

// True when a hit entity stopped the arrow (which is then removed).
bool StopAgainstHits(CLevel& level, CEntity& arrow, const std::string& key, CEntity& shooter, float ax,
                     float ay) {
    std::array<CEntity*, kMaxHits> hits{};
    const CSegmentHits found =
        arrow.AskSegment(arrow.GetPositionX(), arrow.GetPositionY(), ax, ay, true, hits.data(), kMaxHits);
    const int count = found.count;
    const bool untested = !found.answer.IsFinished();
    auto fall = [&] {
        if (untested)
            level.RemoveEntity(key);
        return untested;
    };
    if (count <= 0)
        return fall();
    // Nearest to the shooter first; equal distances keep the order they
    // were found in (empty entries go last).
    std::stable_sort(hits.begin(), hits.begin() + std::min(count, kMaxHits),
                     [&shooter](const CEntity* a, const CEntity* b) {
                         if (!a || !b)
                             return a && !b;
                         return DistanceSquared(*a, shooter) < DistanceSquared(*b, shooter);
                     });
    const std::string shooterKey(VariableText(shooter, "name"));
    for (int i = 0; i < count; ++i) {
        CEntity* const hit = hits[i];
        if (!hit || hit == &shooter)
            continue;
        const std::string hitKey(VariableText(*hit, "name"));
        if (IsLivingTarget(hitKey, *hit)) {
            StrikeLiving(level, arrow, shooter, shooterKey, *hit, hitKey);
            level.RemoveEntity(key);
            return true;
        }
        if (KeyBeginsWith(hitKey, "obj")) {
            if (VariableIsTrue(*hit, "is_attackable"))
                level.OnObjectHit(*hit, "bow");
            level.RemoveEntity(key);
            Thud(level, hitKey);
            return true;
        }
        if (KeyBeginsWith(hitKey, "struc") || (KeyBeginsWith(hitKey, "area") && AreaStopsArrows(level))) {
            level.RemoveEntity(key);
            Thud(level, hitKey);
            return true;
        }
    }
    return fall();
}

CEntity* FindOrMakeTrail(CLevel& level, const std::string& trailKey) {
    if (CEntity* const trail = level.FindEntity(trailKey))
        return trail;
    auto* const trail = new CEntity(&level);
    trail->SetRenderer(kTrailRenderer);
    trail->GetVariable("light_showbyday")->SetBool(true);
    trail->GetVariable("light_showbynight")->SetBool(true);
    trail->GetVariable("fade")->SetBool(true);
    trail->SetReflects(true);
    const float length = trail->GetBoundY2() - trail->GetBoundY1();
    if (!level.AddEntity(trailKey, trail))
        return nullptr;
    g_trailLength = length;
    return trail;
}

void DrawTrail(CLevel& level, CEntity& arrow, const std::string& key, CEntity* shooter, float ax, float ay,
               float heading) {
    const std::string trailKey = key + "_trail";
    if (!IsEffectKeyUsable(trailKey))
        return;
    CEntity* const trail = FindOrMakeTrail(level, trailKey);
    if (!trail)
        return;
    trail->GetVariable("timer")->SetInt(kTrailTimer);
    const float tilt = level.GetRotationY();
    const float k = arrow.GetPositionY() - arrow.GetBoundY2();
    trail->SetPosition(ax, ay - k * std::cos(tilt), arrow.GetPositionZ() - k * std::sin(tilt));
    trail->SetRotation(heading - kPi / 2.0f, 0.0f, 0.0f);
    float distance = 0.0f;
    if (shooter) {
        distance = std::sqrt(DistanceSquared(*shooter, arrow));
        arrow.GetVariable("sourceX")->SetFloat(shooter->GetPositionX());
        arrow.GetVariable("sourceY")->SetFloat(shooter->GetPositionY());
    } else if (arrow.FindVariable("sourceX")) {
        distance = std::sqrt(
            arrow.DistanceSquared(VariableFloat(arrow, "sourceX"), VariableFloat(arrow, "sourceY")));
    }
    // A trail renderer without height is shown at its own length.
    const float stretch = g_trailLength != 0.0f ? distance / g_trailLength : 1.0f;
    trail->SetScale(1.0f, stretch, 0.0f);
    trail->ScaleTo(1.0f, 0.0f, 0.0f, 0.0f, stretch / static_cast<float>(kTrailTimer), 0.0f);
}

} // namespace

bool FlyArrow(CLevel& level, CEntity& arrow, const std::string& key) {
    const float heading =
        std::atan2(arrow.GetTargetY() - arrow.GetPositionY(), arrow.GetTargetX() - arrow.GetPositionX());
    const float speed = arrow.GetPlanarSpeed();
    const float ax = arrow.GetPositionX() + speed * std::cos(heading);
    const float ay = arrow.GetPositionY() + speed * std::sin(heading);
    arrow.EnableWalls();
    CEntity* const shooter = level.FindEntity(VariableText(arrow, "source"));
    if (shooter && StopAgainstHits(level, arrow, key, *shooter, ax, ay))
        return true;
    arrow.DisableWalls();
    DrawTrail(level, arrow, key, shooter, ax, ay, heading);
    return false;
}
