// The HUD's displays of each tick: the status icons' thresholds, the
// health gauge, the chakra bar (also when a curse has taken the colour's
// capacity away), the selected skill's name with its hot-key tag, the
// error line and the hint button's blink. The HUD's overlay flag stands
// the world still, so the globals set by a test stay as they are; the
// displays run all the same.
#include "tests/ui/hud_fixture.h"

#include "platform/key_scancodes.h"

#include <string>

namespace {

class HudDisplays : public HudTest {
protected:
    HudDisplays() {
        hud->GetVariable("overlay")->SetBool(true);
        Tick();
    }
    void Set(const std::string& name, const std::string& value) { SetGlobal(name, value); }
    void SetInt(const std::string& name, int value) { SetGlobal(name, std::to_string(value)); }
};

TEST_F(HudDisplays, StatusIconsShowAtTheirThresholds) {
    struct SCase {
        const char* global;
        int value;
        const char* icon;
        float alpha;
        float blue; // the tint of a mild state has blue 0.3
    };
    const SCase cases[] = {
        {"state_sleep", 90, "statusfatigued", 0.0f, -1},   {"state_sleep", 89, "statusfatigued", 0.4f, 0.3f},
        {"state_sleep", 1, "statusfatigued", 0.4f, 0.3f},  {"state_sleep", 0, "statusfatigued", 1.0f, 1.0f},
        {"state_sleep", -4, "statusfatigued", 1.0f, 1.0f}, {"state_food", 60, "statusstarving", 0.0f, -1},
        {"state_food", 59, "statusstarving", 0.4f, 0.3f},  {"state_food", 0, "statusstarving", 1.0f, 1.0f},
        {"state_poison", 0, "statuspoisoned", 0.0f, -1},   {"state_poison", 3, "statuspoisoned", 1.0f, 1.0f},
        {"state_curse", -1, "statuscursed", 1.0f, 1.0f},   {"state_curse", 0, "statuscursed", 0.0f, -1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.global) + " " + std::to_string(c.value));
        SetInt(c.global, c.value);
        Tick();
        const CEntity& icon = Element(c.icon);
        EXPECT_FLOAT_EQ(icon.GetAlphaTarget(), c.alpha);
        if (c.blue >= 0) {
            EXPECT_FLOAT_EQ(icon.GetBlue(), c.blue);
            EXPECT_FLOAT_EQ(icon.GetRed(), 1.0f);
        }
    }
}

// Half the health: the moon heads for 50, a tenth of the way a tick, and
// greys toward 0.625; dead, it heads back to 0 and dark grey, and nothing
// else moves.
TEST_F(HudDisplays, TheHealthMoonFollowsHealthAndFadesAtDeath) {
    SetInt("health_totalmult", 10);
    SetInt("stat_cur_constitution", 10);
    SetInt("health_total", 5);
    const CEntity& moon = Element("moon");
    const float x0 = moon.GetPositionX(), grey0 = moon.GetRed();
    Tick();
    EXPECT_FLOAT_EQ(moon.GetTargetX(), 50.0f);
    EXPECT_FLOAT_EQ(moon.GetPositionX(), x0 + (50.0f - x0) * 0.1f);
    EXPECT_FLOAT_EQ(moon.GetRedTarget(), 0.625f);
    EXPECT_FLOAT_EQ(moon.GetRed(), grey0 + (0.625f - grey0) * 0.1f);

    // No constitution: the maximum counts as 1.
    SetInt("stat_cur_constitution", 0);
    Tick();
    EXPECT_FLOAT_EQ(moon.GetTargetX(), 500.0f);

    // Saved numbers past the int range: a maximum and a share beyond it
    // stop at its end.
    SetInt("health_totalmult", 1000000);
    SetInt("stat_cur_constitution", 1000000);
    SetInt("health_total", 2147483647);
    Tick();
    EXPECT_FLOAT_EQ(moon.GetTargetX(), 100.0f);
    SetInt("stat_cur_constitution", 0);
    Tick();
    EXPECT_FLOAT_EQ(moon.GetTargetX(), 2147483647.0f);
    SetInt("health_totalmult", 10);
    SetInt("stat_cur_constitution", 10);
    SetInt("health_total", 5);

    SetInt("health_total", 0);
    hud->GetVariable("msg_delay")->SetInt(30);
    const float x = moon.GetPositionX();
    Tick();
    EXPECT_FLOAT_EQ(moon.GetTargetX(), 0.0f);
    EXPECT_FLOAT_EQ(moon.GetPositionX(), x * 0.9f);
    EXPECT_FLOAT_EQ(moon.GetRedTarget(), 0.1f);
    EXPECT_EQ(hud->GetVariable("msg_delay")->GetInt(), 30);
}

