// The dialogue panel runs the level's cutscene: a playing sequence's
// script once at its start, its lines with a next button that Escape
// presses, a choice point's lines as numbered options chosen by the number
// keys, and one-line choice points jumped at once (never for ever).
#include "platform/image/image.h"
#include "tests/support/contrast.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_host.h"
#include "tests/ui/hud_panel_fixture.h"
#include "tests/ui/scan_codes.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr float kOptionSpacing = 64.0f / 3.0f;

class DialoguePanel : public HudPanelTest {
protected:
    DialoguePanel() {
        for (const char* name :
             {"dialogue", "dialogueportrait", "dialoguenextbutton", "dialoguenexthighlight"})
            AddElement(name, 0, 0);
        // Wide areas, so that a long option is not clipped by the screen.
        WriteBoxRenderer("data/option.rs", -500, -10, 480, 10, std::vector<SBoxAnimation>(5));
        for (int i = 0; i < 7; ++i) {
            CEntity& area = AddElement("dialogueoption" + std::to_string(i), 0, 0, "data/option.rs");
            RegisterElement(*hud, "dialogueoption" + std::to_string(i), kUiKeepsFocus);
            area.SetVisible(false);
        }
        RegisterElement(*hud, "dialoguenexthighlight", kUiPressOffset);
        SetShortcut(*hud, "dialoguenexthighlight", 13);

        auto* const speaker = new CEntity(Level());
        Level()->AddEntity("npc_ansa", speaker);
        speaker->GetVariable("name")->SetString("npc_ansa");
        speaker->GetVariable("portrait")->SetString("default");
        speaker->GetVariable("real_name")->SetString("Ansa");
    }

    // Sequence 0 ends the cutscene; the others are the test's.
    CEntity& Start(std::vector<SBoxAnimation> sequences, int first = 1,
                   const std::string& file = "data/talk.cs") {
        sequences.insert(sequences.begin(), SBoxAnimation{0, "", 1});
        WriteBoxRenderer(file, -1, -1, 1, 1, sequences);
        auto* const cutscene = new CEntity(Level());
        Level()->AddEntity("cutscene", cutscene);
        cutscene->SetRenderer(file);
        cutscene->SetAnimation(first);
        return *cutscene;
    }
    CEntity& Cutscene() { return *Level()->FindEntity("cutscene"); }
    int Runs() { return Cutscene().GetVariable("runs")->GetInt(); }

    // As a tick runs it: the text emptied, the level's update of the
    // cutscene, then the HUD's.
    void Tick() {
        engine->GetInput().PollInput();
        SmallText().Clear();
        if (CEntity* const cutscene = Level()->FindEntity("cutscene"))
            cutscene->Update(false);
        hud->UpdateDialogue();
    }
    void Press(int scanCode) {
        device.PushKey(scanCode, true);
        Tick();
        device.PushKey(scanCode, false);
        Tick();
    }
};

TEST_F(DialoguePanel, PlayingSequenceRunsItsScriptOnceShowsItsSpeakerAndEscapeSkipsIt) {
    Start({{2,
            "this.runs = this.runs + 1; this.voicefocus = 'npc_ansa';"
            "this.line0 = 'Well met'; this.line1 = ''; this.line2 = 'stranger';",
            200},
           {0, "this.line0 = 'Farewell'; this.line1 = ''; this.line2 = '';", 200}});
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_EQ(Runs(), 1);
    // The name, then the lines without the empty one between them.
    EXPECT_EQ(Printed(), "AnsaWellmetstranger");
    EXPECT_TRUE(Element("dialogueportrait").IsVisible());
    EXPECT_EQ(Element("dialogueportrait").GetRendererName(), "data/npcs/EXAMINE/default.rs");
    EXPECT_TRUE(Element("dialoguenextbutton").IsVisible());
    EXPECT_FALSE(Element("dialogueoption0").IsVisible());

    Press(kScanEscape);
    EXPECT_EQ(Cutscene().GetAnimation(), 2);
    Tick();
    EXPECT_EQ(Printed(), "AnsaFarewell");
    EXPECT_EQ(Runs(), 1);
}

TEST_F(DialoguePanel, EightLinesOfferSevenOptionsEvenlySpacedAndKeyThreeChoosesTheThird) {
    Start({{-1,
            "this.line0 = 'a'; this.line1 = 'b'; this.line2 = 'c'; this.line3 = 'd';"
            "this.line4 = 'e'; this.line5 = 'f'; this.line6 = 'g'; this.line7 = 'h';"
            "this.target0 = 2; this.target1 = 2; this.target2 = 3;",
            1},
           {0, "", 100},
           {0, "", 100}});
    Tick();
    EXPECT_EQ(Printed(), "1.a2.b3.c4.d5.e6.f7.g");
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(Element("dialogueoption" + std::to_string(i)).IsVisible()) << i;
    EXPECT_STREQ(Element("dialogueoption0").GetVariable("uiupelement")->GetString(), "");
    EXPECT_STREQ(Element("dialogueoption5").GetVariable("uidownelement")->GetString(), "dialogueoption6");
    EXPECT_STREQ(Element("dialogueoption6").GetVariable("uidownelement")->GetString(), "");

    // Each option's first glyph: three glyphs an option ("n", ".", letter).
    // The seventh stands as far below the sixth as every other one.
    const auto top = [&](int option) { return SmallText().GetGlyphEntity(3 * option)->GetPositionY(); };
    const float step = top(0) - top(1);
    EXPECT_GT(step, 0.0f);
    for (int i = 1; i < 6; ++i)
        EXPECT_NEAR(top(i) - top(i + 1), step, 0.01f) << i;
    // In HUD units, the areas stand a third of 64 apart.
    EXPECT_NEAR(Element("dialogueoption0").GetPositionY() - Element("dialogueoption1").GetPositionY(),
                kOptionSpacing, 0.001f);

    EXPECT_EQ(Hud("uifocusedelement"), "dialogueoption0");
    Press(kScanKey3);
    EXPECT_EQ(Cutscene().GetAnimation(), 3);
    EXPECT_FALSE(Cutscene().GetVariable("choiceexecuted")->IsTrue());
}

