// ResolvePlayerHit: one blow of the player at a character, in the order
// the rules are applied. Texts are built by joining, never by using a text
// of the data as a format.
#include "core/entities/entity.h"
#include "core/maths/random.h"
#include "core/variables/letter_case.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "player/combat_formulas.h"
#include "player/health_chakra.h"
#include "player/player_attack.h"
#include "world/level/level.h"
#include "world/level/level_services.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// The sequence of a melee set whose blow always hits, and the combo's
// second blow, which hits only by a certain-hit rule.
constexpr int kSureBlowSequence = 3;
constexpr int kComboSecondBlow = 2;

// Every helper below reads the charge and weapon settings from this table of level globals, not
// from the player entity.
CVariableTable& Globals() { return LevelGlobals(); }
int Int(std::string_view name) { return VariableInt(Globals(), name); }
std::string Text(std::string_view name) { return std::string(VariableText(Globals(), name)); }

bool IsMelee(std::string_view kind) { return kind == "slash" || kind == "thrust"; }
bool Charged() { return VariableIsTrue(Globals(), "is_charged"); }
// A charge is one flag plus the name of the skill charged. SpendCharge clears only the flag, so
// charged_skill keeps its last name and every test must go through Charged first.
bool ChargedWith(std::string_view skill) { return Charged() && Text("charged_skill") == skill; }
void SpendCharge() { Globals().GetVariable("is_charged")->SetBool(false); }

// A draw against a chance in percent; 0 means always.
bool ChanceHolds(int percent) { return percent == 0 || rnd(100) < percent; }

// Each effect is created with a null third argument and an optional colour or other argument.
void Effect(CLevel& level, CEntity& target, std::string_view kind, std::string_view argument = "") {
    LevelServices().CreateEffect(level, target, nullptr, kind, argument);
}

// Charm and possession end when their victim is struck.
void BreakSpells(CEntity& target) {
    // Only the first active spell in list order is lifted. With both set, charm is cleared and
    // possession stays until a later blow; either way the side returns to original_side.
    for (const char* const spell : {"state_charm", "state_possess"}) {
        if (VariableInt(target, spell) > 0) {
            target.GetVariable(spell)->SetInt(0);
            target.GetVariable("side")->SetString(VariableText(target, "original_side"));
            return;
        }
    }
}

// The chance to hit in percent; -1 when the blow is not resolved at all.
int HitChance(CLevel& level, CEntity& target, std::string_view kind, bool comboOpener, int sequence) {
    // Waking a sleeping target happens inside the check itself, ahead of every other rule, so it
    // is a sure hit.
    if (VariableInt(target, "state_sleep") > 0) {
        target.GetVariable("state_sleep")->SetInt(0);
        return 100;
    }
    const bool melee = IsMelee(kind);
    // A STRIKE charge helps only melee, while the COMBO opener hits whatever the kind.
    if ((ChargedWith("STRIKE") && melee) || comboOpener)
        return 100;
    if (CEntity* const player = level.FindPlayer(); player && VariableIsTrue(*player, "is_rushing"))
        return 100;
    // The sequence is the player's current animation number, passed in by ResolvePlayerHit.
    if (melee && sequence == kSureBlowSequence)
        return 100;
    if (melee && sequence == kComboSecondBlow)
        return -1;
    // In 64 bits: the attack value and the defence may lie anywhere in the int range.
    const long long chance = static_cast<long long>(GetPlayerAttackValue(level, kind)) + 50 -
                             LevelServices().GetDefense(level, target);
    if (chance > Int("attack_max"))
        return Int("attack_max");
    return chance < Int("attack_min") ? Int("attack_min") : static_cast<int>(chance);
}

// The second half of the text of a destroyed body part.
struct CPartDeadText {
    // The part names match the suffix of the health_ variables, and text names a key in the
    // globals.
    std::string_view part;
    const char* text;
};
constexpr std::array<CPartDeadText, 5> kPartDeadTexts = {{{"head", "msg_headdead"},
                                                          {"torso", "msg_torsodead"},
                                                          {"leftarm", "msg_leftarmdead"},
                                                          {"rightarm", "msg_rightarmdead"},
                                                          {"legs", "msg_legsdead"}}};
std::string PartDeadText(std::string_view part) {
    for (const CPartDeadText& entry : kPartDeadTexts)
        if (entry.part == part)
            return Text(entry.text);
    // An unknown part yields an empty text, so the message ends in ": ".
    return {};
}

