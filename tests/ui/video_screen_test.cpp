// The video screen on the real standard processes, headless: stepping the
// dials, gamma at once, ok by its two roads and cancel.
#include "core/variables/variable.h"
#include "tests/ui/overlay_fixture.h"
#include "ui/menus/options_screen.h"
#include "ui/menus/video_screen.h"

#include <typeinfo>

namespace {

class VideoScreen : public OverlayScreenTest {
protected:
    // Opens the video screen on the overlay, enters it and runs one tick so its elements exist.
    void OpenVideo() {
        Open(new CVideoScreen);
        Enter();
        Tick();
    }
    // From the first row's right arrow down to a row, on its left or right.
    void FocusRow(int row, bool left) {
        // The focus starts on the first row's right arrow, so the number of Down taps is the row
        // index.
        for (int i = 0; i < row; ++i)
            Tap(kScanDown);
        if (left)
            Tap(kScanLeft);
    }
    // The ok element is focused directly, then the test waits one tick past the fade-out, so the
    // overlay has become the next screen.
    void Ok() {
        Overlay().GetVariable("uifocusedelement")->SetString("okhighlight");
        Tap(kScanEnter);
        Tick(kFadeOutTicks + 1);
    }
    int Own(const char* name) { return Overlay().GetVariable(name)->GetInt(); }

    CScriptGlobals globals;
};

} // namespace

TEST_F(VideoScreen, ShadowsBetweenOffAnd2DApplyWithoutARestart) {
    engine.GetSettings().SetShadowReflect(1);
    OpenVideo();
    EXPECT_EQ(Own("shadowreflect"), 1);
    // Row 6's left arrow steps shadows down from 1 to 0.
    FocusRow(6, true);
    Tap(kScanEnter);
    EXPECT_EQ(Own("shadowreflect"), 0);
    Ok();
    EXPECT_EQ(engine.GetSettings().GetShadowReflect(), 0);
    EXPECT_FALSE(engine.IsRestarting());
    // No restart: the overlay is replaced by the options screen.
    EXPECT_EQ(typeid(Overlay()), typeid(COptionsScreen));
}

TEST_F(VideoScreen, ShadowsTo3DOrANewResolutionRestartKeepingTheGame) {
    engine.GetSettings().SetDisplaySettings(2, 0, 1, 1, 2, 1);
    engine.GetSettings().SetShadowReflect(1);
    OpenVideo();
    Tap(kScanEnter); // resolution 2 -> 3
    EXPECT_EQ(Own("resolution"), 3);
    FocusRow(6, false);
    Tap(kScanEnter); // shadows 1 -> 2
    Ok();
    // A new resolution or 3D shadows restart the engine. The settings are stored first, and the
    // overlay is emptied.
    EXPECT_TRUE(engine.IsRestarting());
    EXPECT_EQ(engine.GetSettings().GetDisplayResolution(), 3);
    EXPECT_EQ(engine.GetSettings().GetShadowReflect(), 2);
    EXPECT_EQ(globals.GetGlobals().GetVariable("camera_zoom")->GetInt(), 576);
    EXPECT_EQ(Overlay().GetEntityCount(), 0);
}

TEST_F(VideoScreen, TheSameValuesReturnWithoutARestart) {
    OpenVideo();
    Ok();
    EXPECT_FALSE(engine.IsRestarting());
    EXPECT_EQ(typeid(Overlay()), typeid(COptionsScreen));
}

TEST_F(VideoScreen, GammaAppliesAtOnceAndCancelRestoresIt) {
    engine.GetSettings().SetGamma(5);
    OpenVideo();
    FocusRow(7, false);
    // Two Enters on gamma's right arrow take it from 5 to 7, applied to the settings and the bar
    // at once.
    Tap(kScanEnter);
    Tap(kScanEnter);
    EXPECT_EQ(engine.GetSettings().GetGamma(), 7);
    EXPECT_EQ(Element("gammabar").GetAnimation(), 7);
    // Cancel puts back the gamma the screen opened with.
    Tap(kScanEscape);
    Tick(kFadeOutTicks + 1);
    EXPECT_EQ(engine.GetSettings().GetGamma(), 5);
    EXPECT_EQ(typeid(Overlay()), typeid(COptionsScreen));
}

TEST_F(VideoScreen, TheArrowsStopAtTheEndsOfTheRanges) {
    engine.GetSettings().SetDisplaySettings(4, 0, 0, 0, 0, 0);
    OpenVideo();
    Tap(kScanEnter); // resolution 4 is the top
    EXPECT_EQ(Own("resolution"), 4);
    // Each Enter on the left arrow steps down once: four reach 0, and the other two stay there.
    Tap(kScanLeft);
    for (int i = 0; i < 6; ++i)
        Tap(kScanEnter);
    EXPECT_EQ(Own("resolution"), 0);
}
