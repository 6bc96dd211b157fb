/*
 * Checks the engine's smaller services: its place as the global core host, the text line editor
 * behind GetInput, one-shot key flags, music and movie requests with the music fade, volume
 * ranges, restart, the process table's capacity, and the sine, cosine and resolution tables. The
 * fixture declares the save folder before the engine, so the folder is built first and destroyed
 * last around every engine.
 */
#include "core/maths/geometry.h"
#include "runtime/engine.h"
#include "runtime/graphics/resolutions.h"
#include "runtime/shell/shell_flags.h"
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
    engine.GetSettings().ToggleVerbose();
    EXPECT_TRUE(IsVerbose());
    EXPECT_NE(dir.Log().find("Verbose mode is ON.\n"), std::string::npos);
}

TEST_F(EngineTest, TextLineEditing) {
    char line[8] = "abc";
    engine.GetInput().SetInputLine(line, sizeof line, 99);
    EXPECT_EQ(engine.GetInput().GetInputCursor(), 3); // never past the text
    // Trace: "abc" with caret 3; the insert gives "abcd" with caret 4, home moves to 0, and '>'
    // makes ">abcd" with caret 1; right moves to 2, DeleteChar removes 'b' under the caret, and
    // Backspace removes 'a' before it, leaving caret 1.
    engine.GetInput().InsertChar('d');
    engine.GetInput().CaretHome();
    engine.GetInput().InsertChar('>');
    EXPECT_STREQ(line, ">abcd");
    engine.GetInput().CaretRight();
    engine.GetInput().DeleteChar();
    EXPECT_STREQ(line, ">acd");
    engine.GetInput().Backspace();
    EXPECT_STREQ(line, ">cd");
    EXPECT_EQ(engine.GetInput().GetInputCursor(), 1);
    // At the end DeleteChar has nothing under the caret and leaves ">cd"; left moves to 2, and
    // Backspace removes 'c'.
    engine.GetInput().CaretEnd();
    engine.GetInput().DeleteChar();
    engine.GetInput().CaretLeft();
    engine.GetInput().Backspace();
    EXPECT_STREQ(line, ">d");
    EXPECT_EQ(engine.GetInput().GetInputCursor(), 1);

    char full[4] = "xyz"; // capacity 4 holding 3 characters
    engine.GetInput().SetInputLine(full, sizeof full, 3);
    // Four bytes hold three characters and the terminator, so a fourth character is refused and
    // the text stays "xyz".
    engine.GetInput().InsertChar('!');
    EXPECT_STREQ(full, "xyz");

    // The owner empties the line behind the caret's back.
    full[0] = '\0';
    // The caret still says 3 on an empty line; Backspace does nothing and the insert lands at 0,
    // so the editor bounds the caret by the line's current length.
    engine.GetInput().Backspace();
    engine.GetInput().InsertChar('q');
    EXPECT_STREQ(full, "q");

    engine.GetInput().PressEnterKey();
    // Setting a null line also drops the Enter press made just before, and later inserts write
    // nowhere.
    engine.GetInput().SetInputLine(nullptr, 0, 0);
    EXPECT_EQ(engine.GetInput().GetInputLine(), nullptr);
    EXPECT_FALSE(engine.GetInput().TakeEnterKey());
    engine.GetInput().InsertChar('z');
    EXPECT_STREQ(full, "q");
}

TEST_F(EngineTest, OneShotKeysAreTakenOnce) {
    // Each Take returns true once per press and clears the flag; a key never pressed gives false.
    engine.GetInput().PressConsoleKey();
    EXPECT_TRUE(engine.GetInput().TakeConsoleKey());
    EXPECT_FALSE(engine.GetInput().TakeConsoleKey());
    EXPECT_FALSE(engine.GetInput().TakeEscapeKey());
}