// The damage on the total and on the body part struck, with its text; a
// destroyed head kills.
void Wound(CLevel& level, CEntity& target, int damage) {
    CVariable* const total = target.GetVariable("health_total");
    total->SetInt(ClampToInt(static_cast<long long>(total->GetInt()) - damage));
    const bool aimed = VariableIsTrue(Globals(), "is_attackaimed"); // the part choice ends the aim
    // The aim flag is read before the part is chosen; swapping the two lines would lose the aimed
    // head effect.
    const std::string part = ChooseHitBodyPart(level);
    if (aimed && part == "head")
        Effect(level, target, "hit3", "red");
    CVariable* const health = target.GetVariable("health_" + part);
    const int old = health->GetInt();
    health->SetInt(ClampToInt(static_cast<long long>(old) - damage));
    // Only the blow that takes a part from above 0 to 0 or below destroys it. For example, head 5
    // and damage 8 leave -3, destroyed; a part already at 0 gets the plain damaged text.
    const bool destroyed = old > 0 && health->GetInt() <= 0 && !VariableIsTrue(target, "no_partdamage");
    std::string text =
        Text(destroyed ? "msg_npc_partdead" : "msg_npc_damaged") + " (" + std::to_string(damage) + ")";
    if (destroyed) {
        text += ": " + PartDeadText(part);
        // The test reads the head, not the struck part, so destroying any part kills when the head
        // is already at 0 or below.
        if (VariableInt(target, "health_head") <= 0) {
            target.GetVariable("health_total")->SetInt(-1);
            target.GetVariable("state")->SetString("dying");
        }
    }
    level.AddFloatingMessage(&target, text, CLevel::kMessageBlue);
}

// The text is shown even when nothing was healed.
void LifeDrainText(CLevel& level, int healed) {
    level.AddFloatingMessage(level.FindPlayer(), Text("msg_lifedrain") + ": " + std::to_string(healed),
                             CLevel::kMessageYellow);
}

void WeaponSpecial(CLevel& level, CEntity& target, std::string_view kind, int damage) {
    // weapon_active 2 picks the secondary set; any other value picks the primary.
    const std::string prefix = Int("weapon_active") == 2 ? "sec" : "prim";
    const std::string special = Text(prefix + "_special");
    if (special.empty())
        return;
    const int lp = VariableInt(Globals(), prefix + "_lparam");
    const int wp = VariableInt(Globals(), prefix + "_wparam");
    // "poison" is matched exactly, while the other specials ignore case. For stun and slow, wparam
    // is a chance in percent and lparam the state's value.
    if (special == "poison") {
        target.GetVariable("state_poison")->SetInt(lp);
        target.GetVariable("state_poisonrate")->SetInt(wp);
    } else if (EqualsIgnoringCase(special, "stun")) {
        if (ChanceHolds(wp)) {
            target.GetVariable("state_stun")->SetInt(lp);
            Effect(level, target, "shake");
            Effect(level, target, "hit3", "orange");
        }
    } else if (EqualsIgnoringCase(special, "curse")) {
        target.GetVariable("state_curse")->SetInt(lp);
        target.GetVariable("state_cursepoints")->SetInt(wp);
    } else if (EqualsIgnoringCase(special, "slow")) {
        if (ChanceHolds(wp)) {
            target.GetVariable("state_slow")->SetInt(lp);
            target.SetSpeedDivisor(2);
        }
    } else if (EqualsIgnoringCase(special, "drain")) {
        if (IsMelee(kind) && ChanceHolds(wp)) {
            // lparam is read here as a float multiplier. For example, 0.25 x damage 10 + 0.5 = 3.0
            // heals 3.
            const int healed = TruncateToInt(
                VariableFloat(Globals(), prefix + "_lparam") * static_cast<float>(damage) + 0.5f);
            if (healed > 0)
                HealPlayer(level, healed);
            LifeDrainText(level, healed);
        }
    }
}

// STUN and BLIND charges lay their condition when the character does not
// resist them.
void ChargedConditions(CLevel& level, CEntity& target) {
    const int chargedLevel = Int("charged_level");
    if (ChargedWith("STUN")) {
        // For example, charge level 5 against resistance 3 leaves 2, giving a stun of 2 x
        // stun_mult + stun_plus; at or below the resistance nothing is laid.
        const long long over =
            static_cast<long long>(chargedLevel) - LevelServices().GetSkillResistance(level, target, "STUN");
        if (over > 0)
            target.GetVariable("state_stun")->SetInt(ClampToInt(over * Int("stun_mult") + Int("stun_plus")));
    } else if (ChargedWith("BLIND")) {
        const long long over =
            static_cast<long long>(chargedLevel) - LevelServices().GetSkillResistance(level, target, "BLIND");
        if (over > 0)
            target.GetVariable("state_blind")
                ->SetInt(ClampToInt(over * Int("blind_mult") + Int("blind_plus")));
        // The sight distance is set on every BLIND charge, even a resisted one.
        target.GetVariable("sight_distance")->SetFloat(100.0f);
    }
}

