// The skill chart on the real standard processes with a globals table,
// headless: spending points on skills, the next-level preview, the colour
// column and its fallback to brown, and closing by Escape or by the bar.
#include "core/variables/variable.h"
#include "tests/ui/overlay_fixture.h"
#include "ui/game/chart/skill_chart_screen.h"
#include "world/game/button_protocol.h"

#include <map>
#include <string>

namespace {

// The blocks, lights and upgrades slide in over 11 ticks; the texts show
// from the 12th.
constexpr int kSlideInTicks = 12;
// The colours fade out in 15 steps of 0.07 before the screen closes.
constexpr int kLeavingTicks = 16;

class SkillChart : public OverlayScreenTest {
protected:
    SkillChart() {
        Set("chakra_redmult", "10");
        Set("chakra_greenmult", "10");
        Set("stat_energy_name", "Energy");
        Set("tooltip_none", "none");
        for (int level = 1; level <= 4; ++level) {
            const std::string l = std::to_string(level);
            Set("skill_description" + l + "_red1", "Redlevel" + l);
            Set("skill_chakra_level" + l + "_red1", std::to_string(10 + level));
        }
        Set("skill_red1_name", "Strike");
        ResetButtons(Bar());
    }

    void Set(const std::string& name, const std::string& value) {
        globals.GetGlobals().GetVariable(name)->SetString(value);
    }
    std::string Get(const std::string& name) { return globals.GetGlobals().GetVariable(name)->GetString(); }
    CProcess& Bar() { return Process("menubuttons"); }

    void OpenChart() {
        Open(new CSkillChartScreen);
        Tick(kSlideInTicks);
    }
    bool Registered(const std::string& name) {
        return Element(name.c_str()).GetVariable("uielement")->IsTrue();
    }
    // The pointer on an element's centre, moved there this tick.
    void PointAt(const std::string& name) {
        const CEntity& element = Element(name.c_str());
        MoveMouseTo(static_cast<int>(element.GetCenterX()), static_cast<int>(-element.GetCenterY()));
        Tick();
    }
    void Click(const std::string& name) {
        PointAt(name);
        Button(0, true);
        Tick();
        Button(0, false);
        Tick();
    }

    // What "smalltext" printed this tick, by print alpha, blanks left out.
    std::map<float, std::string> PrintedByAlpha() {
        auto& text = *static_cast<CTextProcess*>(engine.FindProcess("smalltext"));
        std::map<int, char> byGlyph;
        for (int code = 33; code < 127; ++code)
            byGlyph.emplace(text.GetCharacterMap().GetGlyph(code), static_cast<char>(code));
        std::map<float, std::string> printed;
        for (int i = 0; i < text.GetPrintedCount(); ++i) {
            const CEntity& glyph = *text.GetGlyphEntity(i);
            if (auto found = byGlyph.find(glyph.GetAnimation()); found != byGlyph.end())
                printed[glyph.GetAlphaTarget()] += found->second;
        }
        return printed;
    }
    std::string PrintedText() {
        std::string all;
        for (const auto& [alpha, text] : PrintedByAlpha())
            all += text;
        return all;
    }

    CScriptGlobals globals;
};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

// One point of the chosen colour's pool buys one level of a known skill, up
// to level 4; a skill not yet learnt cannot be bought, nor anything with an
// empty pool. A bought non-brown skill becomes the one the player casts.
TEST_F(SkillChart, AnUpgradeSpendsAPoolPointOnAKnownSkillUpToTheTopLevel) {
    struct Case {
        const char* colour;
        int level, pool;
        int levelAfter, poolAfter;
        bool selected;
    };
    const Case cases[] = {
        {"red", 2, 2, 3, 1, true},   {"red", 3, 1, 4, 0, true},  {"brown", 1, 3, 2, 2, false},
        {"red", 4, 3, 4, 3, false},  {"red", 0, 3, 0, 3, false}, {"red", 2, 0, 2, 0, false},
        {"green", 1, 1, 2, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.colour) + " level " + std::to_string(c.level) + " pool " +
                     std::to_string(c.pool));
        const std::string colour = c.colour;
        Set("ui_chakra", colour);
        Set("skill_level_" + colour + "1", std::to_string(c.level));
        Set("skill_allocatable_" + colour, std::to_string(c.pool));
        Set("chakraselected_color", "white");
        Set("chakraselected_index", "3");
        OpenChart();

        EXPECT_EQ(Registered("upgrade1highlight"), c.level > 0 && c.level < 4 && c.pool > 0);
        Click("upgrade1highlight");
        EXPECT_EQ(Get("skill_level_" + colour + "1"), std::to_string(c.levelAfter));
        EXPECT_EQ(Get("skill_allocatable_" + colour), std::to_string(c.poolAfter));
        EXPECT_EQ(Get("chakraselected_color"), c.selected ? colour : "white");
        EXPECT_EQ(Get("chakraselected_index"), c.selected ? "1" : "3");
        // The light row shows the level reached.
        EXPECT_EQ(Element("blockleds1").GetAnimation(), c.levelAfter);
    }
}

