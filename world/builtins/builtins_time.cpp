// Built-ins that pass game time: time passing while the player is awake
// (the level's PassTime), sleeping, and eating. The needs "state_sleep" and
// "state_food" count down by a minute each game minute.
#include "core/variables/numbers.h"
#include "core/variables/variable.h"
#include "world/builtins/builtin_support.h"
#include "world/builtins/builtins.h"
#include "world/level/level.h"
#include "world/level/level_services.h"

#include <algorithm>

namespace {

// Sleep beyond this many minutes leaves the player fully rested.
constexpr int kLongSleepMinutes = 400;
constexpr int kRestedSleep = 1050;
constexpr int kSleepPerMinute = 3;
constexpr int kFedFood = 1440;

// Points regained over the minutes: the statistic times the minutes over
// the divisor. None without a divisor, and none when the quotient is not
// above 0: 0 points would ask the player's rules for the maximum.
int RegainedPoints(const char* statistic, int minutes, const char* divisor) {
    const int period = BuiltinGlobal(divisor).GetInt();
    if (period == 0)
        return 0;
    return ClampToInt(static_cast<long long>(BuiltinGlobal(statistic).GetInt()) * minutes / period);
}

} // namespace

// However many minutes: the clock and the needs move on at once.
bool BuiltinPassTime(const SBuiltinCall& call) {
    call.level->PassTime(call.Int(0));
    return true;
}

// Sleeping: the clock moves on, health and chakra come back at the sleeping
// rates and the sleep need is met; hunger does not change.
bool BuiltinRest(const SBuiltinCall& call) {
    const int minutes = call.Int(0);
    CLevel& level = *call.level;
    CLevel::AdvanceClock(minutes);
    const CLevelServices& services = LevelServices();
    if (const int points = RegainedPoints("stat_cur_constitution", minutes, "regen_sleep_health"); points > 0)
        services.HealPlayer(level, points);
    if (const int points = RegainedPoints("stat_cur_wisdom", minutes, "regen_sleep_energy"); points > 0)
        services.RestoreChakra(level, points);
    CVariable& sleep = BuiltinGlobal("state_sleep");
    if (minutes > kLongSleepMinutes)
        sleep.SetInt(kRestedSleep);
    else
        sleep.SetInt(ClampToInt(std::min<long long>(static_cast<long long>(sleep.GetInt()) +
                                                        static_cast<long long>(kSleepPerMinute) * minutes,
                                                    kRestedSleep)));
    services.ClearPlayerConditions(level);
    return true;
}

bool BuiltinEat(const SBuiltinCall& call) {
    CVariable& food = BuiltinGlobal("state_food");
    food.SetInt(
        ClampToInt(std::min<long long>(static_cast<long long>(food.GetInt()) + call.Int(0), kFedFood)));
    LevelServices().RecalcPlayerStats(*call.level);
    return true;
}
