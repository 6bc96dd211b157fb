// The sample game's conversation, as a new player meets it: a new game in
// the village, Ansa's talk starting her cutscene, and the HUD's dialogue
// panel showing her lines and the question, ticked as the program ticks.
#include "tests/support/loading_picture.h"
#include "tests/ui/hud_fixture.h"
#include "tests/ui/scan_codes.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

namespace {

class SampleConversation : public HudTest {
protected:
    SampleConversation() {
        namespace fs = std::filesystem;
        fs::copy_file(SourcePath("data/globals.gs"), dir.Path() / "data/globals.gs",
                      fs::copy_options::overwrite_existing);
        for (const fs::directory_entry& level : fs::directory_iterator(SourcePath("data/levels")))
            fs::copy_file(level.path(), dir.Path() / "data/levels" / level.path().filename(),
                          fs::copy_options::overwrite_existing);
        // The fixture's game goes first: a game gives back, when it goes, the
        // script game that was there when it came.
        game.reset();
        game = std::make_unique<CGame>();
        SetGlobal("player_gender", "male");
        game->NewGame();
        SetGlobal("health_total", "10");
        SetGlobal("health_head", "10");
        engine->EndLoadingScreen();
        TakeDownLoadingPicture(*engine);
        hud = new CGameUi;
        engine->AddProcess("ui", hud);
    }

    static constexpr int kMarensQuestion = 2;
    static constexpr const char* kMarensAnswers[] = {"1.  I will bring your bell back.",
                                                     "2.  Who are these robbers?", "3.  Not now."};

