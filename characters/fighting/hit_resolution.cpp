/*
 * Settles one attack of a character on its target. ResolveHit checks the facing cone and computes
 * the slot's rating and damage roll. It then sends the blow to HitPlayer when the target is the
 * player, whose health and conditions live in the level globals, or to HitCharacter, which writes
 * into the target's own variables. Both draw against a chance held between the globals' bounds and
 * take the damage off the total and then off one body part. Both apply the slot's special from
 * "attack_special", "attack_wparam" and "attack_lparam", record the slot in "attack_number" and
 * hand over to the hit reaction.
 */
#include "characters/fighting/hit_resolution.h"

#include "characters/behaviour/npc_animation.h"
#include "characters/effects/effect_objects.h"
#include "characters/fighting/character_health.h"
#include "characters/fighting/character_wounds.h"
#include "characters/fighting/hit_formulas.h"
#include "characters/skills/fight_skills.h"
#include "core/entities/entity.h"
#include "core/maths/random.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "player/combat_formulas.h"
#include "player/player_hit.h"
#include "world/level/level.h"
#include "world/level/level_services.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr int kColourBlue = 0;
constexpr int kColourRed = 1;
constexpr int kColourYellow = 4;
constexpr int kHealthShownTicks = 60;
constexpr int kSureHit = 100;

struct PartArmour {
    std::string_view part;
    const char* armour;
};
// Armour per body part for the player; the two arms share "damage_bonus_arms", picked by the "arm"
// ending.
constexpr std::array<PartArmour, 3> kArmourByPart = {
    {{"head", "damage_bonus_helm"}, {"torso", "damage_bonus_armor"}, {"legs", "damage_bonus_boot"}}};

// The words shown when a blow destroys that body part.
constexpr std::array<std::pair<std::string_view, const char*>, 5> kPartDestroyedTexts = {
    {{"head", "msg_headdead"},
     {"torso", "msg_torsodead"},
     {"legs", "msg_legsdead"},
     {"leftarm", "msg_leftarmdead"},
     {"rightarm", "msg_rightarmdead"}}};

// An unknown part gives an empty text.
std::string PartDestroyedText(std::string_view part) {
    for (const auto& [name, text] : kPartDestroyedTexts)
        if (name == part)
            return std::string(VariableText(LevelGlobals(), text));
    return {};
}

std::string SlotText(CEntity& attacker, const char* name, int slot) {
    return std::string(VariableText(attacker, JoinNameIndex(name, slot)));
}
int SlotInt(CEntity& attacker, const char* name, int slot) {
    return VariableInt(attacker, JoinNameIndex(name, slot));
}

std::string Global(const std::string& name) { return std::string(VariableText(LevelGlobals(), name)); }

// The designer's words put into a format of the game's own.
std::string Format(const char* format, const std::string& text, int value) {
    // Output longer than the buffer is cut off at the buffer's size less one character.
    std::array<char, 600> buffer{};
    std::snprintf(buffer.data(), buffer.size(), format, text.c_str(), value);
    return buffer.data();
}
std::string Format(const char* format, const std::string& text, int value, const std::string& more) {
    std::array<char, 1200> buffer{};
    std::snprintf(buffer.data(), buffer.size(), format, text.c_str(), value, more.c_str());
    return buffer.data();
}

// The chance of a blow by its rating against the defence, worked out in 64
// bits (saved values may lie anywhere in the int range) and held between the
// globals' bounds.
int ClampChance(int rating, int defence) {
    CVariableTable& globals = LevelGlobals();
    // Rating 30 against defence 40 gives 40; rating 80 against defence 10 gives 120, which is then
    // held down to "attack_max". The upper bound is checked first.
    const long long chance = static_cast<long long>(rating) + 50 - defence;
    const int highest = VariableInt(globals, "attack_max"), lowest = VariableInt(globals, "attack_min");
    if (chance > highest)
        return highest;
    if (chance < lowest)
        return lowest;
    return static_cast<int>(chance);
}

// A chance in percent; 0 means always.
bool ChanceComes(int percent) { return percent == 0 || rnd(100) < percent; }