// The bar's value is the colour's energy over its capacity (multiplier x
// wisdom / 10), 500 when full, and its scale a sixteenth of that. A curse
// that brings the capacity to 0 or below empties the bar instead of
// dividing by it.
TEST_F(HudDisplays, TheChakraBarShowsTheSelectedColoursShareAndEmptiesWithoutCapacity) {
    struct SCase {
        int mult, wisdom, energy;
        float scale;
    };
    // Saved numbers: a capacity past the int range stops at its end, and
    // so does a share of it.
    const SCase cases[] = {{10, 10, 10, 31.25f},
                           {10, 10, 5, 15.625f},
                           {20, 15, 15, 15.625f},
                           {10, 0, 5, 0.0f},
                           {5, 1, 5, 0.0f},
                           {-10, 10, 5, 0.0f},
                           {1000000, 1000000, 2147483647, 31.25f},
                           {10, 10, 2147483647, 2147483647.0f / 16.0f}};
    Set("chakraselected_color", "red");
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.mult) + " x " + std::to_string(c.wisdom));
        SetInt("chakra_redmult", c.mult);
        SetInt("stat_cur_wisdom", c.wisdom);
        SetInt("chakra_red", c.energy);
        Tick();
        EXPECT_FLOAT_EQ(Element("chakrabar").GetScaleTargetX(), c.scale);
    }
}

// A new game's bar is empty: the first colour is there at once; a change
// of colour blends at 0.04 a tick. The selection light takes the colour
// at once and stands on the colour's light.
TEST_F(HudDisplays, TheFirstColourShowsAtOnceAndAChangeBlends) {
    Set("chakraselected_color", "");
    Tick();
    for (const char* colour : {"red", "green"}) {
        SetInt(std::string("chakra_") + colour + "mult", 10);
        SetInt(std::string("chakra_") + colour, 10);
    }
    SetInt("stat_cur_wisdom", 10);
    Set("chakraselected_color", "red");
    Tick();
    const CEntity& bar = Element("chakrabar");
    EXPECT_FLOAT_EQ(bar.GetRed(), 1.0f);
    EXPECT_FLOAT_EQ(bar.GetGreen(), 0.1f);
    EXPECT_FLOAT_EQ(Element("chakraglow").GetGreen(), 0.1f);
    EXPECT_FLOAT_EQ(Element("ledchakraselected").GetAlphaTarget(), 1.0f);

    Set("chakraselected_color", "green");
    Tick();
    EXPECT_FLOAT_EQ(bar.GetGreen(), 0.14f);
    EXPECT_FLOAT_EQ(bar.GetRed(), 0.96f);
    const CEntity& light = Element("ledchakraselected");
    EXPECT_FLOAT_EQ(light.GetRed(), 0.1f);
    EXPECT_FLOAT_EQ(light.GetPositionX(), Element("ledbuttongreen").GetPositionX());

    // No colour: the bar empties and the light goes at once.
    Set("chakraselected_color", "");
    Tick();
    EXPECT_FLOAT_EQ(bar.GetScaleTargetX(), 0.0f);
    EXPECT_FLOAT_EQ(light.GetAlpha(), 0.0f);
}

class HudSkillNames : public HudDisplays {
protected:
    HudSkillNames() {
        ShowStatusOverlay();
        SetInt("chakra_redmult", 10);
        SetInt("stat_cur_wisdom", 10);
        SetInt("chakra_red", 10);
        Set("chakraselected_color", "red");
        SetInt("chakraselected_index", 1);
        const char* names[] = {"Bolt", "Focus", "Ward", "Heal"};
        const int levels[] = {1, 2, 0, 1};
        for (int n = 0; n < 4; ++n) {
            Set("skill_red" + std::to_string(n) + "_name", names[n]);
            SetInt("skill_level_red" + std::to_string(n), levels[n]);
        }
        Set("skillhotkey_color1", "red");
        SetInt("skillhotkey_index1", 1);
        Set("skillhotkey_color2", "red");
        SetInt("skillhotkey_index2", 3);
    }
};

// Closed, the slot names the selected skill with its hot key's framed tag;
// open (80 higher), it lists the learnt skills, the selected one in
// brackets with its boxed tag.
TEST_F(HudSkillNames, TheSelectedSkillIsNamedWithItsHotKeyTag) {
    Tick();
    EXPECT_NE(Printed("smalltext").find("Focus\xC8"), std::string::npos) << Printed("smalltext");

    Element("chakraskillslot").SetPosition(0.0f, 80.0f, 0.0f);
    Tick();
    const std::string open = Printed("smalltext");
    EXPECT_NE(open.find("Bolt[Focus\x01]Heal\xC9"), std::string::npos) << open;
    EXPECT_EQ(open.find("Ward"), std::string::npos);
}

