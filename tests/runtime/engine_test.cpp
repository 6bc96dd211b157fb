#include "core/geometry.h"
#include "runtime/engine.h"
#include "runtime/resolutions.h"
#include "runtime/shell_flags.h"
#include "tests/runtime/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

class EngineTest : public ::testing::Test {
protected:
    CSaveFolder dir;
    CEngine engine;
};

} // namespace

TEST_F(EngineTest, EngineIsTheCoreHostWhileItLives) {
    EXPECT_EQ(g_engine, &engine);
    EXPECT_EQ(&GetCoreHost(), static_cast<CCoreHost*>(&engine));
    EXPECT_FALSE(IsVerbose());
    engine.ToggleVerbose();
    EXPECT_TRUE(IsVerbose());
    EXPECT_NE(dir.Log().find("Verbose mode is ON.\n"), std::string::npos);
}

TEST_F(EngineTest, TextLineEditing) {
    char line[8] = "abc";
    engine.SetInputLine(line, sizeof line, 99);
    EXPECT_EQ(engine.GetInputCursor(), 3); // never past the text
    engine.InsertChar('d');
    engine.CaretHome();
    engine.InsertChar('>');
    EXPECT_STREQ(line, ">abcd");
    engine.CaretRight();
    engine.DeleteChar();
    EXPECT_STREQ(line, ">acd");
    engine.Backspace();
    EXPECT_STREQ(line, ">cd");
    EXPECT_EQ(engine.GetInputCursor(), 1);
    engine.CaretEnd();
    engine.DeleteChar();
    engine.CaretLeft();
    engine.Backspace();
    EXPECT_STREQ(line, ">d");
    EXPECT_EQ(engine.GetInputCursor(), 1);

    char full[4] = "xyz"; // capacity 4 holding 3 characters
    engine.SetInputLine(full, sizeof full, 3);
    engine.InsertChar('!');
    EXPECT_STREQ(full, "xyz");

    // The owner empties the line behind the caret's back.
    full[0] = '\0';
    engine.Backspace();
    engine.InsertChar('q');
    EXPECT_STREQ(full, "q");

    engine.PressEnterKey();
    engine.SetInputLine(nullptr, 0, 0);
    EXPECT_EQ(engine.GetInputLine(), nullptr);
    EXPECT_FALSE(engine.TakeEnterKey());
    engine.InsertChar('z');
    EXPECT_STREQ(full, "q");
}

TEST_F(EngineTest, OneShotKeysAreTakenOnce) {
    engine.PressConsoleKey();
    EXPECT_TRUE(engine.TakeConsoleKey());
    EXPECT_FALSE(engine.TakeConsoleKey());
    EXPECT_FALSE(engine.TakeEscapeKey());
}

TEST_F(EngineTest, MusicAndMovieRequests) {
    engine.PlayMusic("data/music/town.ogg", 90);
    EXPECT_TRUE(engine.IsMusicChangeRequested());
    EXPECT_EQ(engine.GetMusicName(), "data/music/town.ogg");
    EXPECT_EQ(engine.GetMusicExtraTicks(), 90);

    g_resyncPending = false;
    engine.PlayMovie("data/movies/logo.avi");
    EXPECT_TRUE(g_resyncPending);
    EXPECT_EQ(engine.GetPendingMovie(), "data/movies/logo.avi");
    EXPECT_EQ(engine.GetMusicName(), "");
    engine.SetMusicChangeRequest(false);
    engine.PlayMusic("data/music/other.ogg", 0); // ignored while the movie is pending
    EXPECT_FALSE(engine.IsMusicChangeRequested());
    EXPECT_EQ(engine.GetMusicName(), "");
    engine.ClearPendingMovie();
    engine.PlayMusic(nullptr, 0);
    EXPECT_TRUE(engine.IsMusicChangeRequested());

    engine.SetMusicFade(0.0f, 0.3f);
    engine.StepMusicFade();
    EXPECT_FLOAT_EQ(engine.GetMusicFade(), 0.7f);
    engine.StepMusicFade();
    engine.StepMusicFade();
    engine.StepMusicFade();
    EXPECT_EQ(engine.GetMusicFade(), 0.0f);
    engine.FadeMusicTo(0.8f);
    engine.StepMusicFade();
    EXPECT_EQ(engine.GetMusicFade(), 0.8f);
}

TEST_F(EngineTest, VolumeSettersIgnoreValuesOutOfRange) {
    engine.SetSoundVolume(11);
    engine.SetMusicVolume(-1);
    EXPECT_EQ(engine.GetSoundVolume(), 7);
    EXPECT_EQ(engine.GetMusicVolume(), 7);
    engine.SetMovieVolume(0);
    EXPECT_EQ(engine.GetMovieVolume(), 0);
}

TEST_F(EngineTest, RestartKeepsTheGameAndQuits) {
    engine.Restart();
    EXPECT_TRUE(engine.IsQuitting());
    EXPECT_TRUE(engine.IsRestarting());
    EXPECT_TRUE(engine.FindVariable("noerase_currentgame")->IsTrue());
}

TEST_F(EngineTest, ProcessTableReplacesByName) {
    engine.CreateProcessTable();
    EXPECT_EQ(engine.GetMouseX(), 512);
    EXPECT_EQ(engine.GetMouseY(), 384);
    auto* first = new CProcess;
    engine.AddProcess("ui", first);
    engine.AddProcess("game", new CProcess);
    auto* second = new CProcess;
    engine.AddProcess("ui", second);
    EXPECT_EQ(engine.GetProcessCount(), 2);
    EXPECT_EQ(engine.FindProcess("ui"), second);
    EXPECT_STREQ(engine.GetProcessNameAt(0), "game");
    for (int i = 0; i < CEngine::kProcessCapacity; ++i)
        engine.AddProcess("p" + std::to_string(i), new CProcess);
    EXPECT_TRUE(engine.IsQuitting()); // the seventeenth name is refused
    engine.DestroyProcesses();
    EXPECT_EQ(engine.GetProcessCount(), 0);
}

TEST(EngineTables, AngleAndResolutionTables) {
    FillDegreeTables();
    EXPECT_EQ(g_sinTable[90], std::sin(90 * 0.01745328f));
    EXPECT_GT(g_sinTable[180], 2e-6f); // the degree constant is a little short of pi/180
    EXPECT_EQ(g_cosTable[0], 1.0f);
    EXPECT_STREQ(GetResolutionName(0), "640x480");
    EXPECT_STREQ(GetResolutionName(7), "2048x1536");
    EXPECT_STREQ(GetResolutionName(8), "n/a");
    EXPECT_EQ(g_resolutionWidths[2], 1024);
    EXPECT_EQ(g_resolutionHeights[2], 768);
}
