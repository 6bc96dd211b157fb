// The life of an overlay screen: swing in, idle, leave, perform. Driven
// through the options screen and the stand-ins, on the real standard
// processes.
#include "ui/kit/screen_protocol.h"
#include "ui/menus/audio_screen.h"
#include "ui/menus/controls_screen.h"
#include "ui/menus/game_menu_screen.h"
#include "ui/menus/hints_screen.h"
#include "ui/menus/movies_screen.h"
#include "ui/menus/options_screen.h"
#include "ui/menus/video_screen.h"

#include "tests/ui/overlay_fixture.h"

#include <functional>
#include <typeinfo>

namespace {

class ScreenProtocol : public OverlayScreenTest {
protected:
    ScreenProtocol() {
        engine.GetVariable("menu_video")->SetString("Video");
        engine.GetVariable("menu_audio")->SetString("Audio");
        Ui().GetVariable("overlay")->SetBool(true);
        Open(new COptionsScreen);
    }
};

TEST(ScreenNames, AWordEndsANameOnlyWhereItFirstOccurs) {
    EXPECT_TRUE(NameEndsWith("cancelbutton", "button"));
    EXPECT_TRUE(NameEndsWith("soundvolumeleft", "left"));
    EXPECT_FALSE(NameEndsWith("buttonbutton", "button"));
    EXPECT_FALSE(NameEndsWith("defaultshighlight", "right"));
    EXPECT_FALSE(NameEndsWith("post", "button"));
}

TEST_F(ScreenProtocol, LoadTurnsEverythingButThePostAwayAndTransparent) {
    const float quarter = GetQuarterTurn();
    EXPECT_FLOAT_EQ(Overlay().GetPositionX(), 512.0f);
    EXPECT_FLOAT_EQ(Overlay().GetPositionY(), -384.0f);
    EXPECT_FLOAT_EQ(Overlay().GetPositionZ(), -512.0f);
    EXPECT_EQ(Element("panel").GetRotationZ(), quarter);
    EXPECT_EQ(Element("panel").GetRotationTargetZ(), 0.0f);
    EXPECT_EQ(Element("panel").GetAlpha(), 0.0f);
    EXPECT_EQ(Element("panel").GetAlphaTarget(), 1.0f);
    EXPECT_EQ(Element("post").GetRotationZ(), 0.0f);
    EXPECT_EQ(Element("post").GetAlphaTarget(), 1.0f);
    EXPECT_EQ(Element("videohighlight").GetAlphaTarget(), 0.0f); // the focus fades it in
    EXPECT_EQ(Element("videobutton").GetAlphaTarget(), 1.0f);
    EXPECT_EQ(Action(), "");
    EXPECT_EQ(Focus(), "videohighlight");
}

TEST_F(ScreenProtocol, SwingInTakesSixteenTicksDuringWhichNothingReactsOrPrints) {
    for (int tick = 1; tick <= kSwingInTicks; ++tick) {
        // Escape released and Enter pressed on the focus every tick.
        Key(kScanEscape, true);
        Key(kScanEscape, false);
        Key(kScanEnter, tick % 2 == 1);
        Tick();
        EXPECT_EQ(Action(), "") << tick;
        EXPECT_EQ(PrintedOn("text"), 0) << tick;
        EXPECT_EQ(Element("panel").GetRotationZ() == 0.0f, tick == kSwingInTicks) << tick;
        EXPECT_EQ(Element("post").GetRotationZ(), 0.0f);
    }
    EXPECT_EQ(Element("panel").GetAlpha(), 1.0f);
    EXPECT_EQ(Element("post").GetAlpha(), 1.0f);

    // The first idle tick reacts and prints.
    Key(kScanEscape, true);
    Key(kScanEscape, false);
    Tick();
    EXPECT_EQ(Action(), "cancelhighlight");
    EXPECT_GT(PrintedOn("text"), 0);
}

TEST_F(ScreenProtocol, LabelsPrintOnlyWhileIdleTheLastTimeInTheTickTheActionIsSet) {
    Enter();
    Tick();
    const int both = PrintedOn("text");
    // "Video" and "Audio", a light and a dark pass each.
    EXPECT_EQ(both, 2 * (5 + 5));
    // An unset label prints nothing.
    EXPECT_EQ(engine.FindVariable("menu_controls"), nullptr);

    Key(kScanEnter, true);
    Tick();
    Key(kScanEnter, false);
    Tick();
    EXPECT_EQ(Action(), "videohighlight");
    EXPECT_EQ(PrintedOn("text"), both);
    Tick();
    EXPECT_EQ(PrintedOn("text"), 0);
}

TEST_F(ScreenProtocol, AClickWinsOverEscapeInTheSameTick) {
    Enter();
    // The mouse over the audio choice: the screen's x and y are the mouse's
    // x and minus its y.
    const CEntity& audio = Element("audiohighlight");
    MoveMouseTo(static_cast<int>(audio.GetCenterX()), static_cast<int>(-audio.GetCenterY()));
    Button(0, true);
    Tick();
    EXPECT_EQ(Focus(), "audiohighlight");
    Button(0, false);
    Key(kScanEscape, true);
    Key(kScanEscape, false);
    Tick();
    EXPECT_EQ(Action(), "audiohighlight");
}

TEST_F(ScreenProtocol, AHeldHighlightMovesOneUnitAndItsButtonMovesInTheSameTick) {
    Enter();
    Key(kScanEnter, true);
    Tick();
    EXPECT_EQ(Element("videohighlight").GetAnimation(), 4);
    EXPECT_EQ(Element("videohighlight").GetPositionX(), 993.0f);
    EXPECT_EQ(Element("videohighlight").GetPositionY(), -176.0f);
    EXPECT_EQ(Element("videobutton").GetPositionX(), 993.0f);
    EXPECT_EQ(Element("videobutton").GetPositionY(), -176.0f);
    EXPECT_EQ(Element("audiobutton").GetPositionY(), -250.0f);
    Tick(2);
    EXPECT_EQ(Element("videobutton").GetPositionX(), 993.0f);
    EXPECT_EQ(Element("videobutton").GetPositionY(), -176.0f);
}

TEST_F(ScreenProtocol, LeavingFadesOutInFifteenTicksThenPerformsOnTheNext) {
    Enter();
    Tap(kScanEnter);
    ASSERT_EQ(Action(), "videohighlight");
    CProcess* const options = &Overlay();
    for (int tick = 1; tick <= kFadeOutTicks; ++tick) {
        Tick();
        ASSERT_EQ(&Overlay(), options) << tick;
        EXPECT_EQ(PrintedOn("text"), 0);
        // Everything turns away again, but the post.
        EXPECT_EQ(Element("panel").GetRotationTargetZ(), GetQuarterTurn());
        EXPECT_EQ(Element("post").GetRotationZ(), 0.0f);
        EXPECT_EQ(Element("post").GetAlphaTarget(), 0.0f);
    }
    EXPECT_EQ(Element("panel").GetAlpha(), 0.0f);
    EXPECT_NE(Element("panel").GetRotationZ(), GetQuarterTurn()); // the swing-out is not over
    Tick();
    EXPECT_EQ(typeid(Overlay()), typeid(CVideoScreen));
}

TEST_F(ScreenProtocol, DrawsTheElementsByNameInItsOwnOrder) {
    CDrawRecorder recorder;
    CEntityHooks* const previous = SetEntityHooks(&recorder);
    Overlay().Draw();
    SetEntityHooks(previous);
    EXPECT_EQ(recorder.drawn,
              (std::vector<std::string>{"panel", "title", "post", "videobutton", "videohighlight",
                                        "audiobutton", "audiohighlight", "controlsbutton",
                                        "controlshighlight", "cancelbutton", "cancelhighlight"}));
}

// "close" or any word a screen does not know, written from outside at any
// time, shuts every protocol screen once its panel has faded out.
TEST_F(OverlayScreenTest, AWordFromOutsideClosesEveryScreen) {
    const std::vector<std::function<CProcess*()>> screens = {
        [] { return new COptionsScreen; },  [] { return new CAudioScreen; },
        [] { return new CVideoScreen; },    [] { return new CControlsScreen; },
        [] { return new CGameMenuScreen; }, [] { return new CHintsScreen; },
        [] { return new CMoviesScreen; },
    };
    for (const char* word : {"close", "nonsense"}) {
        for (std::size_t i = 0; i < screens.size(); ++i) {
            SCOPED_TRACE(testing::Message() << word << " on screen " << i);
            Ui().GetVariable("overlay")->SetBool(true);
            Open(screens[i]());
            Tick(3); // still swinging in
            Overlay().GetVariable("action")->SetString(word);
            // The panel had faded in for 3 ticks: about as long to fade out.
            Tick();
            ASSERT_FALSE(OverlayIsEmpty());
            Tick(4);
            EXPECT_TRUE(OverlayIsEmpty());
            EXPECT_EQ(typeid(Overlay()), typeid(CProcess));
            EXPECT_FALSE(Ui().GetVariable("overlay")->IsTrue());
        }
    }
}

} // namespace
