// A fighter's combat set-up, once at its first target, and the gate of its
// style with the reach of its attacks and skills.
#include "characters/fighting/npc_combat.h"
#include "characters/fighting/npc_fight.h"
#include "characters/fighting/target_choice.h"
#include "core/entities/entity.h"
#include "core/variables/variable.h"
#include "world/level/level.h"

#include <cmath>
#include <string>

namespace {

constexpr float kDefaultAttackRange = 70.0f;
constexpr float kDefaultFightAllowance = 50.0f;
// A ranged fighter with one attack keeps further from its target.
constexpr float kLongRange = 300.0f;
constexpr float kLongRangeMinimumDrop = 150.0f;
constexpr float kShortRangeMinimumDrop = 100.0f;
// Ticks between the checks whether a retreating ranged fighter is stuck.
constexpr int kRetreatCheckTicks = 60;
constexpr float kStillDistance = 0.01f;

// Runs once per character, guarded by "is_initialized". It fills zero slot values with defaults
// (unlimited uses, reach 70) and derives the range band that the style gate reads.
void SetUpOnce(CEntity& npc, FightStyle style) {
    if (VariableIsTrue(npc, "is_initialized"_hot))
        return;
    npc.GetVariable("is_initialized"_hot)->SetBool(true);
    const SlotNames& names = GetSlotNames();
    for (int slot = 0; slot < kAttackSlots; ++slot) {
        if (VariableInt(npc, names.attackUses[slot]) == 0)
            npc.GetVariable(names.attackUses[slot])->SetInt(kUnlimited);
        if (VariableFloat(npc, names.attackRange[slot]) == 0.0f)
            npc.GetVariable(names.attackRange[slot])->SetFloat(kDefaultAttackRange);
    }
    for (int slot = 0; slot < kSkillSlots; ++slot) {
        if (VariableInt(npc, names.skillUses[slot]) == 0)
            npc.GetVariable(names.skillUses[slot])->SetInt(kUnlimited);
    }
    // The band spans the nearest and farthest reach of the first "num_attacks" slots. Slot 0 seeds
    // both, so a character with zero attacks still gets slot 0's reach.
    const int attacks = VariableInt(npc, "num_attacks"_hot);
    float nearest = VariableFloat(npc, names.attackRange[0]), farthest = nearest;
    for (int slot = 1; slot < attacks && slot < kAttackSlots; ++slot) {
        const float range = VariableFloat(npc, names.attackRange[slot]);
        if (range < nearest)
            nearest = range;
        if (range > farthest)
            farthest = range;
    }
    // A ranged fighter with one attack keeps back: reach 350 gives a minimum distance of 200, and
    // reach 200 gives one of 100.
    if (style == FightStyle::Range && attacks == 1)
        nearest -= farthest >= kLongRange ? kLongRangeMinimumDrop : kShortRangeMinimumDrop;
    npc.GetVariable("range_min_distance"_hot)->SetFloat(nearest);
    npc.GetVariable("range_max_distance"_hot)->SetFloat(farthest);
    // Zero means unset. "sight_distance_mult" keeps the sight so that "sight_distance" can be
    // restored from it when blindness ends.
    if (VariableFloat(npc, "sight_distance_mult"_hot) == 0.0f)
        npc.GetVariable("sight_distance_mult"_hot)->SetString(VariableText(npc, "sight_distance"_hot));
    if (VariableFloat(npc, "fight_allowance"_hot) == 0.0f)
        npc.GetVariable("fight_allowance"_hot)->SetFloat(kDefaultFightAllowance);
    // "regen_time" starts at the regen period, which falls back to the globals' "npc_regen". The
    // fighter tick counts it down and reloads it from "regen".
    if (VariableInt(npc, "regen"_hot) == 0)
        npc.GetVariable("regen"_hot)->SetString(VariableText(LevelGlobals(), "npc_regen"_hot));
    npc.GetVariable("regen_time"_hot)->SetString(VariableText(npc, "regen"_hot));
}

// Also stores the answer in "IsProjectileBlocked", which the movement between actions reads to
// approach a blocked target.
bool LineBlocked(CLevel& level, CEntity& npc, CEntity& target) {
    const bool blocked = IsLineBlocked(level, npc, npc.GetPositionX(), npc.GetPositionY(),
                                       target.GetPositionX(), target.GetPositionY());
    npc.GetVariable("IsProjectileBlocked"_hot)->SetBool(blocked);
    return blocked;
}

// The style's gate: false when the fighter may not act this tick.
bool GatePasses(CLevel& level, CEntity& npc, CEntity& target, FightStyle style, float d2) {
    switch (style) {
    case FightStyle::Range: {
        // Distances are compared squared, against d2, the squared distance to the target.
        const float nearest = VariableFloat(npc, "range_min_distance"_hot);
        const float farthest = VariableFloat(npc, "range_max_distance"_hot);
        // Beyond the minimum distance a retreat ends; at or beyond the maximum distance the
        // fighter does not act.
        if (d2 > nearest * nearest)
            npc.GetVariable("retreat_flag"_hot)->SetBool(false);
        if (d2 >= farthest * farthest)
            return false;
        // Every 60th tick, a fighter whose position is within 0.01 of its stored
        // "position_x"/"position_y" counts as stuck and stops retreating.
        if (VariableInt(LevelGlobals(), "time_tic"_hot) % kRetreatCheckTicks == 0 &&
            std::fabs(npc.GetPositionX() - VariableFloat(npc, "position_x"_hot)) < kStillDistance &&
            std::fabs(npc.GetPositionY() - VariableFloat(npc, "position_y"_hot)) < kStillDistance)
            npc.GetVariable("retreat_flag"_hot)->SetBool(false);
        // While still retreating, or with the line to the target blocked, it does not act.
        if (VariableIsTrue(npc, "retreat_flag"_hot))
            return false;
        return !LineBlocked(level, npc, target);
    }
    case FightStyle::HitAndRun:
        return !VariableIsTrue(npc, "retreat_flag"_hot);
    case FightStyle::Still:
        return !LineBlocked(level, npc, target);
    case FightStyle::Melee:
        return true;
    }
    return true;
}

} // namespace

