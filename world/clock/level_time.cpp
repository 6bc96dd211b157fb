// Passing game time at once (the spawn's travel time and the script
// built-in): the clock moves on by whole minutes, the player's conditions
// end, his needs run down and he regenerates for the minutes he was not
// short of sleep.
#include "world/level/level.h"

#include "core/numbers.h"
#include "core/variable.h"
#include "world/level/level_services.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int kPassTimeMessageColour = 3;

// Health and chakra regained over so many minutes of rest.
void Regenerate(CLevel& level, int minutes) {
    CVariableTable& globals = LevelGlobals();
    const CLevelServices& services = LevelServices();
    const int healthPeriod = globals.GetVariable("regenerate_health")->GetInt();
    const int energyPeriod = globals.GetVariable("regenerate_energy")->GetInt();
    // A zero period in the globals would divide by zero; such data regenerates nothing.
    // Zero points would mean "to the maximum": a short pass that earns no
    // point must not heal the player fully.
    if (healthPeriod != 0)
        if (const int points =
                minutes * globals.GetVariable("stat_cur_constitution")->GetInt() / healthPeriod;
            points > 0)
            services.HealPlayer(level, points);
    if (energyPeriod != 0)
        if (const int points = minutes * globals.GetVariable("stat_cur_wisdom")->GetInt() / energyPeriod;
            points > 0)
            services.RestoreChakra(level, points);
}

} // namespace

void CLevel::AdvanceClock(int minutes) {
    CVariableTable& globals = LevelGlobals();
    CVariable* const tic = globals.GetVariable("time_tic");
    const long long ticks = static_cast<long long>(tic->GetInt()) +
                            static_cast<long long>(minutes) * globals.GetVariable("time_ticloop")->GetInt();
    tic->SetInt(static_cast<int>(std::clamp<long long>(ticks, INT_MIN, INT_MAX)));
    CVariable* const minute = globals.GetVariable("time_minute");
    CVariable* const hour = globals.GetVariable("time_hour");
    CVariable* const day = globals.GetVariable("time_day");
    minute->AddInt(minutes);
    // Whole hours and days at once: a huge number of minutes must not loop.
    if (minute->GetInt() >= 60) {
        hour->AddInt(minute->GetInt() / 60);
        minute->SetInt(minute->GetInt() % 60);
    }
    // Hours run from 1 to 24.
    if (hour->GetInt() >= 25) {
        const int days = (hour->GetInt() - 1) / 24;
        hour->SubInt(days * 24);
        day->AddInt(days);
    }
}

void CLevel::PassTime(int minutes) {
    CVariableTable& globals = LevelGlobals();
    AdvanceClock(minutes);

    LevelServices().ClearPlayerConditions(*this);
    CVariable* const sleep = globals.GetVariable("state_sleep");
    sleep->SubInt(minutes);
    globals.GetVariable("state_food")->SubInt(minutes);

    const int regenerating = sleep->GetInt() >= 0 ? minutes : minutes + sleep->GetInt();
    if (regenerating > 0)
        Regenerate(*this, regenerating);

    // The time passed floats over the level, even when less than an hour.
    const int hours = minutes / 60;
    const char* const unit = hours == 1 ? "msg_passtime1" : "msg_passtime2";
    AddFloatingMessage(nullptr, FormatInt(hours) + " " + globals.GetVariable(unit)->GetString(),
                       kPassTimeMessageColour);
}