    // Maren's cutscene started and taken to her question with Enter, the
    // question shown for a tick; null (and a failure) when it did not come.
    CEntity* AskMaren() {
        Level()->StartCutscene("maren_ask");
        CEntity* const maren = Level()->FindEntity("cutscene");
        EXPECT_NE(maren, nullptr);
        if (!maren)
            return nullptr;
        for (int strokes = 0; maren->GetAnimation() != kMarensQuestion && strokes < 200; ++strokes)
            Press(kScanEnter);
        EXPECT_EQ(maren->GetAnimation(), kMarensQuestion);
        if (maren->GetAnimation() != kMarensQuestion)
            return nullptr;
        Tick();
        return maren;
    }
    // A click of the left button where the pointer stands.
    void Click() {
        device.PushMouse({platform::MouseEvent::Kind::Button, 0, true});
        Tick();
        device.PushMouse({platform::MouseEvent::Kind::Button, 0, false});
        Tick();
    }
    void EndCutscene() {
        Level()->RemoveEntity("cutscene");
        Ticks(2);
    }
};

TEST_F(SampleConversation, TalkingToAnsaShowsHerGreetingThenTheQuestion) {
    CEntity* const ansa = Level()->FindEntity("npc_villager");
    ASSERT_NE(ansa, nullptr);
    // What her talk does.
    Level()->StartCutscene(ansa->GetVariable("talk_cutscene")->GetString());
    ASSERT_NE(Level()->FindEntity("cutscene"), nullptr);

    Ticks(2);
    EXPECT_EQ(Hud("currentui"), "dialogue");
    EXPECT_NE(Printed("smalltext").find("AnsaWelcometoourvillage"), std::string::npos)
        << Printed("smalltext");
    EXPECT_EQ(Element("dialogueportrait").GetRendererName(), "data/npcs/EXAMINE/default.rs");

    Press(kScanEscape);
    Tick();
    const std::string question = Printed("smalltext");
    EXPECT_NE(question.find("1.Whoguardstheeastroad?"), std::string::npos) << question;
    EXPECT_NE(question.find("3.Farewell."), std::string::npos) << question;

    Press(kScanKey1 + 2); // farewell
    Ticks(3 * 30 + 5);
    EXPECT_EQ(Level()->FindEntity("cutscene"), nullptr);
}

// Maren's question after her lines, as a newcomer meets it: he strikes
// Enter again and again while she speaks, as if to go on. The strokes that
// took him through her lines do not answer her question; the first stroke
// once it shows does, be it Enter, Space or a click on the first answer,
// however quickly it comes.
TEST_F(SampleConversation, TheFirstStrokeOnMarensQuestionAnswersItHoweverQuick) {
    constexpr int kQuestion = 2, kQuestTaken = 3;
    const auto asking = [&] {
        return Printed("smalltext").find("1.Iwillbringyourbellback.") != std::string::npos;
    };
    enum class EStroke { Enter, Space, Click };
    for (const EStroke stroke : {EStroke::Enter, EStroke::Space, EStroke::Click}) {
        SCOPED_TRACE(static_cast<int>(stroke));
        Level()->StartCutscene("maren_ask");
        CEntity* const maren = Level()->FindEntity("cutscene");
        ASSERT_NE(maren, nullptr);
        for (int strokes = 0; !asking() && strokes < 200; ++strokes) {
            Press(kScanEnter);
            Ticks(2);
        }
        ASSERT_TRUE(asking());
        EXPECT_EQ(maren->GetAnimation(), kQuestion);

        if (stroke == EStroke::Click) {
            const CEntity& first = Element("dialogueoption0");
            PointAt(first.GetCenterX(), first.GetCenterY());
            device.PushMouse({platform::MouseEvent::Kind::Button, 0, true});
            Tick();
            device.PushMouse({platform::MouseEvent::Kind::Button, 0, false});
            Tick();
        } else {
            Press(stroke == EStroke::Enter ? kScanEnter : kScanSpace);
        }
        EXPECT_EQ(maren->GetAnimation(), kQuestTaken);
        Level()->RemoveEntity("cutscene");
        Ticks(2);
    }
}

// A click on the text of one of Maren's answers, high or low on its line,
// answers with that one: once each line was printed over the next
// answer's place, so that the lower half of "Who are these robbers?"
// chose "Not now.".
TEST_F(SampleConversation, AClickOnTheTextOfAnAnswerChoosesThatAnswer) {
    enum EThird { kUpper, kLower };
    for (int answer = 0; answer < 3; ++answer)
        for (const EThird third : {kUpper, kLower}) {
            SCOPED_TRACE(std::string(kMarensAnswers[answer]) +
                         (third == kUpper ? ", upper third" : ", lower third"));
            CEntity* const maren = AskMaren();
            ASSERT_NE(maren, nullptr);
            const std::optional<CScreenBox> shown = FindPrinted(Text("smalltext"), kMarensAnswers[answer]);
            ASSERT_TRUE(shown) << Printed("smalltext");
            const int target = maren->GetVariable("target" + std::to_string(answer))->GetInt();
            const float height = shown->top - shown->bottom;
            const float y = third == kUpper ? shown->top - height / 6.0f : shown->bottom + height / 6.0f;
            PointAt((shown->left + shown->right) / 2.0f, y);
            Click();
            EXPECT_EQ(maren->GetAnimation(), target) << "the text stands at " << *shown;
            EndCutscene();
        }
}

// A click on any row of the pointer's pixels that shows an answer's
// letters chooses that answer: the top row, the middle and the bottom.
// The mouse stands on whole pixels of the 1024 x 768 frame; once the
// letters hung from the very top of their answer's place, so that their
// top row lay partly in the place of the answer above, and a click there
// on "Who are these robbers?" took the quest.
TEST_F(SampleConversation, AClickOnAnyRowOfAnAnswersLettersChoosesIt) {
    for (int answer = 0; answer < 3; ++answer) {
        // The pixel rows the answer's letters stand on.
        int top = 0, bottom = 0;
        {
            ASSERT_NE(AskMaren(), nullptr);
            const std::optional<CScreenBox> shown = FindPrinted(Text("smalltext"), kMarensAnswers[answer]);
            ASSERT_TRUE(shown) << Printed("smalltext");
            top = static_cast<int>(std::floor(-shown->top));
            bottom = static_cast<int>(std::ceil(-shown->bottom)) - 1;
            EndCutscene();
        }
        for (const int row : {top, (top + bottom) / 2, bottom}) {
            SCOPED_TRACE(std::string(kMarensAnswers[answer]) + ", pixel row " + std::to_string(row) +
                         " (rows " + std::to_string(top) + " to " + std::to_string(bottom) + ")");
            CEntity* const maren = AskMaren();
            ASSERT_NE(maren, nullptr);
            const std::optional<CScreenBox> shown = FindPrinted(Text("smalltext"), kMarensAnswers[answer]);
            ASSERT_TRUE(shown);
            // The mouse on the row, as PointAt places it: one pixel below,
            // then moved up by one.
            PointAt((shown->left + shown->right) / 2.0f, -static_cast<float>(row) - 0.5f);
            Click();
            int chosen = -1;
            for (int i = 0; i < 3; ++i)
                if (maren->GetAnimation() == maren->GetVariable("target" + std::to_string(i))->GetInt())
                    chosen = i;
            EXPECT_EQ(chosen, answer) << "the pointer at " << engine->GetInput().GetMouseY();
            EndCutscene();
        }
    }
}

// Held down through her lines, Enter lets go on her question: a stroke
// begun before it showed answers nothing.
TEST_F(SampleConversation, EnterHeldDownThroughMarensLinesDoesNotAnswerHerQuestion) {
    constexpr int kQuestion = 2;
    Level()->StartCutscene("maren_ask");
    CEntity* const maren = Level()->FindEntity("cutscene");
    ASSERT_NE(maren, nullptr);
    device.PushKey(kScanEnter, true);
    for (int ticks = 0; maren->GetAnimation() != kQuestion && ticks < 400; ++ticks)
        Tick();
    ASSERT_EQ(maren->GetAnimation(), kQuestion);
    Ticks(45);
    device.PushKey(kScanEnter, false);
    Ticks(2);
    EXPECT_EQ(maren->GetAnimation(), kQuestion);
}

} // namespace
