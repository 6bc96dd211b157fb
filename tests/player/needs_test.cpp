// The needs over game time: tiredness and hunger with their voice warnings,
// starvation, regeneration on the clock sum, poison on its beat, the curse
// running out, the astral projection's drain, and the conditions cleared.
#include "player/needs.h"

#include "player/conditions.h"
#include "player/player_stats.h"
#include "tests/player/player_fixture.h"
#include "tests/player/sound_recorder.h"
#include "world/level/level_services.h"

#include <climits>
#include <set>
#include <string>
#include <vector>

namespace {

// Each test starts from constitution and wisdom 10, which makes every maximum equal its multiplier
// (100 x 10 / 10 = 100 for the total). Health starts full, the red and green chakra maxima are 10,
// and the say_ globals name the file each voice warning plays.
class PlayerNeedsTest : public PlayerTest {
protected:
    PlayerNeedsTest() {
        // 1001 is no multiple of the loop length 30, which keeps a plain Tick off the minute. A
        // period is the regeneration value over the statistic: 7000 / 10 = 700.
        SetGlobals(
            {{"stat_constitution", "10"},     {"stat_wisdom", "10"},         {"stat_cur_constitution", "10"},
             {"stat_cur_wisdom", "10"},       {"health_totalmult", "100"},   {"health_headmult", "20"},
             {"health_torsomult", "40"},      {"health_leftarmmult", "10"},  {"health_rightarmmult", "10"},
             {"health_legsmult", "20"},       {"health_total", "100"},       {"chakra_redmult", "10"},
             {"chakra_greenmult", "10"},      {"state_sleep", "500"},        {"state_food", "500"},
             {"time_ticloop", "30"},          {"time_tic", "1001"}, // no minute step unless a test asks
             {"say_sleepyA0", "yawn.wav"},    {"say_sleepyB0", "sleep.wav"}, {"say_hungryA0", "peckish.wav"},
             {"say_hungryB0", "starving.wav"}});
        // Periods of 700 minutes: no regeneration unless a test asks for it.
        SetGlobals({{"regenerate_health", "7000"}, {"regenerate_energy", "7000"}});
    }
    // One needs update on a tick that starts a game minute.
    void MinuteStep() {
        // 1020 = 34 x 30 lands on the loop length. The tick is set rather than advanced, so every
        // call is a minute step whatever the previous call left in time_tic.
        SetGlobals({{"time_tic", "1020"}});
        PlayerTimeTick(*level, *player);
    }
    // Leaves time_tic as the test has it, 1001 from the fixture unless changed; the poison, curse
    // and astral tests run on these ticks.
    void Tick() { PlayerTimeTick(*level, *player); }

    // Collects the sounds played during the test; each case clears played first, so Names() holds
    // only that step's lines.
    CSoundRecorder sounds;
};

} // namespace

// Each minute takes one from state_sleep. The yawn plays on reaching 90 and the sleep line on
// reaching 0 and on each whole hour below it, so -59 to -60 speaks while -58 to -59 and 60 to 59
// stay silent.
TEST_F(PlayerNeedsTest, TirednessWarnsAtNinetyAtZeroAndEveryHourBelow) {
    struct Case {
        const char* sleep;
        int after;
        const char* line; // null: silent
    };
    for (const Case& c :
         {Case{"91", 90, "data/player/voices/yawn.wav"}, Case{"1", 0, "data/player/voices/sleep.wav"},
          Case{"-59", -60, "data/player/voices/sleep.wav"}, Case{"-58", -59, nullptr},
          Case{"60", 59, nullptr}}) {
        sounds.played.clear();
        SetGlobals({{"state_sleep", c.sleep}});
        MinuteStep();
        EXPECT_EQ(GlobalInt("state_sleep"), c.after) << c.sleep;
        EXPECT_EQ(sounds.Names(), c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{})
            << c.sleep;
    }
}

