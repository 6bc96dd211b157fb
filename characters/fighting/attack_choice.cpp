/*
 * Chooses an NPC's next fight action from its three attack slots and two skill slots, then
 * schedules it. ChooseNpcAttack turns each slot's reach and remaining uses into weights. It
 * decides between attacking and casting in proportion to their summed weights, then picks a slot
 * in reach. ScheduleNpcAction takes that choice, spends a use, sets the lag, cast and flag
 * variables and starts the animation. Skill conditions are checked only when scheduling, where
 * teleport and rush also store their ground point; the melee weight factors last until
 * ResetAttackWeightFactors.
 */
#include "characters/fighting/attack_choice.h"

#include "characters/behaviour/npc_animation.h"
#include "characters/fighting/npc_combat.h"
#include "core/entities/entity.h"
#include "core/maths/random.h"
#include "core/maths/geometry.h"
#include "core/maths/int_arithmetic.h"
#include "core/variables/letter_case.h"
#include "core/variables/variable.h"
#include "player/player_turns.h"
#include "world/level/level.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// Shared by every character for the whole run: the melee choice doubles
// the weight of the slot with the shortest reach.
std::array<int, kAttackSlots> g_attackWeightFactors = {1, 1, 1};
// Weight of a slot with unlimited uses; for attacks it is multiplied by the slot's factor.
constexpr int kUnlimitedWeight = 10;
constexpr int kShortestFactor = 2;
// A saved count of uses weighs no more than this, so that the sums of the
// slots' weights stay within an int whatever a saved game claims.
constexpr int kMostWeight = 1 << 24;

// A slot with no uses left weighs 0 and is never picked; unlimited uses in a raised melee slot
// weigh 2 × 10 = 20.
int WeightOfUses(int uses, int unlimitedWeight) {
    return uses == kUnlimited ? unlimitedWeight : std::clamp(uses, -kMostWeight, kMostWeight);
}

// One NPC's slots, read afresh for each choice: reach, weight, whether the attack is a shot, and
// each skill's weight.
struct Slots {
    std::array<float, kAttackSlots> range{};
    std::array<int, kAttackSlots> weight{};
    std::array<bool, kAttackSlots> shot{};
    std::array<int, kSkillSlots> skillWeight{};
};

Slots ReadSlots(CEntity& npc) {
    const SlotNames& names = GetSlotNames();
    Slots slots;
    for (int n = 0; n < kAttackSlots; ++n) {
        slots.range[n] = VariableFloat(npc, names.attackRange[n]);
        const int uses = VariableInt(npc, names.attackUses[n]);
        slots.weight[n] = WeightOfUses(uses, g_attackWeightFactors[n] * kUnlimitedWeight);
        // Whether the attack is a shot depends only on the shot variable existing, not on its
        // value.
        slots.shot[n] = npc.FindVariable(names.attackShot[n]) != nullptr;
    }
    for (int i = 0; i < kSkillSlots; ++i) {
        const int uses = VariableInt(npc, names.skillUses[i]);
        slots.skillWeight[i] = WeightOfUses(uses, kUnlimitedWeight);
    }
    return slots;
}

// Index of the least reach from first to last; on a tie the earlier slot is kept.
int ShortestSlot(const Slots& slots, int first, int last) {
    int best = first;
    for (int n = first + 1; n <= last; ++n)
        if (slots.range[n] < slots.range[best])
            best = n;
    return best;
}

// Of two slots in reach: by weight when neither is a shot, else the one
// of shorter reach (the later one on a tie).
int PickOfTwo(const Slots& slots, int p, int q) {
    // p wins when rnd of the summed weight falls below p's weight.
    if (!slots.shot[p] && !slots.shot[q])
        return rnd(slots.weight[p] + slots.weight[q]) < slots.weight[p] ? p : q;
    return slots.range[q] <= slots.range[p] ? q : p;
}