// The set-up runs before the gate because the gate reads the range band the set-up writes.
bool InitNpcCombat(CLevel& level, CEntity& npc, bool& attackInReach, bool& skillInReach, CEntity& target,
                   CEntity*, FightStyle style) {
    const float d2 = npc.DistanceSquared(target.GetPositionX(), target.GetPositionY());
    SetUpOnce(npc, style);
    if (!GatePasses(level, npc, target, style, d2))
        return false;
    const SlotNames& names = GetSlotNames();
    bool attack = false, skill = false;
    const int attacks = VariableInt(npc, "num_attacks"_hot);
    for (int slot = 0; slot < attacks && slot < kAttackSlots; ++slot) {
        const float range = VariableFloat(npc, names.attackRange[slot]);
        // One squared unit of slack applies: with reach 70 (4900), a d2 of 4900.5 still counts. A
        // slot with 0 uses left is skipped; -1 means unlimited.
        if (d2 - 1.0f <= range * range && VariableInt(npc, names.attackUses[slot]) != 0)
            attack = true;
    }
    const int skills = VariableInt(npc, "num_skills"_hot);
    for (int slot = 0; slot < skills && slot < kSkillSlots; ++slot) {
        // Skills use the globals' range for their skill name rather than a per-slot reach.
        const float range = SkillRange(npc, slot);
        if (d2 - 1.0f <= range * range && VariableInt(npc, names.skillUses[slot]) != 0)
            skill = true;
    }
    // The outputs are written only after the gate has passed; on a failed gate they keep the
    // caller's values.
    attackInReach = attack;
    skillInReach = skill;
    return attack || skill;
}
