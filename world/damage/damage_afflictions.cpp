/*
 * Reads a hit's special text into a kind and up to two numbers, then writes it as condition
 * variables on a table: the globals for the player, or a character's own variables.
 * ReadDamageSpecial walks kSpecials and takes the first prefix the lower-cased text begins with;
 * text matching none stays kNone. ApplyTo writes poison, stun and curse the same way on either
 * table, and the two public appliers add what differs: a statistics recompute after a curse on the
 * player, and the slow count and speed divisor on a character.
 */
#include "world/damage/damage_afflictions.h"

#include "core/entities/entity.h"
#include "core/variables/letter_case.h"
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "world/level/level.h"
#include "world/level/level_services.h"

#include <array>
#include <string>

namespace {

// A slowed character moves at half its speed.
constexpr int kSlowSpeedDivisor = 2;

struct SSpecialName {
    std::string_view prefix;
    SDamageSpecial::EKind kind;
    bool twoNumbers;
};
constexpr std::array<SSpecialName, 4> kSpecials = {{
    {"poison", SDamageSpecial::kPoison, true},
    {"stun", SDamageSpecial::kStun, false},
    {"curse", SDamageSpecial::kCurse, true},
    {"slow", SDamageSpecial::kSlow, false},
}};

// The two named conditions written on a table.
void SetCondition(CVariableTable& table, const char* ticksName, int ticks, const char* valueName, int value) {
    table.GetVariable(ticksName)->SetInt(ticks);
    if (valueName)
        table.GetVariable(valueName)->SetInt(value);
}

void ApplyTo(CVariableTable& table, const SDamageSpecial& special) {
    switch (special.kind) {
    case SDamageSpecial::kPoison:
        SetCondition(table, "state_poison", special.second, "state_poisonrate", special.first);
        break;
    case SDamageSpecial::kStun:
        SetCondition(table, "state_stun", special.first, nullptr, 0);
        break;
    case SDamageSpecial::kCurse:
        SetCondition(table, "state_curse", special.second, "state_cursepoints", special.first);
        break;
    case SDamageSpecial::kSlow:
    // Slow has nothing in common to write: only ApplySpecialToNpc acts on it, so on the player it
    // does nothing, and kNone writes nothing at all.
    case SDamageSpecial::kNone:
        break;
    }
}

} // namespace

SDamageSpecial ReadDamageSpecial(std::string_view text) {
    // The whole text, lower-cased: nothing of it is cut.
    const std::string lower = LowerCase(text);
    SDamageSpecial special;
    for (const SSpecialName& name : kSpecials) {
        if (!std::string_view(lower).starts_with(name.prefix))
            continue;
        const std::string_view rest = std::string_view(lower).substr(name.prefix.size());
        special.kind = name.kind;
        special.first = ParseInt(rest);
        if (name.twoNumbers) {
            const std::size_t colon = rest.find(':');
            // For "poison5:30" first is 5, read from "5:30", and second is 30, read after the
            // colon; with no colon, second stays 0.
            special.second = colon == std::string_view::npos ? 0 : ParseInt(rest.substr(colon + 1));
        }
        break;
    }
    return special;
}

void ApplySpecialToPlayer(CLevel& level, const SDamageSpecial& special) {
    ApplyTo(LevelGlobals(), special);
    if (special.kind == SDamageSpecial::kCurse)
        LevelServices().RecalcPlayerStats(level);
}

void ApplySpecialToNpc(CEntity& npc, const SDamageSpecial& special) {
    ApplyTo(npc, special);
    if (special.kind == SDamageSpecial::kSlow) {
        npc.GetVariable("state_slow")->SetInt(special.first);
        npc.SetSpeedDivisor(kSlowSpeedDivisor);
    }
}