// The attack slot picked, or -1 when none is in reach.
int PickAttack(CEntity& npc, const Slots& slots, float d2) {
    // A count outside 1 to 3 means no attack can be picked.
    const int attacks = VariableInt(npc, "num_attacks"_hot);
    if (attacks < 1 || attacks > kAttackSlots)
        return -1;
    std::array<bool, kAttackSlots> in{};
    int inCount = 0;
    for (int n = 0; n < attacks; ++n) {
        // Squared distances are compared with 1 of slack: range 10 admits d2 up to 101. Slots with
        // weight 0 are left out.
        in[n] = d2 - 1.0f <= slots.range[n] * slots.range[n] && slots.weight[n] != 0;
        inCount += in[n] ? 1 : 0;
    }
    if (inCount == 0)
        return -1;
    if (inCount == 1) {
        for (int n = 0; n < attacks; ++n)
            if (in[n])
                return n;
    }
    if (inCount == 2) {
        // The first slot in reach goes to p and the second to q.
        int p = -1, q = -1;
        for (int n = 0; n < attacks; ++n)
            if (in[n])
                (p < 0 ? p : q) = n;
        return PickOfTwo(slots, p, q);
    }
    // All three in reach.
    if (slots.shot[0] || slots.shot[1] || slots.shot[2])
        return ShortestSlot(slots, 0, 2);
    // With no shot among them, one draw is made over all three weights; weights 10, 10, 20 with x
    // = 15 give slot 1.
    const int x = rnd(slots.weight[0] + slots.weight[1] + slots.weight[2]);
    if (x < slots.weight[0])
        return 0;
    return x < slots.weight[0] + slots.weight[1] ? 1 : 2;
}

bool IsHeal(CEntity& npc, int slot) {
    // The skill name is compared case-insensitively to decide whether reach is measured to the
    // friend.
    return LowerCase(VariableText(npc, JoinNameIndex("chakra_skill", slot))) == "heal";
}

bool SkillInReach(CEntity& npc, const Slots& slots, int slot, float d2, float f2, bool hasFriend) {
    // A heal measures reach to the friend when there is one; every other skill measures it to the
    // target.
    const float distance = hasFriend && IsHeal(npc, slot) ? f2 : d2;
    const float range = SkillRange(npc, slot);
    return distance - 1.0f <= range * range && slots.skillWeight[slot] != 0;
}

int PickSkill(CEntity& npc, const Slots& slots, float d2, float f2, bool hasFriend) {
    const int skills = VariableInt(npc, "num_skills"_hot);
    // Only counts of one or two skills are handled; any other count picks nothing.
    if (skills == 1)
        return SkillInReach(npc, slots, 0, d2, f2, hasFriend) ? kChoiceFirstSkill : kChoiceNothing;
    if (skills != 2)
        return kChoiceNothing;
    const bool first = SkillInReach(npc, slots, 0, d2, f2, hasFriend);
    const bool second = SkillInReach(npc, slots, 1, d2, f2, hasFriend);
    if (first && second)
        return rnd(slots.skillWeight[0] + slots.skillWeight[1]) < slots.skillWeight[0]
                   ? kChoiceFirstSkill
                   : kChoiceFirstSkill + 1;
    if (first)
        return kChoiceFirstSkill;
    return second ? kChoiceFirstSkill + 1 : kChoiceNothing;
}

// The ground search tries 40 random angles around the target.
constexpr int kGroundTries = 40;
constexpr float kGroundNear = 100.0f;
constexpr int kAwayRadius = 300;
constexpr int kAwayRadiusRange = 200;
constexpr int kRangeRadiusRange = 70;
constexpr float kGroundMargin = 50.0f;
constexpr float kCastStopSpeed = 50.0f;

int Half(int value) { return value / 2; }

