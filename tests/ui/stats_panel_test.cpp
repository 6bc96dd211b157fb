// The stats panel on a running new game: spending attribute points (with
// the life and energy they give back), the pool running dry, the slide in
// and out between the two screens that carry it, the pulse of the life
// parts and the energy maximum it shows.
#include "ui/game/inventory/stats_panel.h"

#include "core/maths/random.h"
#include "runtime/screens/text_process.h"
#include "tests/ui/character_screen_fixture.h"
#include "ui/kit/screen_protocol.h"

#include <array>
#include <string>

namespace {

// Fixture: a new game whose strength, agility and constitution are 10, wisdom 7, one point in the
// pool and a total life of 100 with multiplier 100, plus a host process registered as "overlay"
// with the screen placed on it.
class StatsPanelTest : public CharacterScreenTest {
protected:
    StatsPanelTest() {
        SetGlobals({{"stat_strength", "10"},
                    {"stat_agility", "10"},
                    {"stat_constitution", "10"},
                    {"stat_wisdom", "7"},
                    {"stat_allocatable", "1"},
                    {"health_totalmult", "100"},
                    {"health_total", "100"}});
        // The panel is built on this host, so every entity the tests look up by name comes from
        // it.
        host = new CProcess;
        engine->AddProcess("overlay", host);
        PlaceScreen(*host);
    }

    // Writes "health_<part>mult" and "health_<part>" in kParts order, so index 0 is the head and
    // index 4 the legs in every array the tests pass.
    void SetParts(const std::array<int, 5>& multipliers, const std::array<int, 5>& lives) {
        for (std::size_t i = 0; i < kParts.size(); ++i) {
            SetGlobal("health_" + std::string(kParts[i]) + "mult", std::to_string(multipliers[i]));
            SetGlobal("health_" + std::string(kParts[i]), std::to_string(lives[i]));
        }
    }
    // Reads the parts back in the same kParts order, so the result compares directly with a case's
    // expected array.
    std::array<int, 5> Lives() {
        std::array<int, 5> lives{};
        for (std::size_t i = 0; i < kParts.size(); ++i)
            lives[i] = Int("health_" + std::string(kParts[i]));
        return lives;
    }
    // The bar's "buttonlast" names the screen the player came from. With "skillcharthighlight" the
    // panel is built at rest. With any other value it starts at x -512, faded out, and slides in.
    void OpenAfter(const char* lastButton) {
        Bar().GetVariable("buttonlast")->SetString(lastButton);
        BuildStatsPanel(*host, kSkillChartBarButton);
    }
    // The host's entities take their tick, as a screen's Update ends.
    void TickHost(int ticks = 1) {
        // Every entity updates before the process does. The qualified call runs CProcess's own
        // Update rather than any override.
        for (int t = 0; t < ticks; ++t) {
            for (int i = 0; i < host->GetEntityCount(); ++i)
                host->GetEntityAt(i)->Update(false);
            host->CProcess::Update();
        }
    }
    // Dereferences the lookup without a check, so every name a test passes must exist on the host.
    CEntity& Entity(const char* name) { return *host->FindEntity(name); }
    // "uielement" true means the entity is registered as a navigable element; the raise buttons
    // lose it once the pool is empty.
    bool IsElement(const char* name) { return Entity(name).GetVariable("uielement")->IsTrue(); }

    static constexpr std::array<std::string_view, 5> kParts = {"head", "torso", "leftarm", "rightarm",
                                                               "legs"};
    CProcess* host = nullptr;
};

TEST_F(StatsPanelTest, ConstitutionGivesBackLifeUpToTheNewMaxima) {
    struct Case {
        const char* what;
        std::array<int, 5> multipliers, lives, expected;
    };
    const Case cases[] = {
        // 13 points to hand out, 11 missing: every part ends at its maximum.
        {"full life", {20, 40, 15, 15, 30}, {20, 40, 15, 15, 30}, {22, 44, 16, 16, 33}},
        // The maxima do not grow and one part holds more than its maximum:
        // nothing is missing, nothing is drawn.
        {"nothing missing", {5, 5, 5, 5, 5}, {5, 9, 5, 5, 5}, {5, 9, 5, 5, 5}},
    };
    // Each case resets constitution, pool and total life, so the second case does not start from
    // the first case's 11.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetGlobals({{"stat_constitution", "10"}, {"stat_allocatable", "2"}, {"health_total", "100"}});
        SetParts(c.multipliers, c.lives);
        EXPECT_TRUE(RaiseStat("constitutionhighlight"));
        EXPECT_EQ(Int("stat_constitution"), 11);
        EXPECT_EQ(Int("stat_cur_constitution"), 11);
        EXPECT_EQ(Int("stat_allocatable"), 1);
        EXPECT_EQ(Int("health_total"), 110); // 100 + 10 + 1, capped at 100 x 11 / 10
        // Full life: the new maxima are multiplier x 11 / 10 in integers, so 20→22, 40→44, 15→16,
        // 30→33. Those are 11 points missing in all, fewer than are handed out, so every part
        // reaches its maximum.
        EXPECT_EQ(Lives(), c.expected);
    }
}