// The last point spent: the pressed highlight fades out and takes back its
// press offset, and no upgrade of the colour can be pressed any more.
TEST_F(SkillChart, TheLastPointTakesEveryUpgradeOfTheColourAway) {
    // A quick click is released before the pressed look runs on; a held
    // one after, when the navigation itself takes the offset back.
    for (const int held : {0, 3}) {
        SCOPED_TRACE("held " + std::to_string(held));
        Set("ui_chakra", "red");
        Set("skill_level_red0", "1");
        Set("skill_level_red1", "2");
        Set("skill_allocatable_red", "1");
        OpenChart();
        ASSERT_TRUE(Registered("upgrade0highlight"));
        ASSERT_TRUE(Registered("upgrade1highlight"));

        PointAt("upgrade1highlight");
        Button(0, true);
        Tick(1 + held);
        Button(0, false);
        Tick(); // the release activates
        EXPECT_EQ(Get("skill_level_red1"), "3");
        EXPECT_FALSE(Registered("upgrade0highlight"));
        EXPECT_FALSE(Registered("upgrade1highlight"));
        CEntity& pressed = Element("upgrade1highlight");
        EXPECT_EQ(pressed.GetAlphaTarget(), 0.0f);
        EXPECT_EQ(pressed.GetPositionX(), 0.0f);
        EXPECT_EQ(pressed.GetPositionY(), -180.0f);
        // The other colours keep their own pools.
        EXPECT_EQ(Get("skill_allocatable_green"), "");
    }
}

// Hovering the upgrade of a level-2 skill: five ticks of level 2 alone,
// then level 2 fading out while level 3 fades in, then level 3 alone at
// 0.75; from the sixth tick the next level's light pulses on the block.
// Leaving the button stops the preview at once.
TEST_F(SkillChart, HoveringAnUpgradePreviewsTheNextLevel) {
    Set("ui_chakra", "red");
    Set("skill_level_red1", "2");
    Set("skill_allocatable_red", "1");
    OpenChart();
    PointAt("upgrade1highlight");
    // The focus lifts the highlight's alpha target in the tick it comes.
    std::map<int, std::map<float, std::string>> seen;
    std::map<int, float> light;
    int ticks = Overlay().GetVariable("shownextlevel1")->GetInt();
    for (; ticks < 30; ticks = Overlay().GetVariable("shownextlevel1")->GetInt()) {
        Tick();
        const int s = Overlay().GetVariable("shownextlevel1")->GetInt();
        ASSERT_GT(s, ticks) << "the preview stopped";
        seen[s] = PrintedByAlpha();
        CEntity& up = Element("blockledup");
        light[s] = up.IsVisible() ? up.GetAlpha() : -1.0f;
        if (s == 6) {
            EXPECT_EQ(up.GetAnimation(), 3);
        }
    }

    for (const auto& [s, printed] : seen) {
        SCOPED_TRACE("tick " + std::to_string(s));
        std::string atOne, level2, level3;
        for (const auto& [alpha, text] : printed) {
            if (Contains(text, "Redlevel2"))
                level2 += std::to_string(alpha);
            if (Contains(text, "Redlevel3"))
                level3 += std::to_string(alpha);
        }
        if (s <= 5) {
            EXPECT_TRUE(Contains(printed.at(1.0f), "Redlevel2") && Contains(printed.at(1.0f), "12"));
            EXPECT_EQ(level3, "");
            EXPECT_EQ(light[s], -1.0f);
        } else if (s <= 20) {
            EXPECT_EQ(level2, std::to_string((20.0f - static_cast<float>(s)) / 15.0f));
            EXPECT_EQ(level3, std::to_string((static_cast<float>(s) - 5.0f) / 20.0f));
            EXPECT_GE(light[s], 0.5f);
            EXPECT_LE(light[s], 1.0f);
        } else {
            EXPECT_EQ(level2, "");
            EXPECT_TRUE(Contains(printed.at(0.75f), "Redlevel3") && Contains(printed.at(0.75f), "13"));
        }
    }
    // The light rises for 20 ticks from 0.5 and falls back.
    EXPECT_FLOAT_EQ(light[6], 0.525f);
    EXPECT_FLOAT_EQ(light[25], 1.0f);
    EXPECT_FLOAT_EQ(light[26], 0.975f);

    MoveMouseTo(100, 700);
    Tick();
    EXPECT_EQ(Overlay().GetVariable("shownextlevel1")->GetInt(), 0);
    EXPECT_EQ(Element("blockledup").GetAlphaTarget(), 0.0f);
    EXPECT_TRUE(Contains(PrintedText(), "Redlevel2"));
}

