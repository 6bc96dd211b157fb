/*
 * Computes the player's fight numbers from the level globals: a blow's attack value, reach and
 * damage, the body part it strikes, his defence, and whether he is parrying. Small readers fetch
 * globals by name, and AttackOfKind turns the active weapon and the blow kind into the names of
 * the attack's variables. GetPlayerAttackValue sets or clears "is_attackaimed", and
 * ChooseHitBodyPart reads it and clears it, so the attack value must be asked for before the body
 * part if an aim is to count. Sums go through 64 bits and are clamped back to int.
 */
#include "player/combat_formulas.h"

#include "core/entities/entity.h"
#include "core/maths/int_arithmetic.h"
#include "core/maths/random.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "player/action_state.h"
#include "player/health_chakra.h"
#include "player/player_entity.h"
#include "world/level/level.h"

#include <array>

namespace {

// The parry set's guard, and the combo's second blow.
constexpr int kParryGuardAnimation = 1;
// Compared with the player's current animation number, not with a combo counter.
constexpr int kComboSecondBlow = 2;

// Shorthands for reading the level globals, so the formulas below read as the variables' names.
int Int(std::string_view name) { return VariableInt(LevelGlobals(), name); }
float Float(std::string_view name) { return VariableFloat(LevelGlobals(), name); }
std::string_view Text(std::string_view name) { return VariableText(LevelGlobals(), name); }

// True only while a charge is held for the skill named: with is_charged true and charged_skill
// "STRIKE", "STRIKE" gives true and "AIM" gives false.
bool ChargedWith(std::string_view skill) {
    return VariableIsTrue(LevelGlobals(), "is_charged") && Text("charged_skill") == skill;
}

// The prefix and number of the attack of that kind: "prim_" or "sec_", 1
// or 2.
struct CAttackName {
    std::string prefix;
    std::string number;
    std::string Name(std::string_view what) const { return prefix + std::string(what) + number; }
};
// Example: weapon_active 2 with sec_attack1_type "bow" and kind "bow" gives sec_ and "1", so
// Name("damage") is "sec_damage1". Any other weapon_active uses prim_. A kind that is not the
// attack-1 kind falls to attack 2 without checking attack 2's type.
CAttackName AttackOfKind(std::string_view kind) {
    const std::string prefix = Int("weapon_active") == 2 ? "sec_" : "prim_";
    return {prefix, Text(prefix + "attack1_type") == kind ? "1" : "2"};
}

// -1 when the level has no player; that matches neither animation constant above.
int PlayerSequence(CLevel& level) {
    const CEntity* const player = level.FindPlayer();
    return player ? player->GetAnimation() : -1;
}

// The body parts a blow may strike, with their chances in percent; the
// right arm takes what the others leave.
struct CPartChance {
    const char* part;
    const char* chance;
};
// Walked in this order by ChooseHitBodyPart, and each chance is taken off the roll before the next
// one is tried.
constexpr std::array<CPartChance, 4> kPartChances = {
    {{"head", "prob_head"}, {"torso", "prob_torso"}, {"legs", "prob_legs"}, {"leftarm", "prob_leftarm"}}};

} // namespace

int GetPlayerAttackValue(CLevel& level, std::string_view kind) {
    CVariableTable& globals = LevelGlobals();
    const CAttackName attack = AttackOfKind(kind);
    // Summed in 64 bits: saved values may lie anywhere in the int range.
    long long value = Int(attack.Name("attack") + "_mod");
    // Every attack value decides afresh whether the coming blow is aimed.
    if (ChargedWith("AIM")) {
        value += Int("aimskill_attackmod");
        // Aiming spends the charge here, so ChargedWith("AIM") stays false until the skill is
        // charged again.
        globals.GetVariable("is_attackaimed")->SetBool(true);
        globals.GetVariable("is_charged")->SetBool(false);
    } else {
        globals.GetVariable("is_attackaimed")->SetBool(false);
    }
    // The bonus variable is named by the level's bow power: bowpower 3 reads "bow_power3bonus".
    if (kind == "bow")
        value += Int("bow_power" + std::to_string(VariableInt(level, "bowpower")) + "bonus");
    if (Int("state_focus") > 0)
        value += Int("state_focuspoints");
    if (Int("health_rightarmstate") == kPartDisabled)
        value += Int("part_rightarm_penalty");
    // The 64-bit sum is brought back into the int range only once, at the end.
    return ClampToInt(value);
}