TEST_F(StatsPanelTest, ConstitutionHandsPointsOutWeightedByWhatEachPartMisses) {
    // Tenths 1 + 2 + 1 + 1 + 4 = 9, so 10 points over 121 missing.
    SetParts({10, 20, 10, 10, 40}, {0, 0, 0, 0, 0});
    SetGlobal("health_total", "50");
    // The split between parts is random. Seeds 1 and 7 give different lives (1,4,2,1,2 and
    // 1,4,1,0,4), each summing to 10.
    SeedRandom(1);
    RaiseStat("constitutionhighlight");
    EXPECT_EQ(Lives(), (std::array<int, 5>{1, 4, 2, 1, 2}));
    // 50 + 10 + 1, by the same rule as the first test's 110.
    EXPECT_EQ(Int("health_total"), 61);

    // The first raise spent the only point and raised constitution, so parts, stat and pool are
    // all reset before the second seed.
    SetParts({10, 20, 10, 10, 40}, {0, 0, 0, 0, 0});
    SetGlobals({{"stat_constitution", "10"}, {"stat_allocatable", "1"}});
    SeedRandom(7);
    RaiseStat("constitutionhighlight");
    EXPECT_EQ(Lives(), (std::array<int, 5>{1, 4, 1, 0, 4}));
}

TEST_F(StatsPanelTest, SavedNumbersAtTheEndsOfTheIntRangeRaiseWithinIt) {
    // Multipliers whose tenths make a billion points and maxima past the
    // int range: the life and the parts stop at its end, and the hand-out
    // ends.
    SetParts({2147483647, 2147483647, 2147483647, 2147483647, 2147483647}, {0, 0, 0, 0, 2147483647});
    SetGlobals({{"stat_constitution", "2147483647"},
                {"stat_allocatable", "-2147483648"},
                {"health_totalmult", "2147483647"},
                {"health_total", "2147483647"},
                {"chakra_redmult", "2147483647"},
                {"chakra_red", "2147483647"},
                {"stat_wisdom", "2147483647"}});
    SeedRandom(1);
    EXPECT_TRUE(RaiseStat("constitutionhighlight"));
    EXPECT_EQ(Int("stat_constitution"), 2147483647);
    EXPECT_EQ(Int("stat_allocatable"), -2147483648);
    EXPECT_EQ(Int("health_total"), 2147483647);
    EXPECT_EQ(Int("health_legs"), 2147483647);
    // Summed in long long, because five lives near the int maximum would overflow an int sum.
    long long given = 0;
    for (const int life : Lives())
        given += life;
    // The tenths of five multipliers at the int range's end, about a
    // billion points, all given out.
    EXPECT_GT(given - 2147483647, 1000000000);
    EXPECT_LT(given - 2147483647, 1100000000);
    // With constitution done, wisdom is raised on the same saved extremes, and red energy must
    // stay at the int maximum.
    EXPECT_TRUE(RaiseStat("wisdomhighlight"));
    EXPECT_EQ(Int("chakra_red"), 2147483647);
}

TEST_F(StatsPanelTest, WisdomTopsUpEachColourThatHasEnergyUpToItsNewMaximum) {
    SetGlobals({{"chakra_redmult", "10"},
                {"chakra_red", "7"},
                {"chakra_yellowmult", "25"},
                {"chakra_yellow", "0"},
                {"chakra_orangemult", "0"},
                {"chakra_orange", "0"}});
    EXPECT_TRUE(RaiseStat("wisdomhighlight"));
    EXPECT_EQ(Int("stat_wisdom"), 8);
    EXPECT_EQ(Int("stat_allocatable"), 0);
    EXPECT_EQ(Int("chakra_red"), 8);    // 7 + 2, capped at 10 x 8 / 10
    EXPECT_EQ(Int("chakra_yellow"), 3); // 0 + 2 + 1
    // A zero multiplier leaves a zero maximum, so orange gains nothing.
    EXPECT_EQ(Int("chakra_orange"), 0);
}