void ChargeEffects(CLevel& level, CEntity& target, std::string_view kind) {
    // A STRIKE charge used with a ranged kind is not spent here.
    if (ChargedWith("STRIKE") && IsMelee(kind)) {
        Effect(level, target, "hit1", "green");
        SpendCharge();
    } else if (ChargedWith("STUN")) {
        Effect(level, target, "shake");
        Effect(level, target, "hit3", "orange");
        SpendCharge();
    } else if (ChargedWith("BLIND")) {
        Effect(level, target, "hit2");
        Effect(level, target, "hit3", "blue");
        SpendCharge();
    }
}

void DrainCharge(CLevel& level, CEntity& target, std::string_view kind, int damage) {
    if (!ChargedWith("DRAIN") || !IsMelee(kind))
        return;
    const int chargedLevel = Int("charged_level");
    // For example, drain_mult 0.5 x damage 10 x level 3 + 0.5 = 15.5 heals 15.
    const int healed = TruncateToInt(VariableFloat(Globals(), "drain_mult") * static_cast<float>(damage) *
                                         static_cast<float>(chargedLevel) +
                                     0.5f);
    if (healed > 0)
        HealPlayer(level, healed);
    // The energy share is worked out in double precision.
    const int energy = TruncateToInt(damage * 0.04 * chargedLevel + 0.5);
    if (energy > 0)
        RestoreChakra(level, energy);
    LifeDrainText(level, healed);
    if (CEntity* const player = level.FindPlayer())
        LevelServices().CreateHealEffect(level, *player, target);
    SpendCharge();
}

} // namespace

// Steps run in a fixed order: the COMBO charge first, then range, spells, chance, sight, the hit
// roll, damage, charge effects and drain, and finally the service's kill-or-hurt call.
void ResolvePlayerHit(CLevel& level, CEntity& target, std::string_view kind) {
    CEntity* const player = level.FindPlayer();
    if (!player)
        return;
    const float range = GetPlayerWeaponRange(level, kind);

    bool comboOpener = false;
    // The COMBO charge is spent before the range test, so a blow out of range still uses it.
    if (ChargedWith("COMBO")) {
        if (IsMelee(kind))
            Globals().GetVariable("state_detail")->SetString("combo");
        SpendCharge();
        comboOpener = true;
    }

    const float dx = target.GetPositionX() - player->GetPositionX();
    const float dy = target.GetPositionY() - player->GetPositionY();
    // Squared distances are compared to avoid a root. With range 5, dx 3 and dy 4 give 25, which
    // is not above 25, so the blow is in range.
    if (dx * dx + dy * dy > range * range)
        return;

    // Spells break before the roll, even on a miss or an unresolved blow.
    BreakSpells(target);
    const int chance = HitChance(level, target, kind, comboOpener, player->GetAnimation());
    if (chance < 0)
        return;

    // A target with no target entity and no blindness doubles its sight on each resolved blow, hit
    // or miss.
    if (VariableText(target, "target_entity").empty() && VariableInt(target, "state_blind") == 0)
        target.GetVariable("sight_distance")->SetFloat(VariableFloat(target, "sight_distance") * 2.0f);

    // Only a roll above the chance misses; a roll equal to it still hits.
    if (rnd(100) > chance) {
        level.AddFloatingMessage(&target, Text("msg_missed"), CLevel::kMessageYellow);
        LevelServices().BounceCharacter(level, target, *player);
        return;
    }

    const int damage = GetPlayerDamage(level, kind);
    // Compared in 64 bits. For example, health 10 and damage 10 give 0, a killing blow.
    if (static_cast<long long>(VariableInt(target, "health_total")) - damage <= 0) {
        // A killing blow: no body part, text, special or charged condition.
        target.GetVariable("health_total")->SetInt(-1);
        target.GetVariable("state")->SetString("dying");
    } else {
        Wound(level, target, damage);
        WeaponSpecial(level, target, kind, damage);
        if (Charged())
            ChargedConditions(level, target);
    }
    // Charge effects and the drain below also run on a killing blow.
    if (Charged())
        ChargeEffects(level, target, kind);
    if (VariableIsTrue(*player, "is_rushing"))
        Effect(level, target, "hit3", "red");
    DrainCharge(level, target, kind, damage);
    // This runs for every blow that hits, killing or not.
    LevelServices().KillOrHurtCharacter(level, target, *player);
}
