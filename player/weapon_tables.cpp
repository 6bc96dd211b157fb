/*
 * Fills the globals that describe the player's primary and secondary weapons from the equipped
 * items' properties. Each recalc first writes the type, so that ApplyType can copy that type's
 * reaches, attack kinds and kind flags from a fixed table. The kinds just written then pick the
 * proficiency factors, attack 1 before attack 2, since attack 2 may inherit attack 1's factors.
 * Next, SetAttack scales each attack by agility and strength. Finally the special, its parameters
 * and the defence are copied over. Everything passes through the variable table, and there is no
 * state of its own.
 */
#include "player/weapon_tables.h"

#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "world/level/level.h"

#include <array>
#include <cstdint>

namespace {

// What a weapon type gives the table: the tuning values of its two reaches,
// the kinds of its two attacks and the attack-kind flags it sets.
enum KindFlag : std::uint8_t { kSlash = 1, kThrust = 2, kShoot = 4, kBow = 8 };
struct CWeaponType {
    std::string_view type;
    std::string_view range1;
    std::string_view range2;
    std::string_view attack1;
    std::string_view attack2;
    // A bitwise OR of KindFlag values, where each set bit turns one of the "is_" flags on.
    std::uint8_t flags;
};

constexpr std::array<CWeaponType, 6> kPrimaryTypes = {{
    {"axe", "axe_range", "axe_range", "slash", "slash", kSlash},
    {"spear", "spear_range", "spear_range", "thrust", "thrust", kThrust},
    {"kris", "kris_range1", "kris_range2", "slash", "thrust", kSlash | kThrust},
    {"itak", "itak_range1", "itak_range2", "slash", "thrust", kSlash | kThrust},
    {"sabre", "sabre_range1", "sabre_range2", "slash", "thrust", kSlash | kThrust},
    {"halberd", "halberd_range1", "halberd_range2", "slash", "thrust", kSlash | kThrust},
}};

// Secondary weapons by gear word.
constexpr std::array<CWeaponType, 4> kSecondaryTypes = {{
    {"bow", "bow_range", "fist_range", "bow", "slash", kBow | kSlash},
    {"pistol", "gun_range", "fist_range", "shoot", "slash", kShoot},
    {"musket", "gun_range", "axe_range", "shoot", "slash", kShoot},
    {"bayonet", "gun_range", "spear_range", "shoot", "thrust", kShoot | kThrust},
}};

// The proficiency level of each kind that has one.
struct CProficiency {
    std::string_view kind;
    std::string_view level;
};
// Bow and gun shots share the same proficiency level.
constexpr std::array<CProficiency, 4> kProficiencies = {{{"slash", "skill_level_brown1"},
                                                         {"thrust", "skill_level_brown0"},
                                                         {"bow", "skill_level_brown2"},
                                                         {"shoot", "skill_level_brown2"}}};

std::string ItemProperty(std::string_view property, std::string_view item) {
    return "item_" + std::string(property) + "_" + std::string(item);
}

void SetText(CVariableTable& globals, std::string_view name, std::string_view text) {
    globals.GetVariable(name)->SetString(text);
}
void SetInt(CVariableTable& globals, std::string_view name, int value) {
    globals.GetVariable(name)->SetInt(value);
}
void SetFloat(CVariableTable& globals, std::string_view name, float value) {
    globals.GetVariable(name)->SetFloat(value);
}

// Single precision, truncated toward zero: value x factor x statistic / 10,
// held within the int range (saved statistics may be anything).
int Scaled(float value, float factor, int statistic) {
    // Example: item attack 20, factor 1.2 and agility 15 give 20 × 1.2 × 15 / 10 = 36, while a
    // statistic of 10 leaves just value × factor.
    return TruncateToInt(value * factor * static_cast<float>(statistic) / 10.0f);
}

void SetFlags(CVariableTable& globals, std::uint8_t flags) {
    // Flags are only ever set here and never cleared, and nothing in these functions turns one
    // off.
    if (flags & kSlash)
        globals.GetVariable("is_slash")->SetBool(true);
    if (flags & kThrust)
        globals.GetVariable("is_thrust")->SetBool(true);
    if (flags & kShoot)
        globals.GetVariable("is_shoot")->SetBool(true);
    if (flags & kBow)
        globals.GetVariable("is_bow")->SetBool(true);
}

// The reaches, kinds and flags of a type found in the table; a type outside
// it keeps what the table held.
template <std::size_t N>
void ApplyType(CVariableTable& globals, const std::array<CWeaponType, N>& types, std::string_view type,
               std::string_view prefix) {
    const std::string p(prefix);
    for (const CWeaponType& entry : types) {
        if (entry.type != type)
            continue;
        // The entry names tuning globals, and their current float values become the weapon's
        // reaches; a spear, for example, takes "spear_range" for both.
        SetFloat(globals, p + "_range1", VariableFloat(globals, entry.range1));
        SetFloat(globals, p + "_range2", VariableFloat(globals, entry.range2));
        SetText(globals, p + "_attack1_type", entry.attack1);
        SetText(globals, p + "_attack2_type", entry.attack2);
        SetFlags(globals, entry.flags);
        return;
    }
}

// Attack N of the item: its attack value by the agility and its damage by
// the strength (or, with strength 10, unscaled).
void SetAttack(CVariableTable& globals, std::string_view prefix, int n, std::string_view item,
               CProficiencyFactors factors, bool damageByStrength) {
    const std::string p(prefix);
    const std::string number = std::to_string(n);
    const int agility = VariableInt(globals, "stat_cur_agility");
    const int strength = VariableInt(globals, "stat_cur_strength");
    const auto itemValue = [&](const std::string& property) {
        return static_cast<float>(VariableInt(globals, ItemProperty(property, item)));
    };
    // Attack 1 reads the item's "weapon_attack1", "weapon_damage1_min" and "weapon_damage1_max",
    // and attack 2 reads the same names with 2.
    SetInt(globals, p + "_attack" + number + "_mod",
           Scaled(itemValue("weapon_attack" + number), factors.attack, agility));
    for (const char* const bound : {"min", "max"}) {
        const float damage = itemValue("weapon_damage" + number + "_" + bound);
        SetInt(globals, p + "_damage" + number + "_" + bound,
               damageByStrength ? Scaled(damage, factors.damage, strength)
                                : TruncateToInt(damage * factors.damage));
    }
}

// Special, its parameters and the defence, copied from the item.
void CopyWeaponProperties(CVariableTable& globals, std::string_view prefix, std::string_view item,
                          std::string_view defense) {
    const std::string p(prefix);
    // Each property is copied as text, for example "item_weapon_special_<item>" into
    // "prim_special".
    for (const char* const property : {"special", "lparam", "wparam"})
        SetText(globals, p + "_" + property,
                VariableText(globals, ItemProperty(std::string("weapon_") + property, item)));
    SetInt(globals, defense, VariableInt(globals, ItemProperty("weapon_armor", item)));
}

// Both attacks of an unarmed hand: fixed values by agility and strength.
void SetUnarmed(CVariableTable& globals, std::string_view prefix, float attack, float damageMin,
                float damageMax, float range) {
    const std::string p(prefix);
    const int agility = VariableInt(globals, "stat_cur_agility");
    const int strength = VariableInt(globals, "stat_cur_strength");
    // Both attacks of the unarmed hand get identical values and the same reach.
    for (const char* const n : {"1", "2"}) {
        SetInt(globals, p + "_attack" + n + "_mod", Scaled(attack, 1.0f, agility));
        SetInt(globals, p + "_damage" + n + "_min", Scaled(damageMin, 1.0f, strength));
        SetInt(globals, p + "_damage" + n + "_max", Scaled(damageMax, 1.0f, strength));
        SetFloat(globals, p + "_range" + n, range);
    }
    SetText(globals, p + "_attack1_type", "slash");
    SetText(globals, p + "_attack2_type", "thrust");
    // An empty hand can both slash and thrust.
    SetFlags(globals, kSlash | kThrust);
}

bool IsShield(CVariableTable& globals) { return VariableText(globals, "sec_type") == "shield"; }

} // namespace