// The shown maximum is the sum over colours of a truncated float maximum per colour.
TEST_F(StatsPanelTest, ShownEnergyMaximumTruncatesEachColourOfAFloatTenth) {
    struct Case {
        VariableValues values;
        int shown;
    };
    const Case cases[] = {
        // 0.7 in single precision times 10 is just under 7.
        {{{"stat_cur_wisdom", "7"}, {"chakra_redmult", "10"}}, 6},
        {{{"stat_cur_wisdom", "7"}, {"chakra_redmult", "10"}, {"chakra_bluemult", "10"}}, 12},
        {{{"stat_cur_wisdom", "10"}, {"chakra_redmult", "10"}, {"chakra_orangemult", "25"}}, 35},
        // Saved numbers: a colour's maximum and the sum stop at the int
        // range's end.
        {{{"stat_cur_wisdom", "1000000"}, {"chakra_redmult", "1000000"}}, 2147483647},
        {{{"stat_cur_wisdom", "10"}, {"chakra_redmult", "2147483647"}, {"chakra_bluemult", "2147483647"}},
         2147483647},
        {{{"stat_cur_wisdom", "10"}, {"chakra_redmult", "-2147483648"}, {"chakra_bluemult", "-2147483648"}},
         -2147483647 - 1},
    };
    for (const Case& c : cases) {
        // Every colour's multiplier is zeroed first, so one case's colours do not carry into the
        // next.
        for (const char* colour : {"red", "orange", "yellow", "green", "blue", "white"})
            SetGlobal(std::string("chakra_") + colour + "mult", "0");
        SetGlobals(c.values);
        EXPECT_EQ(GetShownEnergyMaximum(game->GetGlobals()), c.shown);
    }
}

TEST_F(StatsPanelTest, SpendingTheLastPointRetiresTheRaiseButtons) {
    OpenAfter("");
    for (const char* name :
         {"strengthhighlight", "agilityhighlight", "constitutionhighlight", "wisdomhighlight"})
        EXPECT_TRUE(IsElement(name)) << name;

    // "chakraredhighlight" is not a stat button, so the raise fails and the pool keeps its point.
    EXPECT_FALSE(RaiseStat("chakraredhighlight"));
    // With the point still there, the check keeps the raise buttons registered.
    CheckStatPool(*host);
    EXPECT_TRUE(IsElement("strengthhighlight"));

    EXPECT_TRUE(RaiseStat("strengthhighlight"));
    EXPECT_EQ(Int("stat_strength"), 11);
    EXPECT_EQ(Int("stat_cur_strength"), 11);
    // Now the pool is empty, so the check unregisters all four buttons and sends their alpha
    // targets to 0.
    CheckStatPool(*host);
    for (const char* name :
         {"strengthhighlight", "agilityhighlight", "constitutionhighlight", "wisdomhighlight"}) {
        EXPECT_FALSE(IsElement(name)) << name;
        EXPECT_EQ(Entity(name).GetAlphaTarget(), 0.0f) << name;
    }
}

TEST_F(StatsPanelTest, EmptyPoolRegistersNoRaiseButton) {
    SetGlobal("stat_allocatable", "0");
    OpenAfter("");
    EXPECT_FALSE(IsElement("wisdomhighlight"));
    // Built unregistered yet still drawn at full alpha; only CheckStatPool fades the buttons.
    EXPECT_EQ(Entity("wisdomhighlight").GetAlpha(), 1.0f);
}

TEST_F(StatsPanelTest, PanelSlidesInUnlessComingFromTheOtherScreen) {
    OpenAfter("skillcharthighlight");
    EXPECT_EQ(Entity("stats").GetPositionX(), 0.0f);
    EXPECT_EQ(Entity("body").GetAlpha(), 1.0f);
    EXPECT_EQ(Entity("lifetorso").GetAlpha(), 1.0f);
    EXPECT_EQ(Entity("wisdombutton").GetPositionX(), 0.0f);
}