// A free point around the target for a teleport or a rush; false when 40
// tries found none (both coordinates are then -1).
bool FindGroundPoint(CLevel& level, CEntity& npc, CEntity& target, bool rush) {
    const float d2 = npc.DistanceSquared(target.GetPositionX(), target.GetPositionY());
    bool far = false;
    float radius = 0.0f;
    // When within 100 or below a fifth of full health, the radius is 300 plus rnd(200). Otherwise
    // it is a fighting distance, and a point found there marks a rush attack.
    if (d2 <= kGroundNear * kGroundNear ||
        VariableInt(npc, "health_total"_hot) < VariableInt(npc, "health_totalmult"_hot) / 5) {
        radius = static_cast<float>(kAwayRadius + rnd(kAwayRadiusRange));
    } else {
        far = true;
        radius =
            VariableText(npc, "behavior"_hot) == "range_fight"
                ? VariableFloat(npc, "range_max_distance"_hot) - static_cast<float>(rnd(kRangeRadiusRange))
                : VariableFloat(npc, "range_min_distance"_hot);
    }
    // Accepted points have x from 50 to boundx2 − 50 and y from boundy1 − 50 to −50.
    const float right = VariableFloat(level, "boundx2"_hot) - kGroundMargin;
    const float bottom = VariableFloat(level, "boundy1"_hot) - kGroundMargin;
    for (int tried = 0; tried < kGroundTries; ++tried) {
        const int degree = rnd(360);
        const float x = target.GetPositionX() + radius * g_cosTable[degree];
        const float y = target.GetPositionY() + radius * g_sinTable[degree];
        if (x < kGroundMargin || x > right || y < bottom || y > -kGroundMargin)
            continue;
        // Rush and teleport test the point with different checks; a rush also turns the NPC toward
        // the point it takes.
        const bool free = rush ? !npc.IsPathBlocked(x, y, false) : !npc.TestMoveTo(x, y, true);
        if (!free)
            continue;
        if (rush)
            TurnToward(npc, x, y);
        if (far)
            npc.GetVariable("is_rushattack"_hot)->SetBool(true);
        npc.GetVariable("target_ground_x"_hot)->SetFloat(x);
        npc.GetVariable("target_ground_y"_hot)->SetFloat(y);
        return true;
    }
    // −1 in both coordinates records that no point was found.
    npc.GetVariable("target_ground_x"_hot)->SetInt(-1);
    npc.GetVariable("target_ground_y"_hot)->SetInt(-1);
    return false;
}

bool TargetIsCursed(CLevel& level, CEntity& target) {
    // The player's curse count is kept in the level globals rather than on the target entity.
    if (&target == level.FindPlayer())
        return VariableInt(LevelGlobals(), "state_curse"_hot) > 0;
    return VariableInt(target, "state_curse"_hot) > 0;
}

// Whether the skill's condition lets it be cast now.
bool SkillAllowed(CLevel& level, CEntity& npc, const std::string& skill, int skillLevel, CEntity& target,
                  CEntity* friendToHeal) {
    if (skill == "teleport" || skill == "rush")
        return FindGroundPoint(level, npc, target, skill == "rush");
    if (skill == "heal") {
        // The NPC heals itself when no friend is given or its own health is under half. The chosen
        // name is stored even when the heal is refused.
        CEntity* healed = friendToHeal;
        if (!healed || VariableInt(npc, "health_total"_hot) < Half(VariableInt(npc, "health_totalmult"_hot)))
            healed = &npc;
        npc.GetVariable("target_entity_friend"_hot)->SetString(VariableText(*healed, "name"_hot));
        // A self-heal is always allowed; a friend is healed only at half health or less, so 50 of
        // 100 passes and 51 fails.
        return healed == &npc ||
               VariableInt(*healed, "health_total"_hot) <= Half(VariableInt(*healed, "health_totalmult"_hot));
    }
    const int summoned = VariableInt(npc, "num_summoned"_hot),
              projected = VariableInt(npc, "num_projections"_hot);
    // Summons and projections exclude each other; level 3 halves to 1, so casts pass at counts 0
    // and 1, allowing two.
    if (skill == "summon")
        return summoned <= Half(skillLevel) && projected < 1;
    if (skill == "project")
        return projected <= Half(skillLevel) && summoned < 1;
    if (skill == "curse")
        return !TargetIsCursed(level, target);
    // Focus and avoid are refused while their state counter is above zero.
    if (skill == "focus" || skill == "avoid")
        return VariableInt(npc, "state_" + skill) <= 0;
    // Sleep is never cast on the player.
    if (skill == "sleep")
        return &target != level.FindPlayer() && VariableInt(target, "state_sleep"_hot) <= 0;
    return true;
}

} // namespace

// Returns 0 for a slot outside 0 to 2; otherwise 1, or 2 once melee has found that slot shortest.
float GetAttackWeightFactor(int slot) {
    return slot >= 0 && slot < kAttackSlots ? static_cast<float>(g_attackWeightFactors[slot]) : 0.0f;
}

void ResetAttackWeightFactors() { g_attackWeightFactors = {1, 1, 1}; }