CProficiencyFactors ProficiencyFactors(CVariableTable& globals, std::string_view kind, AttackSlot slot,
                                       CProficiencyFactors attack1) {
    const bool secondary1 = slot == AttackSlot::kSecondary1;
    for (const CProficiency& entry : kProficiencies) {
        // For a secondary attack 1, only "bow" and "shoot" may match; a slash or thrust there
        // falls through to the no-proficiency cases below.
        if (entry.kind != kind || (secondary1 && kind != "bow" && kind != "shoot"))
            continue;
        // The subtraction is done in 64 bits, so even the lowest int level cannot overflow.
        // Example: level 3 with attack multiplier 0.1 and damage multiplier 0.2 gives factors 1.2
        // and 1.4, while level 1 gives 1.0 and 1.0.
        const auto level = static_cast<float>(VariableInt(globals, entry.level) - 1LL);
        return {VariableFloat(globals, "proficiency_attackmult") * level + 1.0f,
                VariableFloat(globals, "proficiency_damagemult") * level + 1.0f};
    }
    const bool neutral = kind == "parry" || kind == "none";
    if (slot == AttackSlot::kPrimary1 || secondary1)
        return neutral ? CProficiencyFactors{1.0f, 1.0f} : CProficiencyFactors{};
    // Attack 2 of an unlisted, non-neutral kind copies attack 1's factors. For a primary attack 1
    // of such a kind, those factors are both zero.
    return neutral ? CProficiencyFactors{0.0f, 1.0f} : attack1;
}