// The loss hits health_total and every chakra above zero, never a body part. It is one plus the
// whole two-hour spans below zero: food reaching 0 or -60 loses 1, -120 loses 2 and -240 loses 3.
// A minute off the hour, -100 to -101, neither warns nor hurts.
TEST_F(PlayerNeedsTest, HungerWarnsAndStarvationGrowsEveryTwoHours) {
    struct Case {
        const char* food;
        const char* line;
        int loss;
    };
    for (const Case& c :
         {Case{"61", "data/player/voices/peckish.wav", 0}, Case{"1", "data/player/voices/starving.wav", 1},
          Case{"-59", "data/player/voices/starving.wav", 1},
          Case{"-119", "data/player/voices/starving.wav", 2},
          Case{"-239", "data/player/voices/starving.wav", 3}, Case{"-100", nullptr, 0}}) {
        sounds.played.clear();
        SetGlobals({{"state_food", c.food},
                    {"health_total", "50"},
                    {"chakra_red", "5"},
                    {"chakra_green", "1"},
                    {"chakra_blue", "0"},
                    {"health_head", "7"}});
        MinuteStep();
        EXPECT_EQ(GlobalInt("health_total"), 50 - c.loss) << c.food;
        EXPECT_EQ(GlobalInt("chakra_red"), 5 - c.loss) << c.food;
        EXPECT_EQ(GlobalInt("chakra_green"), c.loss > 0 ? 0 : 1) << c.food; // never below 0
        EXPECT_EQ(GlobalInt("chakra_blue"), 0) << c.food;                   // empty chakras are left alone
        EXPECT_EQ(GlobalInt("health_head"), 7) << c.food;
        EXPECT_EQ(sounds.Names(), c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{})
            << c.food;
    }
}

TEST_F(PlayerNeedsTest, RestedAndFedHealthReturnsOnMinutesWhoseClockSumMeetsThePeriod) {
    // Constitution 10 and 50: a period of 5. Day 1, hour 12: the sum is 1513 + minute.
    SetGlobals({{"regenerate_health", "50"},
                {"time_day", "1"},
                {"time_hour", "12"},
                {"health_total", "90"},
                {"health_head", "20"},
                {"health_torso", "40"},
                {"health_leftarm", "10"},
                {"health_rightarm", "10"},
                {"health_legs", "10"}});
    std::vector<int> healed;
    for (int minute = 0; minute < 10; ++minute) {
        SetGlobals({{"time_minute", std::to_string(minute).c_str()}});
        const int before = GlobalInt("health_total");
        MinuteStep();
        if (GlobalInt("health_total") > before)
            healed.push_back(minute);
    }
    // Minutes 0 to 9 give sums 1513 to 1522, and only 1515 and 1520 divide by the period 5.
    EXPECT_EQ(healed, (std::vector<int>{2, 7}));
    // Head, torso and arms start at their maxima (20, 40, 10, 10), so both returned points go to
    // the legs, whose maximum is 20: 10 + 2.
    EXPECT_EQ(GlobalInt("health_legs"), 12); // the only part missing points

    // Poisoned, tired or hungry: nothing comes back.
    for (const NamedValues& blocked : {NamedValues{{"state_poison", "3"}}, NamedValues{{"state_sleep", "1"}},
                                       NamedValues{{"state_food", "1"}}}) {
        // Each blocked case starts again from unblocked values on minute 2, a healing sum of 1515,
        // and adds one condition. Only an upper bound is checked, since hunger can also take
        // health.
        SetGlobals({{"state_poison", "0"},
                    {"state_sleep", "500"},
                    {"state_food", "500"},
                    {"time_minute", "2"},
                    {"health_total", "90"},
                    {"state_poisonrate", "0"}});
        SetGlobals(blocked);
        MinuteStep();
        EXPECT_LE(GlobalInt("health_total"), 90);
    }
}

TEST_F(PlayerNeedsTest, EnergyReturnsToEveryColourBelowItsMaximum) {
    // Wisdom 10 makes the energy period 20 / 10 = 2 and the red and green maxima 10; blue has no
    // multiplier set.
    SetGlobals({{"regenerate_energy", "20"},
                {"time_day", "0"},
                {"time_hour", "0"},
                {"time_minute", "0"},
                {"chakra_red", "3"},
                {"chakra_green", "10"}});
    MinuteStep(); // 1500 is a multiple of 20 / 10
    EXPECT_EQ(GlobalInt("chakra_red"), 4);
    EXPECT_EQ(GlobalInt("chakra_green"), 10);
    EXPECT_EQ(GlobalInt("chakra_blue"), 0); // a maximum of 0
}

TEST_F(PlayerNeedsTest, APeriodOfZeroCountsAsOne) {
    // 5 / 10 and -3 / 10 both truncate to a period of 0, and taken as 1 that period divides any
    // sum. With time_ticloop 0 the plain tick at 7 still runs the minute update, so health and red
    // each gain one.
    SetGlobals({{"regenerate_health", "5"},
                {"regenerate_energy", "-3"},
                {"time_minute", "1"},
                {"health_total", "90"},
                {"chakra_red", "0"},
                {"time_ticloop", "0"},
                {"time_tic", "7"}});
    Tick();
    EXPECT_EQ(GlobalInt("health_total"), 91);
    EXPECT_EQ(GlobalInt("chakra_red"), 1);
}