TEST_F(DialoguePanel, AnOptionLongerThanItsLineIsCutNotOverrun) {
    std::string longLine(300, 'x');
    Start({{-1, "this.line0 = '" + longLine + "'; this.line1 = 'y';", 1}});
    Tick();
    const std::string printed = Printed();
    // "1.  " and 123 letters make the 127 characters an option holds.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), 'x'), 123);
    EXPECT_NE(printed.find("2.y"), std::string::npos);
}

TEST_F(DialoguePanel, OneLineChoiceJumpsInTheSameTickAndItsTargetsScriptRuns) {
    Start({{-1, "this.line0 = 'go on'; this.target0 = 2;", 1},
           {0, "this.runs = this.runs + 1; this.line0 = 'Arrived';", 100}});
    Tick();
    EXPECT_EQ(Cutscene().GetAnimation(), 2);
    EXPECT_EQ(Runs(), 1);
    EXPECT_EQ(Printed(), "Arrived");
    Tick();
    EXPECT_EQ(Runs(), 1);

    // To sequence 0: the cutscene is over and nothing more runs.
    Start({{-1, "this.line0 = 'the end'; this.target0 = 0;", 1},
           {0, "this.runs = this.runs + 1; this.line0 = 'Never';", 100}},
          1, "data/end.cs");
    Tick();
    EXPECT_EQ(Cutscene().GetAnimation(), 0);
    EXPECT_EQ(Runs(), 0);
    EXPECT_EQ(Printed(), "");
}

// Bad data: choices of one line that lead back to themselves end the tick
// after 64 jumps, with one line in the log naming the cutscene.
TEST_F(DialoguePanel, OneLineChoicesThatNeverLeadOutStopAfterSixtyFourJumps) {
    struct SCase {
        const char* file;
        std::vector<SBoxAnimation> sequences;
        int runsPerTick;
    };
    const SCase cases[] = {
        {"data/ring.cs",
         {{-1, "this.runs = this.runs + 1; this.line0 = 'there'; this.target0 = 2;", 1},
          {-1, "this.line0 = 'back'; this.target0 = 1;", 1}},
         32},
        {"data/stay.cs", {{-1, "this.runs = this.runs + 1; this.line0 = 'again'; this.target0 = 1;", 1}}, 64},
        {"data/nowhere.cs",
         {{-1, "this.runs = this.runs + 1; this.line0 = 'nowhere'; this.target0 = 9;", 1}},
         64},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.file);
        CTestHost host;
        Start(c.sequences, 1, c.file);
        Tick();
        EXPECT_EQ(Runs(), c.runsPerTick);
        Tick();
        EXPECT_EQ(Runs(), 2 * c.runsPerTick);
        const std::size_t first = host.log.find(c.file);
        EXPECT_NE(first, std::string::npos) << host.log;
        EXPECT_EQ(host.log.find(c.file, first + 1), std::string::npos) << host.log;
    }
}

// An answer whose target names no part of the cutscene leaves the choice
// on show, and the log names the cutscene's file and the answer, once for
// each time it is chosen.
TEST_F(DialoguePanel, AnAnswerLeadingToNoPartStaysAndTheLogNamesTheFileAndTheAnswer) {
    CTestHost host;
    Start({{-1, "this.line0 = 'Yes'; this.line1 = 'Tell me more'; this.target0 = 2; this.target1 = 7;", 1},
           {0, "", 100}},
          1, "data/asks.cs");
    Tick();
    Press(kScanKey1 + 1);
    EXPECT_EQ(Cutscene().GetAnimation(), 1);
    const std::string line = "Cutscene data/asks.cs: answer 2 (\"Tell me more\") leads to part 7";
    const std::size_t first = host.log.find(line);
    ASSERT_NE(first, std::string::npos) << host.log;
    EXPECT_EQ(host.log.find(line, first + 1), std::string::npos) << host.log;
    // The choice is still offered, and its other answer still answers.
    Tick();
    EXPECT_NE(Printed().find("2.Tellmemore"), std::string::npos) << Printed();
    Press(kScanKey1);
    EXPECT_EQ(Cutscene().GetAnimation(), 2);
}

