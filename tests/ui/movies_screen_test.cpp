// The movies screen: the unlocked movies fill its rows from the top in the
// order of the movie table, a labelled row replays its movie and keeps the
// screen open, and the left-hand panel swings in from three quarters.
#include "ui/menus/movies_screen.h"

#include "runtime/screens/ui_navigation.h"
#include "ui/kit/screen_protocol.h"
#include "ui/menus/movie_table.h"

#include "tests/ui/overlay_fixture.h"

#include <string>
#include <typeinfo>

namespace {

class MoviesScreen : public OverlayScreenTest {
protected:
    MoviesScreen() {
        Ui().GetVariable("overlay")->SetBool(true);
        // Labels of different lengths tell the rows apart by glyph count.
        for (int i = 0; i < kMovieCount; ++i)
            engine.GetVariable("menu_vid" + std::to_string(i))->SetString(std::string(i + 1, 'm'));
    }
    void Unlock(const char* variable) { engine.GetVariable(variable)->SetBool(true); }
    void OpenAndEnter() {
        Open(new CMoviesScreen);
        Enter();
    }
    // Accepts the row k steps down from the first.
    std::string PlayRow(int k) {
        engine.ClearPendingMovie();
        SetFocus(Overlay(), "movie" + std::to_string(k));
        Tap(kScanEnter);
        return engine.GetPendingMovie();
    }
};

TEST_F(MoviesScreen, TheLeftPanelSwingsInFromThreeQuartersAndTheRowsStayVisible) {
    Open(new CMoviesScreen);
    EXPECT_FLOAT_EQ(Element("panel").GetPositionX(), 32.0f);
    EXPECT_EQ(Element("panel").GetRotationZ(), GetTurnedAwayAngle(true));
    EXPECT_EQ(Element("post").GetRotationZ(), 0.0f);
    EXPECT_EQ(Element("cancelhighlight").GetAlphaTarget(), 0.0f);
    EXPECT_EQ(Focus(), "movie0");
    for (int i = 0; i < kMovieCount; ++i) {
        const CEntity& row = Element(("movie" + std::to_string(i)).c_str());
        EXPECT_FLOAT_EQ(row.GetPositionY(), -184.0f - 30.0f * i);
        EXPECT_EQ(row.GetAlphaTarget(), 1.0f);
    }
    Enter();
    EXPECT_EQ(Element("panel").GetRotationZ(), 0.0f);
    EXPECT_FALSE(IsScreenEntering(Overlay()));

    // The arrows walk all thirteen rows down to cancel and back.
    for (int i = 1; i < kMovieCount; ++i)
        Tap(kScanDown);
    EXPECT_EQ(Focus(), "movie12");
    Tap(kScanDown);
    EXPECT_EQ(Focus(), "cancelhighlight");
    Tap(kScanDown);
    EXPECT_EQ(Focus(), "cancelhighlight");
    Tap(kScanUp);
    EXPECT_EQ(Focus(), "movie12");
}

TEST_F(MoviesScreen, OnlyTheUnlockedMoviesAreListedAndTheRestOfTheRowsStayEmpty) {
    Unlock("vid_logo");
    Unlock("vid_prologue");
    OpenAndEnter();
    Tick();
    EXPECT_EQ(PrintedOn("smalltext"), 1 + 2); // menu_vid0 and menu_vid1
    EXPECT_EQ(PlayRow(0), g_movieTable[0].file);
    EXPECT_EQ(PlayRow(1), g_movieTable[1].file);
    for (int k = 2; k < kMovieCount; ++k)
        EXPECT_EQ(PlayRow(k), "") << k;
    // Playing keeps the screen open and idle.
    EXPECT_EQ(typeid(Overlay()), typeid(CMoviesScreen));
    EXPECT_EQ(Action(), "");
}

TEST_F(MoviesScreen, ALaterMovieMovesUpToTheFirstFreeRow) {
    Unlock("vid_logo");
    Unlock("vid_chapterM2"); // table row 9
    Unlock("vid_ending");    // table row 12
    OpenAndEnter();
    Tick();
    EXPECT_EQ(PrintedOn("smalltext"), 1 + 10 + 13);
    EXPECT_EQ(PlayRow(0), "data/movies/logo.divX");
    EXPECT_EQ(PlayRow(1), "data/movies/CHAPm_02.divX");
    EXPECT_EQ(PlayRow(2), "data/movies/ending.divX");
    EXPECT_EQ(PlayRow(3), "");
}

TEST_F(MoviesScreen, EscapeOrCancelClosesTheOverlay) {
    for (bool escape : {true, false}) {
        SCOPED_TRACE(escape);
        Ui().GetVariable("overlay")->SetBool(true);
        OpenAndEnter();
        if (escape) {
            Tap(kScanEscape);
        } else {
            SetFocus(Overlay(), "cancelhighlight");
            Tap(kScanEnter);
        }
        EXPECT_EQ(Action(), "cancelhighlight");
        EXPECT_EQ(engine.GetPendingMovie(), "");
        Tick(kFadeOutTicks + 1);
        EXPECT_TRUE(OverlayIsEmpty());
        EXPECT_FALSE(Ui().GetVariable("overlay")->IsTrue());
    }
}

TEST_F(MoviesScreen, DrawsTheFrameThenCancelThenTheRows) {
    Open(new CMoviesScreen);
    CDrawRecorder recorder;
    CEntityHooks* const previous = SetEntityHooks(&recorder);
    Overlay().Draw();
    SetEntityHooks(previous);
    std::vector<std::string> expected{"panel", "title", "post", "cancelbutton", "cancelhighlight"};
    for (int i = 0; i < kMovieCount; ++i)
        expected.push_back("movie" + std::to_string(i));
    EXPECT_EQ(recorder.drawn, expected);
}

} // namespace