// The attacker regains a share of the damage; the text shows even when it
// is nothing.
void Drain(CLevel& level, CEntity& attacker, int slot, int damage) {
    // The share is the slot's "attack_lparam" times the damage, rounded half up: 0.25 x 10 = 2.5
    // gives 3.
    const int regained = TruncateToInt(
        VariableFloat(attacker, JoinNameIndex("attack_lparam", slot)) * static_cast<float>(damage) + 0.5f);
    // Only a positive amount is passed on, because RecalcHealth with 0 points restores full
    // health.
    if (regained > 0)
        RecalcHealth(level, attacker, regained);
    level.AddFloatingMessage(&attacker, Format("%s: %d", Global("msg_lifedrain"), regained), kColourYellow);
}

bool HitPlayer(CLevel& level, CEntity& attacker, int slot, CEntity& player, int rating, int damage) {
    CVariableTable& globals = LevelGlobals();
    // A draw above the chance is a miss, and the player parries instead of being hit.
    const int chance = ClampChance(rating, GetPlayerDefenseValue(level));
    if (rnd(100) > chance) {
        PlayerParry(level, &attacker);
        return false;
    }
    // The player's total and body part health are the globals' "health_" variables.
    const int health = VariableInt(globals, "health_total");
    const std::string part = PickHitLocation(level, attacker);
    const float factor = IsPlayerParrying(level) ? VariableFloat(globals, "parry_damage_mult") : 1.0f;
    // Parrying scales the damage, rounded half up; the struck part's armour is then subtracted and
    // the result kept at 1 or more. A damage of 7 halved gives 4, and a helm of 5 takes that to
    // -1, which is raised to 1.
    long long dealt = TruncateToInt(static_cast<float>(damage) * factor + 0.5f);
    const char* armour = part.ends_with("arm") ? "damage_bonus_arms" : nullptr;
    for (const PartArmour& entry : kArmourByPart)
        if (entry.part == part)
            armour = entry.armour;
    if (armour)
        dealt -= VariableInt(globals, armour);
    damage = ClampToInt(std::max(dealt, 1LL));
    // Health and damage are saved numbers: what is left is worked out in
    // 64 bits and held within the int range.
    const long long left = static_cast<long long>(health) - damage;
    globals.GetVariable("health_total")->SetInt(ClampToInt(left));

    const std::string special = SlotText(attacker, "attack_special", slot);
    const int first = SlotInt(attacker, "attack_wparam", slot),
              second = SlotInt(attacker, "attack_lparam", slot);
    // For poison and curse, "attack_lparam" is the length and "attack_wparam" the rate or points,
    // and they always take hold. Stun and drain happen only when the "attack_wparam" percent
    // chance comes.
    if (special == "poison") {
        globals.GetVariable("state_poison")->SetInt(second);
        globals.GetVariable("state_poisonrate")->SetInt(first);
        CreateEffect(level, player, nullptr, "hit3", "green");
    } else if (special == "stun") {
        if (ChanceComes(first)) {
            globals.GetVariable("state_stun")->SetInt(second);
            CreateEffect(level, player, nullptr, "shake", "");
            CreateEffect(level, player, nullptr, "hit3", "orange");
        }
    } else if (special == "curse") {
        globals.GetVariable("state_curse")->SetInt(second);
        globals.GetVariable("state_cursepoints")->SetInt(first);
        // A curse changes the player's stats, so they are worked out again at once.
        LevelServices().RecalcPlayerStats(level);
        CreateEffect(level, player, nullptr, "hit3", "yellow");
    } else if (special == "drain") {
        if (ChanceComes(first)) {
            // The player's drain uses the damage after parry and armour.
            Drain(level, attacker, slot, damage);
            CreateHealEffect(level, attacker, player);
        }
    }

    // A blow that empties the total only spills blood; no part is hit and no text is shown.
    if (left < 1) {
        CreateEffect(level, player, nullptr, "blood", "");
    } else {
        CVariable* const partHealth = globals.GetVariable("health_" + part);
        const int before = partHealth->GetInt();
        const long long after = static_cast<long long>(before) - damage;
        partHealth->SetInt(ClampToInt(after));
        const std::string name = Global("part_" + part + "_name");
        std::string text;
        // The destroyed-part words and the health display come only with the blow that takes the
        // part from above 0 to 0 or below.
        if (before <= 0 || after > 0) {
            text = Format("%s (%d)", name, damage);
        } else {
            text = Format("%s (%d) : %s", name, damage, PartDestroyedText(part));
            globals.GetVariable("display_health_timer")->SetInt(kHealthShownTicks);
        }
        level.AddFloatingMessage(&player, text, kColourRed);
    }
    attacker.GetVariable("attack_number")->SetInt(slot);
    PlayerTakeHit(level, &attacker);
    return true;
}

