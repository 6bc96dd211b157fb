/*
 * Computes the numbers behind a single blow from an entity's variables and the level globals: an
 * attack slot's hit rating and damage roll, the body part struck, the defender's defence, and the
 * sidestep of a character that dodged. Rating and defence gather the same kinds of adjustment: a
 * globals penalty when an arm is destroyed, and points from conditions still counting down. These
 * are summed in 64 bits and clamped back to int. The functions keep no state beyond their static
 * name rows.
 */
#include "characters/fighting/hit_formulas.h"

#include "core/entities/entity.h"
#include "core/maths/geometry.h"
#include "core/maths/random.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "world/level/level.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
constexpr float kSidestepSpeed = 12.0f;
// The sidestep's arc: 20 / d x 45 degrees at distance d.
constexpr float kSidestepArc = 20.0f;

// A body part with the variable names of its hit chance; the left arm's own odds are named
// "prob_larm", the globals' "prob_leftarm".
struct PartOdds {
    const char* part;
    const char* own;    // the attacker's own odds
    const char* global; // the globals' odds
};
// The walk of the odds; what remains is the right arm.
constexpr std::array<PartOdds, 4> kPartOdds = {{{"head", "prob_head", "prob_head"},
                                                {"torso", "prob_torso", "prob_torso"},
                                                {"legs", "prob_legs", "prob_legs"},
                                                {"leftarm", "prob_larm", "prob_leftarm"}}};

// The attack slots' own numbers, by slot.
constexpr int kSlots = 3;

// Reads the slot's variable through the row's prepared name when the row holds that slot, else by
// the base name with the slot number appended.
int Slot(CEntity& entity, const CHotNameRow& names, int slot) {
    return names.Holds(slot) ? VariableInt(entity, names[slot])
                             : VariableInt(entity, JoinNameIndex(names.GetName(), slot));
}

// A condition's points count only while its tick counter is above 0: focus with 5 ticks left and
// 10 points adds 10, with 0 ticks left nothing.
int WhileInForce(CEntity& entity, const CHotName& counter, const CHotName& points) {
    return VariableInt(entity, counter) > 0 ? VariableInt(entity, points) : 0;
}

} // namespace

int GetAttackRating(CLevel&, CEntity& attacker, int slot) {
    static const CHotNameRow kRatings("attack_rating", kSlots);
    // Summed in 64 bits: saved values may lie anywhere in the int range.
    long long rating = Slot(attacker, kRatings, slot);
    // A destroyed right arm (health 0 or below) adds the globals' penalty to the rating.
    if (VariableInt(attacker, "health_rightarm"_hot) <= 0)
        rating += VariableInt(LevelGlobals(), "part_rightarm_penalty"_hot);
    rating += WhileInForce(attacker, "state_focus"_hot, "state_focuspoints"_hot);
    rating += WhileInForce(attacker, "state_curse"_hot, "state_cursepoints"_hot);
    return ClampToInt(rating);
}

int GetDamageRange(CLevel&, CEntity& attacker, int slot) {
    static const CHotNameRow kLowest("attack_mindamage", kSlots);
    static const CHotNameRow kHighest("attack_maxdamage", kSlots);
    const int low = Slot(attacker, kLowest, slot);
    const int high = Slot(attacker, kHighest, slot);
    // Equal bounds skip RollBetween, so no random draw is used.
    const int roll = low == high ? low : RollBetween(low, high);
    const float factor = VariableInt(attacker, "health_torso"_hot) <= 0
                             ? VariableFloat(LevelGlobals(), "part_torso_penalty"_hot)
                             : 1.0f;
    // With a destroyed torso the roll is scaled by the globals' factor and truncated; a result of
    // 0 becomes 1, so a roll of 3 with a factor of 0.25 gives 0.75, then 0, then 1.
    const int damage = TruncateToInt(static_cast<float>(roll) * factor);
    return damage == 0 ? 1 : damage;
}

std::string PickHitLocation(CLevel&, CEntity& attacker) {
    long long draw = rnd(100);
    // The attacker's own odds are used only when its head chance is nonzero; otherwise all four
    // chances come from the globals.
    const bool own = VariableInt(attacker, "prob_head"_hot) != 0;
    // The draw walks the chances in order: with head 10, torso 40, legs 30 and left arm 10, a draw
    // of 55 passes head (leaving 45) and torso (leaving 5) and lands on legs; a draw of 95 passes
    // all four and gives the right arm.
    for (const PartOdds& odds : kPartOdds) {
        const int chance = own ? VariableInt(attacker, odds.own) : VariableInt(LevelGlobals(), odds.global);
        if (draw < chance)
            return odds.part;
        draw -= chance;
    }
    return "rightarm";
}

int GetDefense(CLevel&, CEntity& npc) {
    long long defence = VariableInt(npc, "defense"_hot);
    // A destroyed left arm adds the globals' penalty, as the right arm does for the rating.
    if (VariableInt(npc, "health_leftarm"_hot) <= 0)
        defence += VariableInt(LevelGlobals(), "part_leftarm_penalty"_hot);
    defence += WhileInForce(npc, "state_avoid"_hot, "state_avoidpoints"_hot);
    defence += WhileInForce(npc, "state_curse"_hot, "state_cursepoints"_hot);
    return ClampToInt(defence);
}

void BounceCharacter(CLevel&, CEntity& npc, CEntity& attacker) {
    if (VariableIsTrue(npc, "no_bounce"_hot))
        return;
    // The facing rounded to eighths of a turn (halves up), then one eighth on.
    const float eighths = npc.GetRotationX() * kDegreesPerRadian / 45.0f;
    const float whole = std::floor(eighths);
    // A facing of 100 degrees is 2.22 eighths, rounded to 2 (90 degrees); the turn below then
    // gives 135 or 45 degrees, by the side drawn.
    const int k = static_cast<int>(eighths - whole < 0.5f ? whole : whole + 1.0f);
    // The same side decides both the turn and the direction of the sidestep.
    const int side = rnd(2) == 0 ? 1 : -1;
    npc.SetRotation(static_cast<float>((k + side) * 45) / kDegreesPerRadian, 0.0f, 0.0f);
    const float dx = npc.GetPositionX() - attacker.GetPositionX();
    const float dy = npc.GetPositionY() - attacker.GetPositionY();
    // The turn above is kept even when the sidestep is skipped below.
    const float distance = std::sqrt(dx * dx + dy * dy);
    // Standing on the attacker's point there is no circle to step along.
    if (!(distance > 0.0f))
        return;
    // The new point lies on the circle around the attacker at the same distance; the angle from
    // attacker to character is moved by the arc towards the drawn side and wrapped into the
    // tables' range.
    const int degree = WrapDegree(DegreeIndex(std::atan2(dy, dx) * kDegreesPerRadian) +
                                  side * DegreeIndex(kSidestepArc / distance * 45.0f));
    npc.MoveTo(attacker.GetPositionX() + distance * g_cosTable[degree],
               attacker.GetPositionY() + distance * g_sinTable[degree], npc.GetPositionZ(), kSidestepSpeed,
               0.0f);
}