// A skill at the top level shows its own texts and never previews; a cost
// of 0 shows the "none" text; a skill not learnt shows nothing at all.
TEST_F(SkillChart, TopLevelAndUnlearntSkills) {
    Set("ui_chakra", "red");
    Set("skill_level_red1", "4");
    Set("skill_chakra_level4_red1", "0");
    Set("skill_level_red2", "0");
    Set("skill_description1_red2", "Hidden");
    Set("skill_red2_name", "Unknown");
    Set("skill_allocatable_red", "2");
    OpenChart();
    PointAt("upgrade1highlight");
    Tick(10);
    EXPECT_EQ(Overlay().GetVariable("shownextlevel1")->GetInt(), 0);
    const std::string printed = PrintedByAlpha().at(1.0f);
    EXPECT_TRUE(Contains(printed, "StrikeRedlevel4none"));
    EXPECT_FALSE(Contains(printed, "Hidden"));
    EXPECT_FALSE(Contains(printed, "Unknown"));
    EXPECT_EQ(Element("blockleds2").GetAnimation(), 0);
}

// The chosen colour is kept in the globals; one the player lacks, or a word
// that names no colour, shows as brown.
TEST_F(SkillChart, TheChartFallsBackToBrownForAColourThePlayerLacks) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "brown"}, {"yellow", "brown"}, {"purple", "brown"}, {"red", "red"}, {"green", "green"}};
    for (const auto& [chosen, shown] : cases) {
        SCOPED_TRACE(chosen);
        Set("ui_chakra", chosen);
        OpenChart();
        EXPECT_EQ(Get("ui_chakra"), shown);
        EXPECT_EQ(Element(("chakra" + std::string(shown) + "button").c_str()).GetAnimation(), 3);
    }
    // Colours without a multiplier have no elements.
    EXPECT_EQ(Overlay().FindEntity("chakrayellowhighlight"), nullptr);
}

// Activating a colour shows its skills in its colour in the same tick, and
// marks its button as the chosen one.
TEST_F(SkillChart, ActivatingAColourShowsItsSkills) {
    Set("ui_chakra", "brown");
    Set("skill_level_red1", "2");
    OpenChart();
    EXPECT_FALSE(Contains(PrintedText(), "Strike"));

    Click("chakraredhighlight");
    EXPECT_EQ(Get("ui_chakra"), "red");
    EXPECT_TRUE(Contains(PrintedText(), "StrikeRedlevel2"));
    EXPECT_EQ(Element("chakraredbutton").GetAnimation(), 3);
    EXPECT_EQ(Element("chakrabrownbutton").GetAnimation(), 0);
    EXPECT_EQ(Element("chakragreenbutton").GetAnimation(), 0);
    CEntity& lights = Element("blockleds1");
    EXPECT_EQ(lights.GetAnimation(), 2);
    EXPECT_FLOAT_EQ(lights.GetRedTarget(), 1.0f);
    EXPECT_FLOAT_EQ(lights.GetGreenTarget(), 0.2f);
}

// A colour with points blinks and shows its count in black; one without
// shows no count and fades out.
TEST_F(SkillChart, AColourWithPointsBlinksWithItsCount) {
    Set("skill_allocatable_green", "7");
    OpenChart();
    Tick(31); // over two blink periods
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Tick();
        const float alpha = Element("chakragreenhighlight").GetAlpha();
        low = std::min(low, alpha);
        high = std::max(high, alpha);
    }
    EXPECT_LT(low, 0.3f);
    EXPECT_GT(high, 0.7f);
    EXPECT_EQ(Element("chakraredhighlight").GetAlpha(), 0.0f);
    EXPECT_TRUE(Contains(PrintedText(), "7"));
}