// With the skill key held the slot opens, the world waits, and pointing at
// a learnt skill's printed name selects that skill; the first one too.
TEST_F(HudSkillNames, PointingAtASkillsNameSelectsIt) {
    hud->GetVariable("overlay")->SetBool(false);
    device.PushKey(platform::scan::kLeftShift, true);
    Ticks(10);
    ASSERT_FLOAT_EQ(Element("chakraskillslot").GetPositionY(), 80.0f);
    CTextProcess& text = Text("smalltext");
    const float distance = static_cast<float>(text.GetViewDistance());
    for (const auto& [name, slot] : {std::pair{"Bolt", 0}, std::pair{"Heal", 3}, std::pair{"Focus", 1}}) {
        SCOPED_TRACE(name);
        const std::size_t at = Printed("smalltext").find(name);
        ASSERT_NE(at, std::string::npos) << Printed("smalltext");
        // The middle of the name's first letter, from text space to the screen.
        const CEntity& letter = *text.GetGlyphEntity(static_cast<int>(at));
        PointAt((letter.GetCenterX() / distance + 0.5f) * 1024.0f,
                letter.GetCenterY() / distance * 1024.0f - 384.0f);
        Tick();
        EXPECT_EQ(Global("chakraselected_index"), std::to_string(slot));
    }
}

TEST_F(HudSkillNames, ASkillThePlayerCannotPayForIsDimmed) {
    SetInt("skill_chakra_level2_red1", 11);
    Tick();
    const std::string printed = Printed("smalltext");
    const std::size_t at = printed.find("Focus");
    ASSERT_NE(at, std::string::npos);
    EXPECT_FLOAT_EQ(Text("smalltext").GetGlyphEntity(static_cast<int>(at))->GetAlpha(), 0.4f);

    SetInt("skill_chakra_level2_red1", 10);
    Tick();
    EXPECT_FLOAT_EQ(
        Text("smalltext").GetGlyphEntity(static_cast<int>(Printed("smalltext").find("Focus")))->GetAlpha(),
        1.0f);
}

// The line stands over the primary weapon slot, fades over its last ten
// ticks and is gone at 0.
TEST_F(HudDisplays, TheErrorLineFadesOutOverItsLastTicks) {
    hud->GetVariable("msg_error")->SetString("Too heavy");
    struct SCase {
        int delay;
        float alpha; // -1: not printed
    };
    for (const SCase& c : {SCase{12, 1.0f}, SCase{10, 1.0f}, SCase{5, 0.5f}, SCase{1, 0.1f}, SCase{0, -1}}) {
        SCOPED_TRACE(c.delay);
        hud->GetVariable("msg_delay")->SetInt(c.delay);
        Tick();
        const std::string printed = Printed("smalltext");
        const std::size_t at = printed.find("Tooheavy");
        if (c.alpha < 0) {
            EXPECT_EQ(at, std::string::npos);
            EXPECT_EQ(hud->GetVariable("msg_delay")->GetInt(), 0);
            continue;
        }
        ASSERT_NE(at, std::string::npos);
        const CEntity& glyph = *Text("smalltext").GetGlyphEntity(static_cast<int>(at));
        EXPECT_FLOAT_EQ(glyph.GetAlpha(), c.alpha);
        EXPECT_EQ(hud->GetVariable("msg_delay")->GetInt(), c.delay - 1);
    }
}

// Shown while its counter runs, it blinks grey for 15 ticks and white for
// 15, and goes when a cutscene starts.
TEST_F(HudDisplays, TheHintButtonBlinksWhileItsCounterRunsAndGoesForACutscene) {
    ShowStatusOverlay();
    SetInt("hint_counter", 100);
    Set("hint_name", "Eat");
    for (const auto& [tic, grey] : {std::pair{0, 0.5f}, std::pair{14, 0.5f}, std::pair{15, 1.0f},
                                    std::pair{29, 1.0f}, std::pair{30, 0.5f}}) {
        SCOPED_TRACE(tic);
        SetInt("time_tic", tic);
        Tick();
        EXPECT_FLOAT_EQ(Element("hintbutton").GetRedTarget(), grey);
        EXPECT_FLOAT_EQ(Element("hintbutton").GetAlphaTarget(), 1.0f);
        EXPECT_TRUE(IsRegistered("hinthighlight"));
        EXPECT_NE(Printed("text").find("Eat"), std::string::npos);
    }
    EXPECT_EQ(std::stoi(Global("hint_counter")), 95);

    StartCutscene();
    Tick();
    EXPECT_FLOAT_EQ(Element("hintbutton").GetAlphaTarget(), 0.0f);
    EXPECT_FALSE(IsRegistered("hinthighlight"));
    EXPECT_EQ(std::stoi(Global("hint_counter")), 95);
}

} // namespace