void StartDying(CEntity& target) {
    // A total of -1 and the state "dying" are what KillOrHurtCharacter treats as a fatal blow.
    target.GetVariable("health_total")->SetInt(-1);
    target.GetVariable("state")->SetString("dying");
}

bool HitCharacter(CLevel& level, CEntity& attacker, int slot, CEntity& target, int rating, int damage) {
    int chance = ClampChance(rating, GetDefense(level, target));
    // A sleeping target wakes and is struck with a chance of 100, ignoring the globals' bounds.
    if (CVariable* const sleep = target.FindVariable("state_sleep"); sleep && sleep->GetInt() > 0) {
        sleep->SetInt(0);
        chance = kSureHit;
    }
    // A miss makes the target sidestep around the attacker.
    if (rnd(100) > chance) {
        BounceCharacter(level, target, attacker);
        return false;
    }
    CVariable* const total = target.GetVariable("health_total");
    // Characters take the rolled damage without parry or armour.
    const long long left = static_cast<long long>(total->GetInt()) - damage;
    total->SetInt(ClampToInt(left));

    const std::string special = SlotText(attacker, "attack_special", slot);
    const int first = SlotInt(attacker, "attack_wparam", slot),
              second = SlotInt(attacker, "attack_lparam", slot);
    if (special == "poison") {
        target.GetVariable("state_poison")->SetInt(second);
        target.GetVariable("state_poisonrate")->SetInt(first);
    } else if (special == "stun") {
        if (ChanceComes(first))
            target.GetVariable("state_stun")->SetInt(second);
    } else if (special == "curse") {
        target.GetVariable("state_curse")->SetInt(second);
        target.GetVariable("state_cursepoints")->SetInt(first);
    } else if (special == "slow") {
        if (ChanceComes(first)) {
            target.GetVariable("state_slow")->SetInt(second);
            // A slowed target also gets a speed divisor of 2.
            target.SetSpeedDivisor(2);
        }
    } else if (special == "drain") {
        // Drain here uses the full rolled damage.
        if (ChanceComes(first))
            Drain(level, attacker, slot, damage);
    }

    if (left < 1) {
        // An emptied total starts dying at once, with no body part picked and no text.
        StartDying(target);
    } else {
        const std::string part = PickHitLocation(level, attacker);
        CVariable* const partHealth = target.GetVariable("health_" + part);
        const int before = partHealth->GetInt();
        const long long after = static_cast<long long>(before) - damage;
        partHealth->SetInt(ClampToInt(after));
        std::string text;
        // Part damage is applied in every case; "no_partdamage" only leaves out the destroyed-part
        // words and the head check.
        if (before > 0 && after <= 0 && !VariableIsTrue(target, "no_partdamage")) {
            text = Format("%s (%d): %s", Global("msg_npc_partdead"), damage, PartDestroyedText(part));
            // A newly destroyed part with the head at 0 or below starts dying, even with health
            // left in the total.
            if (VariableInt(target, "health_head") <= 0)
                StartDying(target);
        } else {
            text = Format("%s (%d)", Global("msg_npc_damaged"), damage);
        }
        // The text is red when a hostile attacker struck and blue otherwise; "npc_damageoff" hides
        // it.
        if (!VariableIsTrue(LevelGlobals(), "npc_damageoff"))
            level.AddFloatingMessage(&target, text,
                                     VariableText(attacker, "side") == "hostile" ? kColourRed : kColourBlue);
    }
    // Stored before KillOrHurtCharacter, whose hit sound reads "attack_soundhit" at this slot plus
    // one.
    attacker.GetVariable("attack_number")->SetInt(slot);
    KillOrHurtCharacter(level, target, attacker);
    return true;
}

} // namespace

bool ResolveHit(CLevel& level, CEntity& attacker, int slot, CEntity* target) {
    // Without a target, or outside the facing cone, the call returns false before anything is
    // rolled.
    if (!target || !IsInFacingCone(level, attacker, *target))
        return false;
    const int rating = GetAttackRating(level, attacker, slot);
    // Both are worked out before the hit chance is drawn, so a missed blow still uses the damage
    // roll.
    const int damage = GetDamageRange(level, attacker, slot);
    // The player is recognised by its name.
    if (VariableText(*target, "name") == CLevel::kPlayerKey)
        return HitPlayer(level, attacker, slot, *target, rating, damage);
    return HitCharacter(level, attacker, slot, *target, rating, damage);
}
