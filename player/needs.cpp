#include "player/needs.h"

#include "core/maths/int_arithmetic.h"
#include "core/maths/random.h"
#include "core/variables/variable.h"
#include "core/variables/variable_table.h"
#include "player/health_chakra.h"
#include "player/player_stats.h"
#include "player/portrait_voice.h"
#include "runtime/engine.h"
#include "runtime/key_bindings.h"
#include "world/level/level.h"
#include "world/level/level_services.h"

#include <algorithm>
#include <string>

namespace {

// Data may leave a period at 0 (a tuning value below the statistic): it
// counts as 1, a negative one by its size.
int Period(int period) { return period == 0 ? 1 : MagnitudeToInt(period); }
bool OnBeat(long long count, int period) { return count % Period(period) == 0; }

int Int(CVariableTable& globals, const char* name) { return VariableInt(globals, name); }

// A maximum of the statistic: multiplier x statistic / 10. Saved numbers
// may make the product overflow; the maximum stops at the int range's end,
// so that a value below it can always rise by one.
int Maximum(CVariableTable& globals, const std::string& multiplier, int statistic) {
    return ScaledToInt(VariableInt(globals, multiplier), statistic, 10);
}

// One point of health, to the total and a body part drawn over what the
// total misses.
void RegenerateHealth(CVariableTable& globals, int constitution) {
    const long long missing = static_cast<long long>(Maximum(globals, "health_totalmult", constitution)) -
                              Int(globals, "health_total");
    if (missing <= 0 || Int(globals, "state_poison") >= 1)
        return;
    globals.GetVariable("health_total")->AddInt(1);
    // The draw is below 32768: a sum past the int range draws as its end.
    long long roll = rnd(ClampToInt(missing));
    for (std::size_t i = 0; i < kBodyParts.size(); ++i) {
        const std::string name = "health_" + std::string(kBodyParts[i]);
        const long long partMissing = static_cast<long long>(Maximum(globals, name + "mult", constitution)) -
                                      VariableInt(globals, name);
        const bool last = i + 1 == kBodyParts.size();
        if (last ? partMissing > 0 : roll < partMissing) {
            globals.GetVariable(name)->AddInt(1);
            return;
        }
        roll -= partMissing;
    }
}

void RegenerateEnergy(CVariableTable& globals, int wisdom) {
    for (const std::string_view colour : kChakraColours) {
        const std::string name = "chakra_" + std::string(colour);
        if (VariableInt(globals, name) < Maximum(globals, name + "mult", wisdom))
            globals.GetVariable(name)->AddInt(1);
    }
}

// Starvation: the points off health (without floor) and off every chakra
// that holds any (down to 0).
void Starve(CVariableTable& globals, int points) {
    CVariable* const health = globals.GetVariable("health_total");
    health->SetInt(SumToInt(health->GetInt(), points));
    for (const std::string_view colour : kChakraColours) {
        CVariable* const energy = globals.GetVariable("chakra_" + std::string(colour));
        if (energy->GetInt() > 0)
            energy->SetInt(std::max(0, energy->GetInt() + points));
    }
}

void RunMinuteStep(CLevel& level, CVariableTable& globals) {
    // The needs stop at the int range's end: a saved need that low stays
    // run out rather than turning round to the other end.
    CVariable* const sleepVariable = globals.GetVariable("state_sleep");
    sleepVariable->SetInt(DifferenceToInt(sleepVariable->GetInt(), 1));
    const int sleep = sleepVariable->GetInt();
    if (sleep == 0 || (sleep < 0 && sleep % 60 == 0))
        PlayerSay(level, "say_sleepyB");
    else if (sleep == 90)
        PlayerSay(level, "say_sleepyA");

    CVariable* const foodVariable = globals.GetVariable("state_food");
    foodVariable->SetInt(DifferenceToInt(foodVariable->GetInt(), 1));
    const int food = foodVariable->GetInt();
    int starvation = 0;
    if (food == 0) {
        PlayerSay(level, "say_hungryB");
        starvation = -1;
    } else if (food < 0 && food % 60 == 0) {
        PlayerSay(level, "say_hungryB");
        starvation = food / 120 - 1;
    } else if (food == 60) {
        PlayerSay(level, "say_hungryA");
    }
    if (starvation != 0)
        Starve(globals, starvation);

    if (sleep < 1 || food < 1)
        return;
    // A plain sum of the clock's values, not a count of minutes; in 64 bits,
    // as saved clock values may lie anywhere in the int range.
    const long long clockSum = static_cast<long long>(Int(globals, "time_day")) + Int(globals, "time_hour") +
                               1500 + Int(globals, "time_minute");
    const int constitution = std::max(1, Int(globals, "stat_cur_constitution"));
    if (OnBeat(clockSum, Int(globals, "regenerate_health") / constitution))
        RegenerateHealth(globals, constitution);
    const int wisdom = std::max(1, Int(globals, "stat_cur_wisdom"));
    if (OnBeat(clockSum, Int(globals, "regenerate_energy") / wisdom))
        RegenerateEnergy(globals, wisdom);
}

void RunPoison(CLevel& level, CVariableTable& globals, CEntity& player) {
    const int poison = Int(globals, "state_poison");
    const int rate = Int(globals, "state_poisonrate");
    if (poison <= 0 || rate <= 0)
        return;
    if (poison % rate == 0) {
        globals.GetVariable("health_total")->SubInt(1);
        level.AddFloatingMessage(&player, "poison damage: 1", CLevel::kMessageGreen);
    }
    globals.GetVariable("state_poison")->SetInt(poison - 1);
}

void RunCurse(CLevel& level, CVariableTable& globals) {
    CVariable* const curse = globals.GetVariable("state_curse");
    if (curse->GetInt() <= 0)
        return;
    curse->SubInt(1);
    if (curse->GetInt() == 0)
        RecalcPlayerStats(level);
}

// The projection drains a green point on its beat, and ends without green
// energy or when the cast key asks for another skill than itself.
void RunAstralDrain(CLevel& level, CVariableTable& globals, CEntity& player) {
    CVariable* const timer = globals.GetVariable("astral_timer");
    if (timer->GetInt() == 0) {
        timer->SetInt(1);
        return;
    }
    bool end = false;
    if (OnBeat(timer->GetInt(), Int(globals, "astral_mod"))) {
        CVariable* const green = globals.GetVariable("chakra_green");
        if (green->GetInt() > 0)
            green->SubInt(1);
        else
            end = true;
    }
    if (g_engine && g_engine->GetInput().WasPressed(kActionKeyE) &&
        !(VariableText(globals, "chakraselected_color") == "green" &&
          Int(globals, "chakraselected_index") == 0))
        end = true;
    if (end)
        LevelServices().StartSelfSkill(level, player, "ASTRAL", 1);
    timer->AddInt(1);
}

} // namespace

void PlayerTimeTick(CLevel& level, CEntity& player) {
    CVariableTable& globals = LevelGlobals();
    if (OnBeat(Int(globals, "time_tic"), Int(globals, "time_ticloop")))
        RunMinuteStep(level, globals);
    RunPoison(level, globals, player);
    RunCurse(level, globals);
    if (VariableText(globals, "state") == "astral")
        RunAstralDrain(level, globals, player);
}