// The count on a colour is that colour's own points, which only its
// skills take; its tip says so where there are points, and names the
// colour alone where there are none. Once a newcomer spent her yellow point
// and took the brown count that stayed for a stale one.
TEST_F(SkillChart, AColoursTipSaysWhoseItsPointsAre) {
    Set("chakra_red_name", "Red");
    Set("chakra_green_name", "Green");
    Set("tooltip_chakrapoints", "points for its skills only");
    Set("skill_allocatable_red", "2");
    OpenChart();
    // The tip shows under the pointer once the colour is chosen.
    Click("chakraredhighlight");
    EXPECT_TRUE(Contains(PrintedText(), "Red:pointsforitsskillsonly:2")) << PrintedText();
    Click("chakragreenhighlight");
    EXPECT_TRUE(Contains(PrintedText(), "Green")) << PrintedText();
    EXPECT_FALSE(Contains(PrintedText(), "points")) << PrintedText();
}

// Escape gives the bar back (ResetButtons); the bar's "close" leaves its
// choice for the screen it opens next. Either way the screen is gone once
// the colours have faded out.
TEST_F(SkillChart, OnlyEscapeResetsTheBar) {
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "close");
        Bar().GetVariable("button")->SetString("journalhighlight");
        Bar().GetVariable("buttonlast")->SetString("skillcharthighlight");
        Ui().GetVariable("overlay")->SetBool(true);
        OpenChart();
        Tick(10); // the colours stand at full alpha
        if (escape)
            Tap(kScanEscape); // up in the second tick; leaving from the next
        else
            Overlay().GetVariable("action")->SetString("close");
        Tick(kLeavingTicks - 1);
        ASSERT_FALSE(OverlayIsEmpty());
        Tick();
        EXPECT_TRUE(OverlayIsEmpty());
        EXPECT_FALSE(Ui().GetVariable("overlay")->IsTrue());
        EXPECT_EQ(Bar().GetVariable("button")->GetString(), std::string(escape ? "" : "journalhighlight"));
    }
}

// The attributes are raised on the chart as on the inventory screen: the
// last point takes the raise buttons away on the same tick.
TEST_F(SkillChart, TheLastAttributePointIsSpentOnTheChartToo) {
    Set("stat_strength", "10");
    Set("stat_allocatable", "1");
    OpenChart();
    ASSERT_TRUE(Registered("strengthhighlight"));
    Click("strengthhighlight");
    EXPECT_EQ(Get("stat_strength"), "11");
    EXPECT_EQ(Get("stat_allocatable"), "0");
    for (const char* stat :
         {"strengthhighlight", "agilityhighlight", "constitutionhighlight", "wisdomhighlight"})
        EXPECT_FALSE(Registered(stat)) << stat;
}

// Going to the inventory screen the stats panel stays in place for it while
// the chart's own parts leave; going anywhere else it slides out too.
TEST_F(SkillChart, OnlyTheInventoryScreenKeepsTheStatsPanelInPlace) {
    for (const char* next : {"inventoryhighlight", "journalhighlight"}) {
        SCOPED_TRACE(next);
        OpenChart();
        Bar().GetVariable("button")->SetString(next);
        Overlay().GetVariable("action")->SetString("close");
        Tick(3);
        const bool stays = next == std::string("inventoryhighlight");
        EXPECT_EQ(Element("stats").GetPositionX() == 0.0f, stays);
        EXPECT_EQ(Element("body").GetAlphaTarget(), stays ? 1.0f : 0.0f);
        EXPECT_GT(Element("block1").GetPositionX(), 0.0f);
        EXPECT_LT(Element("chakrabrownbase").GetAlphaTarget(), 1.0f);
    }
}

// Escape while the parts still come in: the leaving starts on the next tick
// and the screen closes as soon as the colours have faded back out.
TEST_F(SkillChart, EscapeDuringTheSlideInClosesSooner) {
    Bar().GetVariable("button")->SetString("skillcharthighlight");
    Open(new CSkillChartScreen);
    Tick(3);
    Tap(kScanEscape);
    EXPECT_EQ(Action(), "cancelhighlight");
    int leaving = 0;
    while (!OverlayIsEmpty() && leaving < kLeavingTicks) {
        Tick();
        ++leaving;
    }
    EXPECT_TRUE(OverlayIsEmpty());
    EXPECT_LE(leaving, 7);
    EXPECT_EQ(Bar().GetVariable("button")->GetString(), std::string());
}