void RecalcPrimaryWeapon(CVariableTable& globals) {
    const std::string item(VariableText(globals, "equip_primary"));
    // Fists take their values from the "fist_" tuning globals, and the primary slot then gives no
    // defence and no special.
    if (item.empty()) {
        SetText(globals, "prim_type", "none");
        SetUnarmed(globals, "prim", VariableFloat(globals, "fist_attack"),
                   VariableFloat(globals, "fist_damagemin"), VariableFloat(globals, "fist_damagemax"),
                   VariableFloat(globals, "fist_range"));
        SetInt(globals, "defense_primary", 0);
        globals.GetVariable("prim_special")->Clear();
        return;
    }
    const std::string type(VariableText(globals, ItemProperty("weapon_type", item)));
    SetText(globals, "prim_type", type);
    // The type goes through ApplyType before the factors are worked out, because
    // ProficiencyFactors reads the attack kinds that ApplyType writes.
    ApplyType(globals, kPrimaryTypes, type, "prim");
    const CProficiencyFactors first =
        ProficiencyFactors(globals, VariableText(globals, "prim_attack1_type"), AttackSlot::kPrimary1, {});
    // The primary weapon's damage scales with strength for both attacks.
    SetAttack(globals, "prim", 1, item, first, true);
    const CProficiencyFactors second =
        ProficiencyFactors(globals, VariableText(globals, "prim_attack2_type"), AttackSlot::kPrimary2, first);
    SetAttack(globals, "prim", 2, item, second, true);
    CopyWeaponProperties(globals, "prim", item, "defense_primary");
}

void RecalcSecondaryWeapon(CVariableTable& globals) {
    const std::string item(VariableText(globals, "equip_secondary"));
    if (item.empty()) {
        SetText(globals, "sec_type", "none");
        // An empty secondary hand uses fixed values before scaling: attack 10, damage 1 to 3 and
        // reach 30. With agility and strength of 10 it shows exactly these.
        SetUnarmed(globals, "sec", 10.0f, 1.0f, 3.0f, 30.0f);
        SetInt(globals, "defense_secondary", 0);
        SetInt(globals, "damage_bonus_arms", 0);
        globals.GetVariable("sec_special")->Clear();
        return;
    }
    SetText(globals, "sec_type", VariableText(globals, ItemProperty("type", item)));
    // IsShield reads the "sec_type" written just above, so these two steps must stay in this
    // order.
    if (IsShield(globals)) {
        // A shield has no attacks: all six values are zeroed and both kinds become "parry". Its
        // defence, arm bonus and shield type are copied from the item's armor properties.
        for (const char* const name : {"sec_attack1_mod", "sec_damage1_min", "sec_damage1_max",
                                       "sec_attack2_mod", "sec_damage2_min", "sec_damage2_max"})
            SetInt(globals, name, 0);
        SetFloat(globals, "sec_range", 0.0f);
        SetInt(globals, "defense_secondary", VariableInt(globals, ItemProperty("armor_defense", item)));
        SetInt(globals, "damage_bonus_arms", VariableInt(globals, ItemProperty("armor_damage", item)));
        SetInt(globals, "equip_shieldtype", VariableInt(globals, ItemProperty("armor_type", item)));
        SetText(globals, "sec_attack1_type", "parry");
        SetText(globals, "sec_attack2_type", "parry");
        globals.GetVariable("is_parry")->SetBool(true);
        return;
    }
    // The table key is the gear word, so a bow is found by its item type "bow" and a gun by its
    // "weapon_type" (pistol, musket or bayonet).
    ApplyType(globals, kSecondaryTypes, SecondaryGearWord(globals), "sec");
    const CProficiencyFactors first =
        ProficiencyFactors(globals, VariableText(globals, "sec_attack1_type"), AttackSlot::kSecondary1, {});
    // Attack 1 of a secondary weapon is the shot, and its damage skips strength; attack 2 is the
    // melee blow and scales with strength.
    SetAttack(globals, "sec", 1, item, first, false);
    const CProficiencyFactors second = ProficiencyFactors(globals, VariableText(globals, "sec_attack2_type"),
                                                          AttackSlot::kSecondary2, first);
    SetAttack(globals, "sec", 2, item, second, true);
    CopyWeaponProperties(globals, "sec", item, "defense_secondary");
    // Only a shield keeps an arm bonus, so any other secondary item resets it to 0.
    SetInt(globals, "damage_bonus_arms", 0);
}

std::string SecondaryGearWord(CVariableTable& globals) {
    const std::string item(VariableText(globals, "equip_secondary"));
    if (item.empty())
        return {};
    const std::string_view type = VariableText(globals, "sec_type");
    // Shield and bow are named by the item's "type", and other items by their "weapon_type".
    if (type == "shield" || type == "bow")
        return std::string(type);
    return std::string(VariableText(globals, ItemProperty("weapon_type", item)));
}