float GetPlayerWeaponRange(CLevel&, std::string_view kind) {
    const CAttackName attack = AttackOfKind(kind);
    // Example: prim_ and attack 2 read "prim_range2". The level argument is not used.
    return Float(attack.prefix + "range" + attack.number);
}

int GetPlayerDamage(CLevel& level, std::string_view kind) {
    const CAttackName attack = AttackOfKind(kind);
    const int minimum = Int(attack.Name("damage") + "_min");
    const int maximum = Int(attack.Name("damage") + "_max");
    float factor = 1.0f;
    // The combo factor applies only to slash and thrust while the player plays the combo's second
    // blow: combo_mult x (charged_level + 1), e.g. 1.5 x (2 + 1) = 4.5.
    if (Text("state_detail") == "combo" && (kind == "slash" || kind == "thrust") &&
        PlayerSequence(level) == kComboSecondBlow)
        factor = Float("combo_mult") * static_cast<float>(SumToInt(Int("charged_level"), 1)) * factor;
    if (Int("health_torsostate") == kPartDisabled)
        factor = Float("part_torso_penalty") * factor;
    // STRIKE multiplies on top of the earlier factors: strike_mult 0.5, charged_level 2 and
    // strike_plus 1 give 2, so a combo factor of 4.5 becomes 9.
    if (ChargedWith("STRIKE"))
        factor =
            (Float("strike_mult") * static_cast<float>(Int("charged_level")) + Float("strike_plus")) * factor;
    // The maximum itself is never rolled; a maximum below the minimum rolls
    // above the minimum by the remainder's rule.
    const int roll = minimum == maximum ? minimum : RollBetween(minimum, maximum);
    // Truncated: a roll of 7 x factor 0.1 = 0.7 gives 0, which the next line raises to 1. A
    // negative product is returned as it is.
    const int damage = TruncateToInt(static_cast<float>(roll) * factor);
    return damage == 0 ? 1 : damage;
}

std::string ChooseHitBodyPart(CLevel&) {
    CVariable* const aimed = LevelGlobals().GetVariable("is_attackaimed");
    if (aimed->IsTrue()) {
        aimed->SetBool(false);
        // The head chance in percent is aimskill_plus + trunc(aimskill_mult x charged_level): 20 +
        // trunc(7.5 x 2) = 35, so a roll below 35 hits the head.
        const long long headChance =
            static_cast<long long>(Int("aimskill_plus")) +
            TruncateToInt(Float("aimskill_mult") * static_cast<float>(Int("charged_level")));
        if (rnd(100) < headChance)
            return "head";
    }
    // One roll is walked through the chances. With head 10, torso 40, legs 20 and leftarm 15, a
    // roll of 55 passes the head (45 left) and the torso (5 left), then lands on the legs. A roll
    // past all four goes to the right arm.
    long long roll = rnd(100);
    for (const CPartChance& entry : kPartChances) {
        if (roll < Int(entry.chance))
            return entry.part;
        roll -= Int(entry.chance);
    }
    return "rightarm";
}

int GetPlayerDefenseValue(CLevel& level) {
    long long value = Int("defense_total");
    if (IsPlayerParrying(level)) {
        // The parry adds (parry_defense_mod x skill_level_brown3 + 1) x (agility +
        // parry_defense_bonus), truncated: (0.5 x 2 + 1) x (10 + 5) = 30.
        const float factor = Float("parry_defense_mod") * Float("skill_level_brown3") + 1.0f;
        const long long guarded =
            static_cast<long long>(Int("stat_cur_agility")) + Int("parry_defense_bonus");
        value += TruncateToInt(factor * static_cast<float>(guarded));
    }
    if (Int("state_avoid") != 0)
        value += Int("state_avoidpoints");
    if (Int("health_leftarmstate") == kPartDisabled)
        value += Int("part_leftarm_penalty");
    return ClampToInt(value);
}

// Refreshes the shared g_playerEntity from the level before checking. Both the parry renderer set
// and its guard animation must hold.
bool IsPlayerParrying(CLevel& level) {
    g_playerEntity = level.FindPlayer();
    return Int("renderer_index") == kSetParry && PlayerSequence(level) == kParryGuardAnimation;
}
