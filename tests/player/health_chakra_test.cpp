// The player's health by body part and chakra by colour: maxima from the
// multipliers and statistics, healing spread over the parts, chakra capped
// at its maximum, and the clock's regeneration reaching them through the
// level's services.
#include "player/health_chakra.h"

#include "core/entities/entity.h"
#include "tests/world/level_fixture.h"
#include "world/level/level_services.h"

#include <array>
#include <numeric>

namespace {

class PlayerHealthTest : public LevelTest {
protected:
    PlayerHealthTest() {
        // Constitution 20 and wisdom 30 double and treble the multipliers.
        SetGlobals({{"stat_constitution", "20"},
                    {"stat_wisdom", "30"},
                    {"stat_cur_constitution", "20"},
                    {"stat_cur_wisdom", "30"},
                    {"health_totalmult", "50"},
                    {"health_headmult", "5"},
                    {"health_torsomult", "15"},
                    {"health_leftarmmult", "10"},
                    {"health_rightarmmult", "10"},
                    {"health_legsmult", "10"},
                    {"chakra_redmult", "4"},
                    {"chakra_bluemult", "2"}});
    }
    int Int(const std::string& name) { return Globals().GetVariable(name)->GetInt(); }
    int PartSum() {
        return std::accumulate(
            kBodyParts.begin(), kBodyParts.end(), 0,
            [this](int sum, std::string_view part) { return sum + Int("health_" + std::string(part)); });
    }
    CLevel level;
};

} // namespace

TEST_F(PlayerHealthTest, MaximaAreMultipliersTimesTheStatisticOverTen) {
    EXPECT_EQ(PlayerHealthMaximum(Globals()), 100);
    EXPECT_EQ(PlayerPartMaximum(Globals(), "torso"), 30);
    EXPECT_EQ(PlayerChakraMaximum(Globals(), "red"), 12);
    EXPECT_EQ(PlayerChakraMaximum(Globals(), "green"), 0);
    SetGlobals({{"stat_cur_constitution", "7"}});
    EXPECT_EQ(PlayerPartMaximum(Globals(), "head"), 3); // 35 / 10, truncated
}

TEST_F(PlayerHealthTest, HealingByZeroOrPastTheMaximumFillsEveryPart) {
    for (const int points : {0, 500}) {
        SetGlobals({{"health_total", "10"}, {"health_head", "1"}, {"health_legs", "0"}});
        HealPlayer(level, points);
        EXPECT_EQ(Int("health_total"), 100) << points;
        EXPECT_EQ(Int("health_head"), 10) << points;
        EXPECT_EQ(Int("health_torso"), 30) << points;
        EXPECT_EQ(Int("health_legs"), 20) << points;
    }
    // The most points there are, on a saved total at the other end: still
    // 101 short of the maximum.
    SetGlobals({{"health_total", "-2147483648"}});
    HealPlayer(level, 2147483647);
    EXPECT_EQ(Int("health_total"), -1);
}

TEST_F(PlayerHealthTest, PartialHealingSpreadsPointsOverWhatThePartsMiss) {
    SetGlobals({{"health_total", "60"},
                {"health_head", "10"},
                {"health_torso", "10"},
                {"health_leftarm", "20"},
                {"health_rightarm", "10"},
                {"health_legs", "10"}});
    HealPlayer(level, 25);
    EXPECT_EQ(Int("health_total"), 85);
    EXPECT_EQ(PartSum(), 60 + 25);
    // Full parts take nothing; no part passes its maximum.
    EXPECT_EQ(Int("health_head"), 10);
    EXPECT_EQ(Int("health_leftarm"), 20);
    EXPECT_LE(Int("health_torso"), 30);
    EXPECT_LE(Int("health_rightarm"), 20);
    EXPECT_LE(Int("health_legs"), 20);
}

TEST_F(PlayerHealthTest, ChakraRisesToItsMaximumAndZeroFillsIt) {
    SetGlobals({{"chakra_red", "10"}, {"chakra_blue", "1"}});
    RestoreChakra(level, 4);
    EXPECT_EQ(Int("chakra_red"), 12);
    EXPECT_EQ(Int("chakra_blue"), 5);
    SetGlobals({{"chakra_blue", "0"}});
    RestoreChakraColor(level, "blue", 0);
    EXPECT_EQ(Int("chakra_blue"), 6);
    SetGlobals({{"chakra_red", "0"}});
    RestorePlayerMaxima(level);
    EXPECT_EQ(Int("chakra_red"), 12);
    EXPECT_EQ(Int("health_total"), 100);
    // The most points there are, as the clock gives them for a statistic
    // beyond reason.
    SetGlobals({{"chakra_red", "10"}});
    RestoreChakra(level, 2147483647);
    EXPECT_EQ(Int("chakra_red"), 12);
}

TEST_F(PlayerHealthTest, PassingTimeRegeneratesThroughTheLevelServices) {
    // 60 minutes x constitution 20 / 400 = 3 health; x wisdom 30 / 600 = 3 chakra.
    SetGlobals({{"regenerate_health", "400"},
                {"regenerate_energy", "600"},
                {"state_sleep", "1000"},
                {"health_total", "50"},
                {"health_head", "10"},
                {"health_torso", "10"},
                {"health_leftarm", "10"},
                {"health_rightarm", "10"},
                {"health_legs", "10"},
                {"chakra_red", "0"},
                {"state_focus", "9"}});
    CLevel* const entered = EnterLevel();
    entered->PassTime(60);
    EXPECT_EQ(Int("health_total"), 53);
    EXPECT_EQ(PartSum(), 53);
    EXPECT_EQ(Int("chakra_red"), 3);
    EXPECT_EQ(Global("state_focus"), "0");

    // Without the player's services the clock still runs and heals nobody.
    const CLevelServices previous = SetLevelServices({});
    entered->PassTime(60);
    SetLevelServices(previous);
    EXPECT_EQ(Int("health_total"), 53);
    EXPECT_EQ(Int("time_hour"), 14);
}