TEST_F(PlayerNeedsTest, PoisonHurtsOnItsBeatUntilItRunsOut) {
    // Poison counts down one per tick and hurts on counts 10 and 5, the multiples of the rate 5.
    // Once it reaches 0 it neither hurts nor counts further.
    SetGlobals({{"state_poison", "10"}, {"state_poisonrate", "5"}, {"health_total", "50"}});
    std::vector<int> hurtAt;
    for (int tick = 0; tick < 12; ++tick) {
        const int poison = GlobalInt("state_poison");
        const int before = GlobalInt("health_total");
        Tick();
        if (GlobalInt("health_total") < before)
            hurtAt.push_back(poison);
    }
    EXPECT_EQ(hurtAt, (std::vector<int>{10, 5}));
    EXPECT_EQ(GlobalInt("state_poison"), 0);
    EXPECT_EQ(Var(*level, "message_text0"), "poison damage: 1");
    EXPECT_EQ(GlobalInt("message_color0"), 0); // level variables, not globals
    EXPECT_EQ(VariableInt(*level, "message_color0"), 2);

    SetGlobals({{"state_poison", "10"}, {"state_poisonrate", "0"}});
    Tick();
    EXPECT_EQ(GlobalInt("state_poison"), 10); // no rate: no damage and no countdown
}

TEST_F(PlayerNeedsTest, ACurseEndsWithTheStatisticsBackInTheSameTick) {
    // Curse points -4 take wisdom from 10 to 6 once the statistics are recalculated. The curse
    // falls by one a tick, and the tick that takes it to 0 also restores wisdom, with no further
    // recalculation called.
    SetGlobals({{"state_curse", "2"}, {"state_cursepoints", "-4"}});
    RecalcPlayerStats(*level);
    EXPECT_EQ(GlobalInt("stat_cur_wisdom"), 6);
    Tick();
    EXPECT_EQ(GlobalInt("stat_cur_wisdom"), 6);
    Tick();
    EXPECT_EQ(GlobalInt("state_curse"), 0);
    EXPECT_EQ(GlobalInt("stat_cur_wisdom"), 10);
}

namespace {
// Counts the ASTRAL level 1 calls; it is a namespace variable because the service lambda captures
// nothing.
int g_astralEnds = 0;
}

TEST_F(PlayerNeedsTest, TheAstralProjectionDrainsGreenAndEndsWithoutIt) {
    CLevelServices services = LevelServices();
    services.StartSelfSkill = [](CLevel&, CEntity&, std::string_view skill, int level) {
        if (skill == "ASTRAL" && level == 1)
            ++g_astralEnds;
    };
    const CLevelServices previous = SetLevelServices(services);
    g_astralEnds = 0;
    // With a beat of 30, the drain takes one green point at timers 30 and 60, emptying the 2. At
    // 90 no green is left, and the projection ends through StartSelfSkill.
    SetGlobals({{"state", "astral"}, {"astral_timer", "0"}, {"astral_mod", "30"}, {"chakra_green", "2"}});
    std::vector<int> drainedAt;
    int endedAt = -1;
    for (int tick = 0; tick < 95; ++tick) {
        const int timer = GlobalInt("astral_timer");
        const int green = GlobalInt("chakra_green");
        Tick();
        if (GlobalInt("chakra_green") < green)
            drainedAt.push_back(timer);
        if (g_astralEnds > 0 && endedAt < 0)
            endedAt = timer;
    }
    // Restored before the checks, so later tests see the services as they were.
    SetLevelServices(previous);
    EXPECT_EQ(drainedAt, (std::vector<int>{30, 60}));
    EXPECT_EQ(endedAt, 90);
}

TEST_F(PlayerNeedsTest, ClearingEndsEveryConditionAndTheCurse) {
    SetGlobals({{"state_focus", "3"},
                {"state_avoid", "3"},
                {"state_sense", "3"},
                {"state_curse", "3"},
                {"state_poison", "3"},
                {"state_read", "3"},
                {"state_reversal", "3"},
                {"is_charged", "1"},
                {"charged_skill", "STRIKE"},
                {"state_cursepoints", "-2"},
                {"state_sleep", "5"}});
    // Recalculating first puts wisdom at 8 under curse points -2, so the check for 10 shows that
    // clearing restores it. state_sleep is not a condition and keeps its 5.
    RecalcPlayerStats(*level);
    ClearPlayerConditions(*level);
    for (const char* name : {"state_focus", "state_avoid", "state_sense", "state_curse", "state_poison",
                             "state_read", "state_reversal", "is_charged"})
        EXPECT_EQ(Global(name), "0") << name;
    EXPECT_EQ(Global("charged_skill"), "");
    EXPECT_EQ(GlobalInt("stat_cur_wisdom"), 10);
    EXPECT_EQ(GlobalInt("state_sleep"), 5);
}

