/*
 * Works out the attack, defence and damage figures for display by reading the level globals on
 * every call, so the figures follow the weapon tables and conditions as soon as they change. No
 * state is kept, and the level argument is not used.
 */
#include "player/shown_values.h"

#include "core/variables/numbers.h"
#include "core/variables/variable_table.h"
#include "player/health_chakra.h"
#include "world/level/level.h"

#include <algorithm>

namespace {

int Int(const char* name) { return VariableInt(LevelGlobals(), name); }
bool PrimaryActive() { return Int("weapon_active") == 1; }

// A disabled torso scales the damage shown, never below 1.
int WithTorsoPenalty(int damage) {
    if (Int("health_torsostate") != kPartDisabled)
        return damage;
    const int scaled =
        TruncateToInt(VariableFloat(LevelGlobals(), "part_torso_penalty") * static_cast<float>(damage));
    // Example: penalty 0.5 and damage 7 give 3.5, truncated to 3, while damage 1 gives 0 and is
    // raised to 1. With the torso not disabled, the damage passes through unchanged, even when it
    // is zero or negative.
    return scaled <= 0 ? 1 : scaled;
}

} // namespace

// The sums in 64 bits: saved values may lie anywhere in the int range.
int GetShownAttack(CLevel&) {
    long long value = PrimaryActive() ? std::max(Int("prim_attack1_mod"), Int("prim_attack2_mod"))
                                      : std::max(Int("sec_attack1_mod"), Int("sec_attack2_mod"));
    if (Int("state_focus") > 0)
        value += Int("state_focuspoints");
    if (Int("health_rightarmstate") == kPartDisabled)
        value += Int("part_rightarm_penalty");
    return ClampToInt(value);
}

int GetShownDefense(CLevel&) {
    long long value = Int("defense_total");
    if (Int("state_avoid") >= 1)
        value += Int("state_avoidpoints");
    if (Int("health_leftarmstate") == kPartDisabled)
        value += Int("part_leftarm_penalty");
    return ClampToInt(value);
}

int GetShownDamageMin(CLevel&) {
    // The secondary minimum reads only attack 1's minimum, while the maximum takes the larger of
    // both attacks.
    return WithTorsoPenalty(PrimaryActive() ? std::min(Int("prim_damage1_min"), Int("prim_damage2_min"))
                                            : Int("sec_damage1_min"));
}

int GetShownDamageMax(CLevel&) {
    return WithTorsoPenalty(PrimaryActive() ? std::max(Int("prim_damage1_max"), Int("prim_damage2_max"))
                                            : std::max(Int("sec_damage1_max"), Int("sec_damage2_max")));
}