// A part whose speaker or camera focus names a character the level does
// not hold shows no name or portrait: the log names the cutscene's file,
// the part and the name, once as the part starts. A name the level holds,
// or none, logs nothing.
TEST_F(DialoguePanel, APartFocusingACharacterNotOnTheLevelIsLogged) {
    CTestHost host;
    Start({{2,
            "this.voicefocus = 'npc_hermt'; this.camerafocus = 'npc_hermt'; this.cameraanchor = 'npc_ansa';"
            "this.line0 = 'Few come this way.';",
            30},
           {3, "this.voicefocus = 'npc_ansa'; this.camerafocus = 'npc_gone'; this.line0 = 'Go well.';", 30},
           {0, "this.voicefocus = ''; this.camerafocus = ''; this.line0 = 'Farewell.';", 30}},
          1, "data/glade.cs");
    for (int i = 0; i < 100 && Level()->FindEntity("cutscene") && Cutscene().GetAnimation() != 0; ++i)
        Tick();
    const auto count = [&](const std::string& text) {
        int found = 0;
        for (std::size_t at = host.log.find(text); at != std::string::npos; at = host.log.find(text, at + 1))
            ++found;
        return found;
    };
    EXPECT_EQ(count("Cutscene data/glade.cs: part 1 focuses npc_hermt (voicefocus, camerafocus), who is not "
                    "on the level\n"),
              1)
        << host.log;
    EXPECT_EQ(
        count("Cutscene data/glade.cs: part 2 focuses npc_gone (camerafocus), who is not on the level\n"), 1)
        << host.log;
    EXPECT_EQ(count("focuses"), 2) << host.log;
}

// The sample village's conversation with Ansa, as her talk starts it:
// greeting, a question of three, an answer that comes back to the question
// through a one-line choice, and the farewell that ends it.
TEST_F(DialoguePanel, TheSampleConversationGoesFromGreetingThroughTheQuestionToItsEnd) {
    auto* const ansa = new CEntity(Level());
    Level()->AddEntity("npc_villager", ansa);
    ansa->GetVariable("name")->SetString("npc_villager");
    ansa->GetVariable("portrait")->SetString("default");
    ansa->GetVariable("real_name")->SetString("Ansa");
    auto* const cutscene = new CEntity(Level());
    Level()->AddEntity("cutscene", cutscene);
    cutscene->SetRenderer("data/cutscenes/ansa.cs");
    ASSERT_EQ(cutscene->GetAnimationTable().size(), 7u);
    cutscene->SetAnimation(1);

    Tick();
    EXPECT_EQ(Printed().rfind("AnsaWelcometoourvillage", 0), 0u) << Printed();
    Press(kScanEscape);
    Tick();
    EXPECT_EQ(Printed().rfind("1.Whoguards", 0), 0u) << Printed();
    EXPECT_NE(Printed().find("3.Farewell."), std::string::npos);
    EXPECT_FALSE(Element("dialogueoption3").IsVisible());

    Press(kScanKey3 - 1); // the second option: the merchant
    EXPECT_NE(Printed().find("Tuomas"), std::string::npos) << Printed();
    // Skipped, the answer leads back to the question at once.
    Press(kScanEscape);
    Tick();
    EXPECT_EQ(Printed().rfind("1.Whoguards", 0), 0u) << Printed();

    Press(kScanKey3);
    EXPECT_NE(Printed().find("Safetravels."), std::string::npos) << Printed();
    Press(kScanEscape);
    EXPECT_EQ(Cutscene().GetAnimation(), 0);
}

} // namespace

// The options are printed in dark ink and the one under the pointer in a
// pale one, straight on the shipped panel: the panel's paper lets both be
// read at about 4:1 (a pale paper hid the lit option, a darker one the
// dark ink).
TEST(DialoguePanelArt, BothOptionInksReadOnThePanel) {
    platform::DecodedImage decoded;
    ASSERT_EQ(platform::LoadImageFile(SourcePath("data/ui/game/dialogue.png"), decoded),
              platform::ImageStatus::Ok);
    ASSERT_FALSE(decoded.levels.empty());
    const platform::Image& image = decoded.levels[0];
    ASSERT_EQ(image.format, platform::PixelFormat::RGBA8);
    // The paper: the picture less its two-pixel frame.
    double r = 0, g = 0, b = 0;
    int count = 0;
    for (int y = 2; y < image.height - 2; ++y)
        for (int x = 2; x < image.width - 2; ++x) {
            const std::uint8_t* const p = &image.data[(static_cast<std::size_t>(y) * image.width + x) * 4];
            r += p[0];
            g += p[1];
            b += p[2];
            ++count;
        }
    ASSERT_GT(count, 0);
    const SrgbColour paper{r / count / 255.0, g / count / 255.0, b / count / 255.0};
    const SrgbColour plainInk{0.14, 0.1, 0.06};
    const SrgbColour litInk{1.0, 1.0, 0.8};
    constexpr double kReadable = 4.0;
    EXPECT_GE(Contrast(paper, plainInk), kReadable);
    EXPECT_GE(Contrast(paper, litInk), kReadable);
}
