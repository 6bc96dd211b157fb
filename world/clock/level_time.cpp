// Passing game time at once (the spawn's travel time and the script
// built-in): the clock moves on by whole minutes, the player's conditions
// end, his needs run down and he regenerates for the minutes he was not
// short of sleep.
#include "world/level/level.h"

#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "world/level/level_services.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int kPassTimeMessageColour = 3;

// Points regained over the minutes: the statistic times the minutes over
// the period, in 64 bits (saved statistics may be anything) and held within
// the int range. None without a period: such data regenerates nothing.
int RegainedPoints(CVariableTable& globals, const char* statistic, int minutes, const char* period) {
    const long long divisor = globals.GetVariable(period)->GetInt();
    if (divisor == 0)
        return 0;
    return ClampToInt(static_cast<long long>(globals.GetVariable(statistic)->GetInt()) * minutes / divisor);
}

// Health and chakra regained over so many minutes of rest. Zero points
// would mean "to the maximum": a short pass that earns no point must not
// heal the player fully.
void Regenerate(CLevel& level, int minutes) {
    CVariableTable& globals = LevelGlobals();
    const CLevelServices& services = LevelServices();
    if (const int points = RegainedPoints(globals, "stat_cur_constitution", minutes, "regenerate_health");
        points > 0)
        services.HealPlayer(level, points);
    if (const int points = RegainedPoints(globals, "stat_cur_wisdom", minutes, "regenerate_energy");
        points > 0)
        services.RestoreChakra(level, points);
}

} // namespace

void CLevel::AdvanceClock(int minutes) {
    CVariableTable& globals = LevelGlobals();
    CVariable* const tic = globals.GetVariable("time_tic");
    const long long ticks = static_cast<long long>(tic->GetInt()) +
                            static_cast<long long>(minutes) * globals.GetVariable("time_ticloop")->GetInt();
    tic->SetInt(ClampToInt(ticks));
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
    // Needs run down by the minutes, held within the int range.
    CVariable* const sleep = globals.GetVariable("state_sleep");
    sleep->SetInt(ClampToInt(static_cast<long long>(sleep->GetInt()) - minutes));
    CVariable* const food = globals.GetVariable("state_food");
    food->SetInt(ClampToInt(static_cast<long long>(food->GetInt()) - minutes));

    const int regenerating =
        sleep->GetInt() >= 0 ? minutes : ClampToInt(static_cast<long long>(minutes) + sleep->GetInt());
    if (regenerating > 0)
        Regenerate(*this, regenerating);

    // The time passed floats over the level, even when less than an hour.
    const int hours = minutes / 60;
    const char* const unit = hours == 1 ? "msg_passtime1" : "msg_passtime2";
    AddFloatingMessage(nullptr, FormatInt(hours) + " " + globals.GetVariable(unit)->GetString(),
                       kPassTimeMessageColour);
}