int ChooseNpcAttack(CLevel&, CEntity& npc, CEntity& target, CEntity* friendToHeal, FightStyle style,
                    bool attackArmed, bool skillArmed) {
    Slots slots = ReadSlots(npc);
    if (style == FightStyle::Melee) {
        // Melee raises the shortest slot's factor until reset and re-reads the slots so the
        // weights use it. Factors raised on earlier calls stay raised.
        g_attackWeightFactors[ShortestSlot(slots, 0, 2)] = kShortestFactor;
        slots = ReadSlots(npc);
    }
    const float d2 = npc.DistanceSquared(target.GetPositionX(), target.GetPositionY());
    const float f2 =
        friendToHeal ? npc.DistanceSquared(friendToHeal->GetPositionX(), friendToHeal->GetPositionY()) : 0.0f;
    const int attackWeight = slots.weight[0] + slots.weight[1] + slots.weight[2];
    const int skillWeight = slots.skillWeight[0] + slots.skillWeight[1];
    // A side whose weights sum to 0 is disarmed.
    if (attackWeight == 0)
        attackArmed = false;
    if (skillWeight == 0)
        skillArmed = false;
    if (!attackArmed && !skillArmed)
        return kChoiceNothing;
    // rnd of a total that is 0 or below draws nothing and gives 0.
    if (attackArmed && VariableInt(npc, "num_attacks"_hot) != 0 &&
        (rnd(attackWeight + skillWeight) < attackWeight || !skillArmed)) {
        // With no slot in reach, the choice falls through to the skills.
        if (const int slot = PickAttack(npc, slots, d2); slot >= 0)
            return kChoiceFirstAttack + slot;
    }
    if (!skillArmed)
        return kChoiceNothing;
    return PickSkill(npc, slots, d2, f2, friendToHeal != nullptr);
}

void ScheduleNpcAction(CLevel& level, CEntity& npc, int choice, CEntity& target, CEntity* friendToHeal) {
    // A slot with no uses left schedules nothing; otherwise its lag is copied and one use is spent
    // unless uses are unlimited.
    if (choice >= kChoiceFirstAttack && choice < kChoiceFirstAttack + kAttackSlots) {
        const int slot = choice - kChoiceFirstAttack;
        CVariable* const uses = npc.GetVariable("attack_numtimes", slot);
        if (uses->GetInt() == 0)
            return;
        npc.GetVariable("attack_lag_time"_hot)
            ->SetString(VariableText(npc, JoinNameIndex("attack_lag", slot)));
        if (uses->GetInt() != kUnlimited)
            uses->SubInt(1);
        npc.GetVariable("attack_flag"_hot)->SetBool(false);
        // Attack animations are two apart per slot, so slot 2 plays kAttack1 + 4.
        SetNpcAnimation(level, npc, npc_anim::kAttack1 + 2 * slot);
        return;
    }
    // Values outside both ranges schedule nothing.
    if (choice < kChoiceFirstSkill || choice >= kChoiceFirstSkill + kSkillSlots)
        return;
    const int slot = choice - kChoiceFirstSkill;
    const int uses = VariableInt(npc, JoinNameIndex("chakra_numtimes", slot));
    if (uses == 0)
        return;
    const int skillLevel = VariableInt(npc, JoinNameIndex("chakra_level", slot));
    const std::string skill = LowerCase(VariableText(npc, JoinNameIndex("chakra_skill", slot)));
    // A refused condition leaves uses, flags and animation untouched.
    if (!SkillAllowed(level, npc, skill, skillLevel, target, friendToHeal))
        return;
    // Skill lag comes from the level globals under npc_skills_<skill>_lag, for example
    // npc_skills_heal_lag.
    npc.GetVariable("skill_lag_time"_hot)
        ->SetInt(VariableInt(LevelGlobals(), "npc_skills_" + skill + "_lag"));
    npc.GetVariable("casting"_hot)->SetString(UpperCase(skill));
    npc.GetVariable("cast_level"_hot)->SetInt(skillLevel);
    // A saved count at the int range's end stays there.
    if (uses != kUnlimited)
        npc.GetVariable("chakra_numtimes", slot)->SetInt(DifferenceToInt(uses, 1));
    npc.GetVariable("skill_flag"_hot)->SetBool(false);
    // Aims a move at the NPC's own current position, so it stays where it stands while casting.
    npc.MoveTo(npc.GetPositionX(), npc.GetPositionY(), npc.GetPositionZ(), kCastStopSpeed, 0.0f);
    SetNpcAnimation(level, npc, npc_anim::kCast1 + 2 * slot);
}