TEST_F(PlayerHealthTest, HealingStopsWhenNoPartMissesAnything) {
    // Constitution 20: maxima head 10, torso 30, arms 20, legs 20, total 100.
    SetGlobals({{"health_total", "90"},
                {"health_head", "10"},
                {"health_torso", "30"},
                {"health_leftarm", "18"},
                {"health_rightarm", "20"},
                {"health_legs", "20"}});
    HealPlayer(level, 5);
    EXPECT_EQ(Int("health_total"), 95);
    EXPECT_EQ(Int("health_leftarm"), 20);
    EXPECT_EQ(PartSum(), 100);
}

TEST_F(PlayerHealthTest, BodyPartStatesByTheShareOfTheirMaximum) {
    // Head maximum 10 at constitution 20.
    struct Case {
        const char* health;
        const char* multiplier;
        int state;
    };
    CEntity player(&level);
    for (const Case& c :
         {Case{"6", "5", kPartSound}, Case{"5", "5", kPartWounded}, Case{"1", "5", kPartWounded},
          Case{"0", "5", kPartDisabled}, Case{"-3", "5", kPartDisabled}, Case{"0", "0", kPartDisabled},
          Case{"2", "0", kPartSound}}) {
        SetGlobals({{"health_head", c.health}, {"health_headmult", c.multiplier}});
        UpdateBodyPartStates(level, player);
        EXPECT_EQ(Int("health_headstate"), c.state) << c.health << " of " << c.multiplier;
    }
}

TEST_F(PlayerHealthTest, SpreadingDrawsTheSamePartsForTheSameSeed) {
    // Maxima head 10, torso 30, arms 20, legs 20. The left arm stands above
    // its maximum in the second case and shifts the draw of those after it.
    struct Case {
        unsigned seed;
        std::array<const char*, 5> before; // head, torso, left arm, right arm, legs
        int points;
        std::array<int, 5> after;
        int nextDraw; // the draws used, told by the one that follows them
    };
    for (const Case& c : {Case{7, {"2", "3", "4", "5", "6"}, 40, {6, 14, 14, 11, 15}, 23727},
                          Case{2024, {"10", "10", "25", "5", "10"}, 25, {10, 21, 25, 13, 16}, 3751}}) {
        SetGlobals({{"health_total", "0"},
                    {"health_head", c.before[0]},
                    {"health_torso", c.before[1]},
                    {"health_leftarm", c.before[2]},
                    {"health_rightarm", c.before[3]},
                    {"health_legs", c.before[4]}});
        SeedRandom(c.seed);
        HealPlayer(level, c.points);
        for (std::size_t i = 0; i < kBodyParts.size(); ++i)
            EXPECT_EQ(Int("health_" + std::string(kBodyParts[i])), c.after[i])
                << c.seed << " " << kBodyParts[i];
        EXPECT_EQ(Random(), c.nextDraw) << c.seed;
    }
}

TEST_F(PlayerHealthTest, HealingOnSavedNumbersAtTheIntRangeEndsGivingWhatItCan) {
    // A saved game's multipliers put every maximum at the top of the int
    // range and its total at the bottom: the most points there are stay
    // below what is missing and go to the parts, which between them miss
    // more than an int holds. In the last case the head stands far above
    // its maximum of 0 and shifts the draw.
    struct Case {
        const char* part;     // every other part's health before
        const char* headMult; // the head's multiplier
        const char* head;     // the head's health before
    };
    for (const Case& c : {Case{"0", "2147483647", "0"}, Case{"-2147483648", "2147483647", "-2147483648"},
                          Case{"-2147483648", "0", "2147483647"}}) {
        SetGlobals({{"stat_cur_constitution", "10"},
                    {"health_totalmult", "2147483647"},
                    {"health_headmult", c.headMult},
                    {"health_torsomult", "2147483647"},
                    {"health_leftarmmult", "2147483647"},
                    {"health_rightarmmult", "2147483647"},
                    {"health_legsmult", "2147483647"},
                    {"health_total", "-2147483648"},
                    {"health_head", c.head},
                    {"health_torso", c.part},
                    {"health_leftarm", c.part},
                    {"health_rightarm", c.part},
                    {"health_legs", c.part}});
        std::array<int, kBodyParts.size()> before{};
        for (std::size_t i = 0; i < kBodyParts.size(); ++i)
            before[i] = Int("health_" + std::string(kBodyParts[i]));
        HealPlayer(level, 2147483647);
        EXPECT_EQ(Int("health_total"), -1) << c.head;
        long long given = 0;
        for (std::size_t i = 0; i < kBodyParts.size(); ++i) {
            const int after = Int("health_" + std::string(kBodyParts[i]));
            EXPECT_GE(after, before[i]) << c.head << " " << kBodyParts[i];
            given += static_cast<long long>(after) - before[i];
        }
        EXPECT_EQ(given, 2147483647) << c.head;
        if (std::string_view(c.headMult) == "0") {
            EXPECT_EQ(Global("health_head"), c.head);
        }
    }
}
