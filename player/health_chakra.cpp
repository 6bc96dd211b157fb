#include "player/health_chakra.h"

#include "core/maths/int_arithmetic.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "player/health_spread.h"
#include "world/level/level.h"

#include <algorithm>
#include <string>

namespace {

int Global(CVariableTable& globals, const std::string& name) { return globals.GetVariable(name)->GetInt(); }

std::string PartVariable(std::string_view part) { return "health_" + std::string(part); }

// multiplier x statistic / 10: a multiplier too large for the product in an
// int still scales, and a maximum beyond the int range stops at its end, as
// a number read from a text does.
int Scaled(int multiplier, int statistic) { return ScaledToInt(multiplier, statistic, 10); }

} // namespace

int PlayerHealthMaximum(CVariableTable& globals) {
    return Scaled(Global(globals, "health_totalmult"), Global(globals, "stat_cur_constitution"));
}

int PlayerPartMaximum(CVariableTable& globals, std::string_view part) {
    return Scaled(Global(globals, PartVariable(part) + "mult"), Global(globals, "stat_cur_constitution"));
}

int PlayerChakraMaximum(CVariableTable& globals, std::string_view colour) {
    return Scaled(Global(globals, "chakra_" + std::string(colour) + "mult"),
                  Global(globals, "stat_cur_wisdom"));
}

void HealPlayer(CLevel&, int points) {
    CVariableTable& globals = LevelGlobals();
    std::array<int, kBodyParts.size()> maximum{};
    for (std::size_t i = 0; i < kBodyParts.size(); ++i)
        maximum[i] = PlayerPartMaximum(globals, kBodyParts[i]);
    const int totalMaximum = PlayerHealthMaximum(globals);
    CVariable* const total = globals.GetVariable("health_total");

    // In 64 bits: the points and a saved total may lie anywhere in the int range.
    if (points == 0 || points >= static_cast<long long>(totalMaximum) - total->GetInt()) {
        for (std::size_t i = 0; i < kBodyParts.size(); ++i)
            globals.GetVariable(PartVariable(kBodyParts[i]))->SetInt(maximum[i]);
        total->SetInt(totalMaximum);
        return;
    }
    // A negative amount lowers the total and gives the parts nothing.
    total->SetInt(ClampToInt(static_cast<long long>(total->GetInt()) + points));
    if (points < 0)
        return;
    BodyPartAmounts missing{};
    for (std::size_t i = 0; i < kBodyParts.size(); ++i)
        missing[i] = static_cast<long long>(maximum[i]) - Global(globals, PartVariable(kBodyParts[i]));
    const BodyPartAmounts given = SpreadHealing(missing, points);
    for (std::size_t i = 0; i < kBodyParts.size(); ++i) {
        // A part takes no more than it misses: it stays within its maximum.
        if (given[i] > 0) {
            CVariable* const part = globals.GetVariable(PartVariable(kBodyParts[i]));
            part->SetInt(ClampToInt(part->GetInt() + given[i]));
        }
    }
}

void RestoreChakraColor(CLevel&, std::string_view colour, int points) {
    CVariableTable& globals = LevelGlobals();
    const int maximum = PlayerChakraMaximum(globals, colour);
    CVariable* const energy = globals.GetVariable("chakra_" + std::string(colour));
    if (points == 0)
        energy->SetInt(maximum);
    else
        energy->SetInt(static_cast<int>(
            std::min<long long>(static_cast<long long>(energy->GetInt()) + points, maximum)));
}

void RestoreChakra(CLevel& level, int points) {
    for (const std::string_view colour : kChakraColours)
        RestoreChakraColor(level, colour, points);
}

void RestorePlayerMaxima(CLevel& level) {
    HealPlayer(level, 0);
    RestoreChakra(level, 0);
}

int BodyPartState(float health, float maximum) {
    const float ratio = health / maximum; // not a number for 0 over 0: disabled
    if (ratio > 0.5f)
        return kPartSound;
    if (ratio > 0.0f)
        return kPartWounded;
    return kPartDisabled;
}

void UpdateBodyPartStates(CLevel&, CEntity&) {
    CVariableTable& globals = LevelGlobals();
    const auto constitution = static_cast<float>(Global(globals, "stat_cur_constitution"));
    for (const std::string_view part : {"head", "leftarm", "rightarm", "torso", "legs"}) {
        const std::string name = PartVariable(part);
        const float maximum = constitution * static_cast<float>(Global(globals, name + "mult")) / 10.0f;
        globals.GetVariable(name + "state")->SetInt(BodyPartState(VariableFloat(globals, name), maximum));
    }
}