TEST_F(EngineTest, MusicAndMovieRequests) {
    engine.PlayMusic("data/music/town.ogg", 90);
    EXPECT_TRUE(engine.IsMusicChangeRequested());
    EXPECT_EQ(engine.GetMusicName(), "data/music/town.ogg");
    EXPECT_EQ(engine.GetMusicExtraTicks(), 90);

    g_resyncPending = false;
    // A movie raises g_resyncPending and clears the music name; until ClearPendingMovie, PlayMusic
    // changes neither the request nor the name.
    engine.PlayMovie("data/movies/logo.avi");
    EXPECT_TRUE(g_resyncPending);
    EXPECT_EQ(engine.GetPendingMovie(), "data/movies/logo.avi");
    EXPECT_EQ(engine.GetMusicName(), "");
    engine.SetMusicChangeRequest(false);
    engine.PlayMusic("data/music/other.ogg", 0); // ignored while the movie is pending
    EXPECT_FALSE(engine.IsMusicChangeRequested());
    EXPECT_EQ(engine.GetMusicName(), "");
    engine.ClearPendingMovie();
    // Once no movie waits, even a null name counts as a change request.
    engine.PlayMusic(nullptr, 0);
    EXPECT_TRUE(engine.IsMusicChangeRequested());

    engine.SetMusicFade(0.0f, 0.3f);
    // Each step moves 0.3 toward 0: from 1 to 0.7, then 0.4, then 0.1, then a clamp to exactly 0
    // rather than below it.
    engine.StepMusicFade();
    EXPECT_FLOAT_EQ(engine.GetMusicFade(), 0.7f);
    engine.StepMusicFade();
    engine.StepMusicFade();
    engine.StepMusicFade();
    EXPECT_EQ(engine.GetMusicFade(), 0.0f);
    engine.FadeMusicTo(0.8f);
    // FadeMusicTo reaches 0.8 from 0 in a single step.
    engine.StepMusicFade();
    EXPECT_EQ(engine.GetMusicFade(), 0.8f);
}

TEST_F(EngineTest, VolumeSettersIgnoreValuesOutOfRange) {
    engine.GetSettings().SetSoundVolume(11);
    engine.GetSettings().SetMusicVolume(-1);
    // 11 and -1 are both refused and the volumes stay at 7, while 0 is accepted.
    EXPECT_EQ(engine.GetSettings().GetSoundVolume(), 7);
    EXPECT_EQ(engine.GetSettings().GetMusicVolume(), 7);
    engine.GetSettings().SetMovieVolume(0);
    EXPECT_EQ(engine.GetSettings().GetMovieVolume(), 0);
}

TEST_F(EngineTest, RestartKeepsTheGameAndQuits) {
    engine.Restart();
    EXPECT_TRUE(engine.IsQuitting());
    EXPECT_TRUE(engine.IsRestarting());
    // Restart asks to quit, marks a restart and sets noerase_currentgame true.
    EXPECT_TRUE(engine.FindVariable("noerase_currentgame")->IsTrue());
}

TEST_F(EngineTest, ProcessTableReplacesByName) {
    engine.CreateProcessTable();
    // CreateProcessTable puts the mouse at 512, 384.
    EXPECT_EQ(engine.GetInput().GetMouseX(), 512);
    EXPECT_EQ(engine.GetInput().GetMouseY(), 384);
    auto* first = new CProcess;
    engine.AddProcess("ui", first);
    engine.AddProcess("game", new CProcess);
    auto* second = new CProcess;
    engine.AddProcess("ui", second);
    EXPECT_EQ(engine.GetProcessCount(), 2);
    EXPECT_EQ(engine.FindProcess("ui"), second);
    // Replacing "ui" removes the old entry and appends the new one, so "game" moves to index 0 and
    // the count stays 2.
    EXPECT_STREQ(engine.GetProcessNameAt(0), "game");
    for (int i = 0; i < CEngine::kProcessCapacity - 2; ++i)
        EXPECT_TRUE(engine.AddProcess("p" + std::to_string(i), new CProcess));
    EXPECT_FALSE(engine.IsQuitting());
    // The seventeenth name is the full table's fault: its line and its box.
    EXPECT_FALSE(engine.AddProcess("late", new CProcess));
    EXPECT_EQ(engine.GetProcessCount(), CEngine::kProcessCapacity);
    EXPECT_EQ(engine.FindProcess("late"), nullptr);
    EXPECT_TRUE(engine.IsQuitting());
    // The log names the refused process and the capacity, 16, and the failure also sets the engine
    // quitting.
    EXPECT_NE(dir.Log().find("Maximum CList size exceeded while allocating: late (16)\n"), std::string::npos)
        << dir.Log();
    engine.DestroyProcesses();
    EXPECT_EQ(engine.GetProcessCount(), 0);
}

TEST(EngineTables, AngleAndResolutionTables) {
    FillDegreeTables();
    // Entry 90 equals the sine of 90 times the same degree constant, bit for bit, so the table is
    // built with that constant.
    EXPECT_EQ(g_sinTable[90], std::sin(90 * 0.01745328f));
    EXPECT_GT(g_sinTable[180], 2e-6f); // the degree constant is a little short of pi/180
    EXPECT_EQ(g_cosTable[0], 1.0f);
    // Indices 0 to 7 name resolutions and 8 gives "n/a"; index 2 is 1024 by 768 in the width and
    // height tables.
    EXPECT_STREQ(GetResolutionName(0), "640x480");
    EXPECT_STREQ(GetResolutionName(7), "2048x1536");
    EXPECT_STREQ(GetResolutionName(8), "n/a");
    EXPECT_EQ(g_resolutionWidths[2], 1024);
    EXPECT_EQ(g_resolutionHeights[2], 768);
}
