// The audio screen: four dials applied to the engine live, defaults, ok,
// cancel, and the old volumes put back on every way out but ok.
#include "ui/menus/audio_screen.h"

#include "ui/menus/options_screen.h"

#include "tests/ui/overlay_fixture.h"

#include <array>
#include <typeinfo>

namespace {

class AudioScreen : public OverlayScreenTest {
protected:
    AudioScreen() {
        Ui().GetVariable("overlay")->SetBool(true);
        engine.GetSettings().SetSoundVolume(3);
        engine.GetSettings().SetVoiceVolume(0);
        engine.GetSettings().SetMusicVolume(10);
        engine.GetSettings().SetMovieVolume(5);
        Open(new CAudioScreen);
    }
    std::array<int, 4> EngineVolumes() const {
        return {engine.GetSettings().GetSoundVolume(), engine.GetSettings().GetVoiceVolume(),
                engine.GetSettings().GetMusicVolume(), engine.GetSettings().GetMovieVolume()};
    }
    // From the first dial's right arrow down to ok, then left.
    void FocusOk() {
        for (int i = 0; i < 4; ++i)
            Tap(kScanDown);
        ASSERT_EQ(Focus(), "okhighlight");
    }
    void Leave() { Tick(kFadeOutTicks + 1); }

    const std::array<int, 4> before{3, 0, 10, 5};
};

TEST_F(AudioScreen, OpensOnTheEngineVolumesWithTheFirstRightArrowFocused) {
    EXPECT_EQ(Focus(), "soundvolumeright");
    EXPECT_EQ(Element("soundvolumebar").GetAnimation(), 3);
    EXPECT_EQ(Element("musicvolumebar").GetAnimation(), 10);
    EXPECT_EQ(Overlay().GetVariable("oldmovievolume")->GetInt(), 5);
    EXPECT_EQ(Overlay().GetVariable("voicevolume")->GetInt(), 0);
    // The arrows stay transparent through the entrance; the bars fade in.
    EXPECT_EQ(Element("soundvolumeleft").GetAlphaTarget(), 0.0f);
    EXPECT_EQ(Element("soundvolumebar").GetAlphaTarget(), 1.0f);
}

TEST_F(AudioScreen, TheFocusWalksTheArrowColumnsAndTheBottomRow) {
    Enter();
    struct Step {
        int scan;
        const char* focus;
    };
    for (const Step& step : {Step{kScanLeft, "soundvolumeleft"}, Step{kScanUp, "soundvolumeleft"},
                             Step{kScanDown, "voicevolumeleft"}, Step{kScanDown, "musicvolumeleft"},
                             Step{kScanDown, "movievolumeleft"}, Step{kScanDown, "okhighlight"},
                             Step{kScanRight, "okhighlight"}, Step{kScanLeft, "cancelhighlight"},
                             Step{kScanLeft, "defaultshighlight"}, Step{kScanLeft, "defaultshighlight"},
                             Step{kScanUp, "movievolumeright"}, Step{kScanUp, "musicvolumeright"},
                             Step{kScanRight, "musicvolumeright"}, Step{kScanLeft, "musicvolumeleft"}}) {
        Tap(step.scan);
        EXPECT_EQ(Focus(), step.focus);
    }
    EXPECT_EQ(Action(), "");
}

TEST_F(AudioScreen, ArrowsStepTheVolumeOnePressAtATimeAndAreHeardAtOnce) {
    Enter();
    // Right on sound: pressed this tick, in the engine this tick.
    Key(kScanEnter, true);
    Tick();
    EXPECT_EQ(engine.GetSettings().GetSoundVolume(), 4);
    EXPECT_EQ(Element("soundvolumebar").GetAnimation(), 4);
    EXPECT_EQ(Element("soundvolumeright").GetAlpha(), 0.0f); // the flash
    // Held for a second: still one step.
    Tick(30);
    Key(kScanEnter, false);
    Tick();
    EXPECT_EQ(engine.GetSettings().GetSoundVolume(), 4);
    EXPECT_EQ(Action(), "");

    // Left on sound.
    Tap(kScanLeft);
    EXPECT_EQ(Focus(), "soundvolumeleft");
    Tap(kScanEnter);
    Tap(kScanEnter);
    EXPECT_EQ(engine.GetSettings().GetSoundVolume(), 2);
}

TEST_F(AudioScreen, TheDialsStopAtZeroAndTen) {
    Enter();
    Tap(kScanDown); // voice, at 0
    Tap(kScanLeft);
    ASSERT_EQ(Focus(), "voicevolumeleft");
    Tap(kScanEnter);
    EXPECT_EQ(engine.GetSettings().GetVoiceVolume(), 0);
    EXPECT_NE(Element("voicevolumeleft").GetAlpha(), 0.0f); // no flash without a change
    Tap(kScanDown);                                         // music, at 10
    Tap(kScanRight);
    ASSERT_EQ(Focus(), "musicvolumeright");
    Tap(kScanEnter);
    EXPECT_EQ(engine.GetSettings().GetMusicVolume(), 10);
}

TEST_F(AudioScreen, DefaultsSetsSevenEverywhereAndCancelPutsBackTheOldVolumes) {
    Enter();
    FocusOk();
    Tap(kScanLeft);
    Tap(kScanLeft);
    ASSERT_EQ(Focus(), "defaultshighlight");
    Tap(kScanEnter);
    EXPECT_EQ(Action(), ""); // defaults does not leave
    EXPECT_EQ(EngineVolumes(), (std::array<int, 4>{7, 7, 7, 7}));
    EXPECT_EQ(Element("movievolumebar").GetAnimation(), 7);

    Tap(kScanRight);
    ASSERT_EQ(Focus(), "cancelhighlight");
    Tap(kScanEnter);
    EXPECT_EQ(Action(), "cancelhighlight");
    // Not written while leaving, nor put back before the perform.
    Tick();
    EXPECT_EQ(EngineVolumes(), (std::array<int, 4>{7, 7, 7, 7}));
    Leave();
    EXPECT_EQ(EngineVolumes(), before);
    EXPECT_EQ(typeid(Overlay()), typeid(COptionsScreen));
    EXPECT_EQ(Focus(), "audiohighlight");
}

TEST_F(AudioScreen, OkKeepsTheVolumesWritesThemAndReturnsToTheAudioChoice) {
    Enter();
    Tap(kScanEnter); // sound 4
    FocusOk();
    Tap(kScanEnter);
    Leave();
    EXPECT_EQ(EngineVolumes(), (std::array<int, 4>{4, 0, 10, 5}));
    // In the file at once, not only when the program ends.
    EXPECT_NE(dir.Read("save/config.ini").find("SoundVolume = 4\n"), std::string::npos);
    EXPECT_EQ(typeid(Overlay()), typeid(COptionsScreen));
    EXPECT_EQ(Focus(), "audiohighlight");
}

TEST_F(AudioScreen, EscapeOrAWordFromOutsidePutsBackTheOldVolumes) {
    Enter();
    Tap(kScanEnter);
    ASSERT_EQ(engine.GetSettings().GetSoundVolume(), 4);
    Tap(kScanEscape);
    Leave();
    EXPECT_EQ(EngineVolumes(), before);
    EXPECT_EQ(typeid(Overlay()), typeid(COptionsScreen));

    Open(new CAudioScreen);
    Enter();
    Tap(kScanEnter);
    Overlay().GetVariable("action")->SetString("close");
    Leave();
    EXPECT_EQ(EngineVolumes(), before);
    EXPECT_TRUE(OverlayIsEmpty());
    EXPECT_FALSE(Ui().GetVariable("overlay")->IsTrue());
}

TEST_F(AudioScreen, LabelsTheDialsWithTheirNamesAndVolumesOnSmallText) {
    engine.GetVariable("menu_soundvolume")->SetString("Sound");
    Enter();
    EXPECT_EQ(PrintedOn("smalltext"), 0);
    Tick();
    // "Sound" and the four volumes "3", "0", "10", "5".
    EXPECT_EQ(PrintedOn("smalltext"), 5 + 1 + 1 + 2 + 1);
    EXPECT_EQ(PrintedOn("text"), 0);
}

} // namespace