TEST_F(StatsPanelTest, SlidingPanelPrintsItsReadOutsOnlyOnceAtRest) {
    // Coming from the journal, the panel starts 512 units to the left and faded out.
    OpenAfter("journalhighlight");
    EXPECT_EQ(Entity("stats").GetPositionX(), -512.0f);
    EXPECT_EQ(Entity("body").GetAlpha(), 0.0f);
    CTextProcess* const small = engine->GetSmallText();
    CTextProcess* const text = engine->GetText();

    TickHost(10);
    // Ten ticks do not bring it to rest, so nothing is printed yet.
    PrintStatsReadouts(*host, true);
    EXPECT_EQ(Printed(small), 0);
    TickHost();
    // It comes to rest on the eleventh tick, and the raise buttons travel with it.
    EXPECT_EQ(Entity("stats").GetPositionX(), 0.0f);
    EXPECT_EQ(Entity("strengthhighlight").GetPositionX(), 0.0f);

    // The label names come from these globals and are printed by the large text process.
    SetGlobals(
        {{"stat_up_name", "Points"}, {"stat_attack_name", "Attack"}, {"stat_strength_name", "Strength"}});
    PrintStatsReadouts(*host, true);
    const int all = Printed(small), labels = Printed(text);
    EXPECT_GT(all, 0);
    EXPECT_GT(labels, 0);

    // While an item is examined, attack, defence and their labels wait.
    small->Clear();
    text->Clear();
    Level()->GetVariable("examine")->SetString("data/items/examine/sword.rs");
    PrintStatsReadouts(*host, true);
    EXPECT_LT(Printed(small), all);
    EXPECT_LT(Printed(text), labels);
    small->Clear();
    // With false, the full set is printed again even though "examine" is still set.
    PrintStatsReadouts(*host, false);
    EXPECT_EQ(Printed(small), all);
}

TEST_F(StatsPanelTest, LeavingSlidesOutUnlessGoingToTheOtherScreen) {
    // Opened at rest, then leaving for the skill chart: the panel must neither move nor fade.
    OpenAfter("skillcharthighlight");
    CProcess& bar = *engine->FindProcess("menubuttons");
    bar.GetVariable("button")->SetString("skillcharthighlight");
    LeaveStatsPanel(*host, kSkillChartBarButton);
    TickHost(3);
    EXPECT_EQ(Entity("stats").GetPositionX(), 0.0f);
    EXPECT_EQ(Entity("lifehead").GetAlpha(), 1.0f);

    bar.GetVariable("button")->SetString("journalhighlight");
    // Leaving for the journal: the panel slides back toward -512 and the body's alpha target goes
    // to 0.
    LeaveStatsPanel(*host, kSkillChartBarButton);
    TickHost(3);
    EXPECT_LT(Entity("stats").GetPositionX(), 0.0f);
    EXPECT_EQ(Entity("agilitybutton").GetTargetX(), -512.0f);
    EXPECT_LT(Entity("lifehead").GetAlpha(), 1.0f);
    EXPECT_EQ(Entity("body").GetAlphaTarget(), 0.0f);
}

TEST_F(StatsPanelTest, LifePartsDriftTowardTheirConditionOnEveryNinetiethTick) {
    // States 3, 2 and 1 for head, torso and legs pick the base colours checked below: green for 3,
    // yellow for 2, red for 1.
    SetGlobals({{"health_headstate", "3"}, {"health_torsostate", "2"}, {"health_legsstate", "1"}});
    OpenAfter("skillcharthighlight");
    EXPECT_EQ(Entity("lifehead").GetGreen(), 1.0f); // built in the bright colour of its state
    EXPECT_EQ(Entity("lifelegs").GetRed(), 1.0f);

    CStatsPulse pulse;
    SeedRandom(3);
    // The first 89 pulses leave the targets alone; only the ninetieth sets new ones.
    for (int i = 0; i < 89; ++i)
        PulseLifeParts(*host, pulse);
    EXPECT_EQ(Entity("lifehead").GetAlphaTarget(), 1.0f);
    PulseLifeParts(*host, pulse);
    EXPECT_EQ(pulse.alpha, 0.24f);
    for (const float offset : pulse.colour) {
        EXPECT_GE(offset, -0.1f);
        EXPECT_LE(offset, 0.09f);
    }
    const struct {
        const char* part;
        float red, green;
    } bases[] = {{"lifehead", 0.2f, 0.9f}, {"lifetorso", 0.9f, 0.9f}, {"lifelegs", 0.9f, 0.2f}};
    for (const auto& base : bases) {
        CEntity& part = Entity(base.part);
        EXPECT_FLOAT_EQ(part.GetRedTarget(), base.red + pulse.colour[0]) << base.part;
        EXPECT_FLOAT_EQ(part.GetGreenTarget(), base.green + pulse.colour[1]) << base.part;
        EXPECT_FLOAT_EQ(part.GetAlphaTarget(), 0.99f) << base.part;
        EXPECT_FLOAT_EQ(part.GetRedStep(), 0.002f) << base.part;
    }
}

} // namespace