TEST_F(PlayerNeedsTest, SavedNumbersAtTheEndsOfTheIntRangeGoThroughAMinuteHeldWithinIt) {
    using Values = std::vector<std::pair<const char*, const char*>>;
    // Every case starts from these values and overwrites only the ones it names, so no extreme
    // from one case reaches the next.
    const Values start = {{"stat_cur_constitution", "10"},
                          {"stat_cur_wisdom", "10"},
                          {"health_totalmult", "100"},
                          {"health_total", "90"},
                          {"health_headmult", "20"},
                          {"health_head", "20"},
                          {"chakra_redmult", "10"},
                          {"chakra_red", "5"},
                          {"regenerate_health", "7000"},
                          {"regenerate_energy", "7000"},
                          {"time_ticloop", "30"},
                          {"time_day", "1"},
                          {"time_hour", "12"},
                          {"time_minute", "0"},
                          {"state_sleep", "500"},
                          {"state_food", "500"},
                          {"state", "normal"},
                          {"astral_timer", "0"},
                          {"chakra_green", "3"}};
    constexpr const char* kMax = "2147483647";
    constexpr const char* kMin = "-2147483648";
    struct Case {
        const char* what;
        Values globals;
        const char* variable;
        int after;
    };
    // Constitution 1000000 times a multiplier of 1000000 gives a maximum past the int range, yet
    // health still rises by one. In the fifth case, day 2147482147 puts the sum at 1500 +
    // 2147482147 = 2147483647, the int maximum, and the INT_MIN period still lets the minute heal.
    // A loop length of INT_MIN keeps tick 1020 off the minute, so sleep stays 500. INT_MIN health,
    // sleep and food do not wrap.
    const Case cases[] = {
        {"maxima past the int range",
         {{"stat_cur_constitution", "1000000"},
          {"health_totalmult", "1000000"},
          {"health_headmult", "1000000"},
          {"health_head", "0"},
          {"health_total", "0"},
          {"regenerate_health", "1"}},
         "health_total",
         1},
        {"a part at the int range's end is full",
         {{"stat_cur_constitution", "1000000"},
          {"health_totalmult", "1000000"},
          {"health_headmult", "1000000"},
          {"health_head", kMax},
          {"health_total", "2147483646"},
          {"regenerate_health", "1"}},
         "health_head",
         2147483647},
        {"energy maxima past the int range",
         {{"stat_cur_wisdom", "1000000"}, {"chakra_redmult", "1000000"}, {"regenerate_energy", "1"}},
         "chakra_red",
         6},
        {"a clock sum past the int range",
         {{"time_day", kMax}, {"time_hour", kMax}, {"time_minute", kMax}, {"regenerate_health", "10"}},
         "health_total",
         91},
        {"the lowest period counts by its size",
         {{"stat_cur_constitution", "1"},
          {"health_totalmult", "1000"},
          {"regenerate_health", kMin},
          {"time_day", "2147482147"},
          {"time_hour", "0"}},
         "health_total",
         91},
        {"the lowest minute length", {{"time_ticloop", kMin}}, "state_sleep", 500},
        {"the lowest astral beat",
         {{"state", "astral"}, {"astral_timer", "5"}, {"astral_mod", kMin}},
         "chakra_green",
         3},
        {"starving at the lowest health",
         {{"health_total", kMin}, {"state_food", "1"}},
         "health_total",
         INT_MIN},
        {"the lowest sleep stays run out", {{"state_sleep", kMin}}, "state_sleep", INT_MIN},
        {"the lowest food stays run out", {{"state_food", kMin}}, "state_food", INT_MIN},
    };
    for (const Case& c : cases) {
        for (const auto& [name, value] : start)
            SetGlobals({{name, value}});
        for (const auto& [name, value] : c.globals)
            SetGlobals({{name, value}});
        MinuteStep();
        EXPECT_EQ(GlobalInt(c.variable), c.after) << c.what;
    }
}
