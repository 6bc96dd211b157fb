#include "characters/fighting/target_choice.h"

#include "characters/behaviour/npc_animation.h"
#include "core/entities/entity.h"
#include "core/maths/random.h"
#include "core/variables/list.h"
#include "core/variables/variable.h"
#include "world/level/level.h"
#include "world/level/level_globals.h"

#include <array>
#include <string_view>

namespace {

// One call in this many scans the whole cast.
constexpr int kScanChance = 8;
// Entities the line test reports at most.
constexpr int kLineHits = 10;

bool IsDead(CEntity& entity) { return VariableText(entity, "state"_hot) == "dead"; }

bool WithinSight(CEntity& npc, CEntity& other, float sight) {
    return npc.DistanceSquared(other.GetPositionX(), other.GetPositionY()) <= sight * sight;
}

// The player can be fought: alive in body and head, not projected, and the
// level does not hold the characters back from him.
bool PlayerIsFair(CLevel& level) {
    CVariableTable& globals = LevelGlobals();
    return VariableInt(globals, "health_total"_hot) > 0 && VariableInt(globals, "health_head"_hot) > 0 &&
           VariableText(globals, "state"_hot) != "astral" && !VariableIsTrue(level, "player_neutral"_hot);
}

bool CountsInScan(CLevel& level, CEntity& candidate, std::string_view key, bool seekHostile) {
    if (IsDead(candidate))
        return false;
    if (seekHostile)
        return VariableInt(candidate, "state_astral"_hot) <= 0 &&
               VariableText(candidate, "side"_hot) == "hostile";
    if (key == CLevel::kPlayerKey)
        return PlayerIsFair(level);
    return VariableText(candidate, "side"_hot) == "ally";
}

CEntity* ScanActors(CLevel& level, CEntity& npc, bool friendMode, float sight) {
    const std::string_view side = VariableText(npc, "side"_hot);
    const bool ally = side == "ally", hostile = side == "hostile";
    if (!ally && !hostile)
        return nullptr;
    // Allies seek the hostile and hostile characters seek allies; friends
    // are sought on one's own side.
    const bool seekHostile = ally != friendMode;
    CEntity* best = nullptr;
    float bestDistance = 0.0f;
    const float sightSquared = sight * sight;
    // Nothing in the scan adds, removes or moves anyone.
    const float x = npc.GetPositionX(), y = npc.GetPositionY();
    level.GetActors().ForEachEntry([&](std::string_view key, CObject* value) {
        CEntity* const candidate = static_cast<CEntity*>(value);
        if (!candidate || candidate == &npc || !candidate->IsVisible())
            return;
        // The distance first (as CMotion::DistanceSquared measures it): most
        // of the cast stands out of sight, and it costs no variable lookups.
        const float dx = x - candidate->GetPositionX(), dy = y - candidate->GetPositionY();
        const float distance = dx * dx + dy * dy;
        if (distance > sightSquared || (best && distance >= bestDistance))
            return;
        if (!CountsInScan(level, *candidate, key, seekHostile))
            return;
        if (friendMode && VariableText(*candidate, "name"_hot).find("Project") != std::string_view::npos)
            return;
        if (!best || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    });
    return best;
}

CEntity* KeepEnemy(CLevel& level, CEntity& npc, float sight) {
    CEntity* const kept = level.FindEntity(VariableText(npc, "target_entity"_hot));
    if (!kept)
        return nullptr;
    if (WithinSight(npc, *kept, sight) && !IsDead(*kept))
        return kept;
    const std::string_view side = VariableText(npc, "side"_hot), keptSide = VariableText(*kept, "side"_hot);
    if ((side == "ally" && keptSide == "hostile") || (side == "hostile" && keptSide == "ally"))
        return nullptr;
    // The fight measures the distance to anyone else itself.
    return kept;
}

// Between scans a healer keeps the friend it healed last while that one
// lives, stands on its side and is within sight.
CEntity* KeepFriend(CLevel& level, CEntity& npc, float sight) {
    const std::string_view name = VariableText(npc, "target_entity_friend"_hot);
    CEntity* const kept = level.FindEntity(name);
    if (!kept || kept == &npc || !kept->IsVisible() || IsDead(*kept) || !WithinSight(npc, *kept, sight))
        return nullptr;
    const std::string_view side = VariableText(npc, "side"_hot);
    if (name == CLevel::kPlayerKey)
        return side == "ally" && PlayerIsFair(level) ? kept : nullptr;
    return VariableText(*kept, "side"_hot) == side ? kept : nullptr;
}

bool IsActingAnimation(CEntity* npc, int first, int last) {
    if (!npc || !VariableText(*npc, "name"_hot).starts_with("npc"))
        return false;
    const int animation = npc->GetAnimation();
    return animation >= first && animation <= last;
}

} // namespace

CEntity* FindTarget(CLevel& level, CEntity& npc, bool friendMode) {
    const float sight = VariableFloat(npc, "sight_distance"_hot);
    if (rnd(kScanChance) != 0)
        return friendMode ? KeepFriend(level, npc, sight) : KeepEnemy(level, npc, sight);
    return ScanActors(level, npc, friendMode, sight);
}

bool IsLineBlocked(CLevel& level, CEntity& npc, float x1, float y1, float x2, float y2) {
    const bool areaBlocks = g_lightingFlag && !VariableIsTrue(level, "override_walls"_hot);
    std::array<CEntity*, kLineHits> hits{};
    const bool wallsWereOff = npc.AreWallsDisabled();
    npc.DisableWalls();
    const CSegmentHits found = npc.AskSegment(x1, y1, x2, y2, true, hits.data(), kLineHits);
    const int count = found.count;
    if (!wallsWereOff)
        npc.EnableWalls();
    // A line not tested to its end within the allowance of collision work
    // counts as blocked.
    if (!found.answer.IsFinished())
        return true;
    CEntity* const target = level.FindEntity(VariableText(npc, "target_entity"_hot));
    if (target && npc.GetLastCollider() == target)
        return false;
    for (int i = 0; i < count && i < kLineHits; ++i) {
        CEntity* const hit = hits[i];
        if (!hit || hit == target)
            continue;
        const std::string_view name = VariableText(*hit, "name"_hot);
        if (name.starts_with("npc") || name.starts_with("obj") || name.starts_with("struc") ||
            name.starts_with("player") || (areaBlocks && name.starts_with("area")))
            return true;
    }
    return false;
}

bool IsNpcAttacking(CLevel&, CEntity* npc) {
    return IsActingAnimation(npc, npc_anim::kAttack1, npc_anim::kLastAttack);
}

bool IsNpcCasting(CLevel&, CEntity* npc) {
    return IsActingAnimation(npc, npc_anim::kCast1, npc_anim::kLastCast);
}
