// The console's tick: opening and closing, the input line and its
// history, completion, the log view with scrolling, the frames-per-second
// line and screenshots.
#include "platform/graphics/null_graphics_device.h"
#include "platform/input_device.h"
#include "platform/key_scancodes.h"
#include "core/resources/renderer.h"
#include "core/resources/resource_caches.h"
#include "runtime/graphics/graphics_system.h"
#include "tests/runtime/console_fixture.h"

#include <filesystem>
#include <string>

namespace {

namespace scan = platform::scan;

// Installs a queued input device, adds one mouse hold and polls once, then registers the recording
// text as "consoletext" and the console as "console". The tests read the console's drawing from
// that recorder.
class ConsoleProcess : public ConsoleTest {
protected:
    ConsoleProcess() {
        engine.GetInput().SetInputDevice(&device);
        // The hold count therefore starts at 1: opening the console drops it to 0 and closing
        // brings it back to 1, as the tests check.
        engine.GetInput().AddMouseHold();
        engine.GetInput().PollInput();
        text = new CRecordingText;
        engine.AddProcess("consoletext", text);
        console = new CConsoleProcess;
        engine.AddProcess("console", console);
    }
    // Members of the derived fixture are destroyed before the base's engine, so the device is
    // detached first to keep the engine from holding a pointer to a destroyed device.
    ~ConsoleProcess() override { engine.GetInput().SetInputDevice(nullptr); }

    // One frame: clearing the prints means At sees only this frame's output, then the queued keys
    // are polled and the console updates once.
    void Tick() {
        text->prints.clear();
        engine.GetInput().PollInput();
        console->Update();
    }
    // A press followed by a release, so the next poll sees one whole tap.
    void TapKey(int scanCode) {
        device.PushKey(scanCode, true);
        device.PushKey(scanCode, false);
    }
    // The grave key opens the console only in developer mode. NewLog at the end discards the
    // banner, so tests see only the lines they cause.
    void Open() {
        engine.SetDeveloperMode(true);
        TapKey(scan::kGrave);
        Tick();
        ASSERT_TRUE(engine.IsConsoleShown());
        Tick(); // attaches the line
        NewLog();
    }
    // Characters go straight into the input line, not through the device queue, so they need no
    // poll to take effect.
    void Type(std::string_view line) {
        for (char c : line)
            engine.GetInput().InsertChar(c);
    }
    // The Enter press is handled on the tick that follows.
    void Enter(std::string_view line) {
        Type(line);
        engine.GetInput().PressEnterKey();
        Tick();
    }
    std::string Line() const { return CConsoleProcess::GetConsoleLine(); }
    // History entries are engine variables named by JoinNameIndex("consolebuffer", i); index 0 is
    // the newest, as the history tests show.
    std::string History(int i) { return engine.GetVariable(JoinNameIndex("consolebuffer", i))->GetString(); }

    platform::QueuedInputDevice device;
    CRecordingText* text = nullptr;
    CConsoleProcess* console = nullptr;
};

} // namespace

// While closed, the console's view starts at 0.05 with a height of 0.9, it sits at z -512, and its
// black background has alpha 0.
TEST_F(ConsoleProcess, LoadPlacesTheCameraAndAnInvisibleBackground) {
    EXPECT_FLOAT_EQ(console->GetViewY(), 0.05f);
    EXPECT_FLOAT_EQ(console->GetViewHeight(), 0.9f);
    EXPECT_FLOAT_EQ(console->GetPositionZ(), -512.0f);
    CEntity* const background = console->FindEntity("background");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetRendererName(), "data/misc/black.rs");
    EXPECT_FLOAT_EQ(background->GetAlpha(), 0.0f);
}

// Without developer mode the grave key neither opens the console nor releases the mouse hold.
TEST_F(ConsoleProcess, ConsoleActionOpensOnlyWithTheDeveloperSwitch) {
    TapKey(scan::kGrave);
    Tick();
    EXPECT_FALSE(engine.IsConsoleShown());
    EXPECT_EQ(engine.GetInput().GetMouseHoldCount(), 1);

    engine.SetDeveloperMode(true);
    TapKey(scan::kGrave);
    Tick();
    EXPECT_TRUE(engine.IsConsoleShown());
    EXPECT_EQ(engine.GetInput().GetMouseHoldCount(), 0);
    EXPECT_EQ(engine.GetInput().GetInputLine(), CConsoleProcess::GetConsoleLine());
    EXPECT_NE(NewLog().find("Korva version 0.1.0\n"), std::string::npos);
    // The banner is the newest line of the view, above the prompt.
    ASSERT_NE(text->At(-768, 512 - 32 * 30), nullptr);
    EXPECT_EQ(text->At(-768, 512 - 32 * 30)->text,
              "Developer console: type a command and press Enter, Tab completes names.");
    const CRecordingText::SPrint* prompt = text->At(-768, -512);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->text, "]");
    // The prompt "]" is printed with alignment flags 9, full green and no red.
    EXPECT_EQ(prompt->alignment, 9);
    EXPECT_EQ(prompt->green, 1.0f);
    EXPECT_EQ(prompt->red, 0.0f);
    // The background fades in and reaches alpha 0.8 by the tick after opening.
    Tick();
    EXPECT_FLOAT_EQ(console->FindEntity("background")->GetAlpha(), 0.8f);

    // Escape closes the console and restores the hold at once. The input line is only detached,
    // and the background only back to alpha 0, one tick later.
    engine.GetInput().PressEscapeKey();
    Tick();
    EXPECT_FALSE(engine.IsConsoleShown());
    EXPECT_EQ(engine.GetInput().GetMouseHoldCount(), 1);
    Tick();
    EXPECT_EQ(engine.GetInput().GetInputLine(), nullptr);
    EXPECT_FLOAT_EQ(console->FindEntity("background")->GetAlpha(), 0.0f);

    TapKey(scan::kGrave);
    Tick();
    EXPECT_TRUE(engine.IsConsoleShown());
    // The banner is logged only the first time the console opens, because the run state is static
    // and was reset only at fixture setup.
    EXPECT_EQ(NewLog().find("Korva version"), std::string::npos); // only at the first opening
    // The console key closes it just as Escape does.
    engine.GetInput().PressConsoleKey();
    Tick();
    EXPECT_FALSE(engine.IsConsoleShown());
    EXPECT_EQ(engine.GetInput().GetMouseHoldCount(), 1);
}

TEST_F(ConsoleProcess, EnteredLinesRunAndGoToTheHistory) {
    Open();
    // The entered line runs as a command: "engine.testvar 5" sets the engine variable testvar. It
    // is echoed after "]", stored at history slot 0, and the line and cursor are cleared.
    Enter("engine.testvar 5");
    EXPECT_STREQ(engine.GetVariable("testvar")->GetString(), "5");
    EXPECT_EQ(NewLog(), "]engine.testvar 5\n");
    EXPECT_EQ(History(0), "engine.testvar 5");
    EXPECT_EQ(engine.GetVariable("consolebuffersize")->GetInt(), 1);
    EXPECT_EQ(Line(), "");
    EXPECT_EQ(engine.GetInput().GetInputCursor(), 0);

    // An empty line is still echoed as "]" but is not added to the history, so the size stays 1.
    Enter("");
    EXPECT_EQ(NewLog(), "]\n");
    EXPECT_EQ(engine.GetVariable("consolebuffersize")->GetInt(), 1);

    // The caret moves without a tick. The next tick prints "abc" at x -752, 16 units right of the
    // prompt at -768, with the caret at 3 - 1 = 2.
    Type("abc");
    engine.GetInput().CaretLeft();
    Tick();
    const CRecordingText::SPrint* line = text->At(-752, -512);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text, "abc");
    EXPECT_EQ(line->caret, 2);
}

// 33 entries against a capacity of 31: inputs 0 and 1 are dropped, slot 30 holds input 2, and no
// consolebuffer31 variable is ever made.
TEST_F(ConsoleProcess, HistoryKeepsThirtyOneEntriesNewestFirst) {
    Open();
    for (int i = 0; i < 33; ++i)
        Enter("globals.n " + std::to_string(i));
    EXPECT_EQ(engine.GetVariable("consolebuffersize")->GetInt(), 31);
    EXPECT_EQ(History(0), "globals.n 32");
    EXPECT_EQ(History(30), "globals.n 2");
    EXPECT_EQ(engine.FindVariable("consolebuffer31"), nullptr);

    // Up recalls the newest entry and puts the cursor at its end, which is 12 for "globals.n 32".
    engine.GetInput().PressUpKey();
    Tick();
    EXPECT_EQ(Line(), "globals.n 32");
    EXPECT_EQ(engine.GetInput().GetInputCursor(), 12);
    // Forty more presses than entries remain: the position stops at 30, the oldest slot.
    for (int i = 0; i < 40; ++i) {
        engine.GetInput().PressUpKey();
        Tick();
    }
    EXPECT_EQ(Line(), "globals.n 2"); // the oldest entry holds
    EXPECT_EQ(engine.GetVariable("consolebufferpos")->GetInt(), 30);
    // Thirty Down presses walk from position 30 back to 0, the newest entry. One more leaves the
    // history at -1 with an empty line.
    for (int i = 0; i < 30; ++i) {
        engine.GetInput().PressDownKey();
        Tick();
    }
    EXPECT_EQ(Line(), "globals.n 32");
    engine.GetInput().PressDownKey();
    Tick();
    EXPECT_EQ(Line(), "");
    EXPECT_EQ(engine.GetVariable("consolebufferpos")->GetInt(), -1);
}

// Out-of-range saved values (size 5000, position -40) are clamped. Up still stops at 30, no slot
// past 30 is created, and the variable count stays below 40.
TEST_F(ConsoleProcess, HistoryFromABrokenConfigurationStaysInItsBounds) {
    engine.GetVariable("consolebuffersize")->SetString("5000");
    engine.GetVariable("consolebufferpos")->SetString("-40");
    Open();
    for (int i = 0; i < 40; ++i) {
        engine.GetInput().PressUpKey();
        Tick();
    }
    EXPECT_EQ(engine.GetVariable("consolebufferpos")->GetInt(), 30);
    EXPECT_EQ(engine.FindVariable("consolebuffer31"), nullptr);
    EXPECT_LT(engine.GetVariableCount(), 40);
}

// Where several names match, the line grows to their common prefix and the candidates are logged
// four-space indented after the echoed line. A single match is completed whole: a variable gets a
// trailing space, a process or entity gets a trailing dot, and a command gets nothing. With no
// match, or with text after a space, the line is left alone and nothing is logged.
TEST_F(ConsoleProcess, TabCompletesWordsAndNames) {
    auto* game = new CProcess;
    game->AddEntity("player", new CEntity(game));
    game->GetVariable("level");
    engine.AddProcess("game", game);
    engine.GetVariable("gamma");
    engine.GetScriptScopes().GetGlobals().GetVariable("money");
    Open();
    struct Case {
        const char* typed;
        const char* line;
        const char* log;
    } const cases[] = {
        {"ver", "ver", "]ver\n    verbose\n    version\n"},
        {"ru", "runscript", ""},
        {"xyz", "xyz", ""},
        {"", "",
         "]\n    clear\n    fps\n    label\n    quit\n    restart\n    runscript\n    stats\n    verbose\n"
         "    version\n    wireframe\n    engine.\n    globals.\n"},
        {"engine.ga", "engine.gam", "]engine.gam\n    engine.gamma\n    engine.game.\n"},
        {"engine.game", "engine.game.", ""},
        {"engine.con", "engine.console",
         "]engine.console\n    engine.consolebufferpos\n    engine.console.\n    engine.consoletext.\n"},
        {"engine.consolet", "engine.consoletext.", ""},
        {"engine.game.p", "engine.game.player.", ""},
        {"engine.game.l", "engine.game.level ", ""},
        {"engine.game.player.x", "engine.game.player.x", ""},
        {"engine.nosuch.x", "engine.nosuch.x", ""},
        {"globals.mo", "globals.money ", ""},
        {"fps now", "fps now", ""},
    };
    for (const Case& c : cases) {
        Type(c.typed);
        engine.GetInput().PressTabKey();
        Tick();
        EXPECT_EQ(Line(), c.line) << c.typed;
        EXPECT_EQ(engine.GetInput().GetInputCursor(), static_cast<int>(Line().size())) << c.typed;
        EXPECT_EQ(NewLog(), c.log) << c.typed;
        // Clears the line by writing a terminator into the console's own buffer and homes the
        // caret, so each case starts empty.
        CConsoleProcess::GetConsoleLine()[0] = '\0';
        engine.GetInput().CaretHome();
    }
}

// With no "gamma" variable here, the game process is the only match and completes whole, dot
// included.
TEST_F(ConsoleProcess, EngineGaCompletesToTheGameProcess) {
    engine.AddProcess("game", new CProcess);
    Open();
    Type("engine.ga");
    engine.GetInput().PressTabKey();
    Tick();
    EXPECT_EQ(Line(), "engine.game.");
}

TEST_F(ConsoleProcess, LongLogLinesWrapAndPageKeysScroll) {
    Open();
    for (int i = 0; i < 40; ++i)
        LogPrintf("line %d\n", i);
    LogPrintf("%s\n", std::string(200, 'x').c_str());
    Tick();
    auto row = [&](int r) { return text->At(-768, 512 - 32 * r)->text; };
    EXPECT_EQ(row(30), std::string(8, 'x'));
    EXPECT_EQ(row(29), std::string(96, 'x'));
    EXPECT_EQ(row(28), std::string(96, 'x'));
    EXPECT_EQ(row(27), "line 39");
    // The top row uses alignment flags 5.
    EXPECT_EQ(text->At(-768, 512)->alignment, 5);

    // Page Up freezes the view: new log lines no longer move it.
    engine.GetInput().PressPageUpKey();
    Tick();
    // The scroll line is -1 while the view follows the newest line, as the end of this test shows,
    // and a line index of 0 or more once frozen.
    const int frozen = CConsoleProcess::GetScrollLine();
    EXPECT_GE(frozen, 0);
    LogPrintf("newer\n");
    Tick();
    EXPECT_EQ(row(30), std::string(8, 'x'));
    // Then it moves one line a press.
    engine.GetInput().PressPageUpKey();
    Tick();
    EXPECT_EQ(CConsoleProcess::GetScrollLine(), frozen - 1);
    Tick(); // the view of a tick is read before its keys
    EXPECT_EQ(row(30), std::string(96, 'x'));
    EXPECT_EQ(row(28), "line 39");
    EXPECT_EQ(row(0), "line 11");
    // Five Page Down presses go past the frozen spot back to -1, so the view follows again and
    // "newer", logged while frozen, is on the bottom row.
    for (int i = 0; i < 5; ++i) {
        engine.GetInput().PressPageDownKey();
        Tick();
    }
    EXPECT_EQ(CConsoleProcess::GetScrollLine(), -1);
    EXPECT_EQ(row(30), "newer");
}

TEST_F(ConsoleProcess, ShortLogLeavesTheTopRowsEmpty) {
    Open();
    Tick();
    // The banner's two lines and nothing else.
    EXPECT_EQ(text->At(-768, 512)->text, "");
    EXPECT_EQ(text->At(-768, 512 - 32 * 29)->text, "Korva version 0.1.0");
}

TEST_F(ConsoleProcess, FpsLineShowsWhileTheCounterIsOn) {
    Tick();
    EXPECT_EQ(text->At(766, 576), nullptr);
    // The fps line appears only while the counter is on. It is at (766, 576) with alignment 6 and
    // blue 0.8, and it reads "0 fps" in this test.
    engine.GetSettings().ToggleFpsCounter();
    Tick();
    const CRecordingText::SPrint* fps = text->At(766, 576);
    ASSERT_NE(fps, nullptr);
    EXPECT_EQ(fps->text, "0 fps");
    EXPECT_EQ(fps->alignment, 6);
    EXPECT_FLOAT_EQ(fps->blue, 0.8f);
}

TEST_F(ConsoleProcess, ScreenshotIsLoggedAndShownForAHundredTicks) {
    // A screenshot needs a started graphics system, given here a null device. Print Screen writes
    // screenshot1.tga, logs the path with a "./" prefix, and stores it without that prefix in the
    // console variable screenshotfilename.
    CGraphicsSystem graphics{engine, nullptr};
    graphics.SetDeviceFactory([] { return std::make_unique<platform::NullGraphicsDevice>(); });
    ASSERT_TRUE(graphics.Start());
    NewLog();
    TapKey(scan::kPrintScreen);
    Tick();
    EXPECT_EQ(NewLog(), "Wrote: ./save/screenshots/screenshot1.tga\n");
    EXPECT_STREQ(console->GetVariable("screenshotfilename")->GetString(), "save/screenshots/screenshot1.tga");
    const CRecordingText::SPrint* shadow = text->At(-764, 574);
    const CRecordingText::SPrint* message = text->At(-766, 576);
    ASSERT_NE(shadow, nullptr);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text, "Wrote: ./save/screenshots/screenshot1.tga");
    // The white message at (-766, 576) sits over a black copy shifted 2 right and 2 down, at
    // (-764, 574).
    EXPECT_EQ(shadow->red, 0.0f);
    EXPECT_EQ(message->red, 1.0f);
    // With the first tick already done, this loop makes 100 ticks on which the message shows; the
    // 101st tick no longer prints it.
    for (int i = 1; i < 100; ++i)
        Tick();
    EXPECT_NE(text->At(-766, 576), nullptr);
    Tick();
    EXPECT_EQ(text->At(-766, 576), nullptr);
    graphics.Shutdown();
}

// Without a started graphics system the screenshot fails: the failure is logged and no message is
// drawn.
TEST_F(ConsoleProcess, FailedScreenshotSaysSo) {
    TapKey(scan::kPrintScreen);
    Tick();
    EXPECT_EQ(NewLog(), "Could not write a screenshot.\n");
    EXPECT_EQ(text->At(-766, 576), nullptr);
}

// The engine is scoped so that its destruction writes save/config.ini before the file is read. The
// file holds the history slot, its size and testvar, and a fresh engine reads the slot back.
TEST(ConsoleHistory, SurvivesInTheConfigurationFile) {
    CSaveFolder dir;
    CConsoleProcess::ResetRunState();
    {
        CEngine engine;
        engine.CreateProcessTable();
        engine.AddProcess("console", new CConsoleProcess);
        engine.SetDeveloperMode(true);
        // ToggleConsole opens the console without a key; the first Update attaches the input line
        // before the text is typed.
        engine.ToggleConsole();
        CProcess* console = engine.FindProcess("console");
        console->Update();
        for (char c : std::string("engine.testvar 5"))
            engine.GetInput().InsertChar(c);
        engine.GetInput().PressEnterKey();
        console->Update();
    }
    const std::string config = dir.Read("save/config.ini");
    EXPECT_NE(config.find(" consolebuffer0 \"engine.testvar 5\"\n"), std::string::npos);
    EXPECT_NE(config.find(" consolebuffersize \"1\"\n"), std::string::npos);
    EXPECT_NE(config.find(" testvar \"5\"\n"), std::string::npos);
    CEngine again;
    EXPECT_STREQ(again.GetVariable("consolebuffer0")->GetString(), "engine.testvar 5");
    CConsoleProcess::ResetRunState();
}

TEST(ConsoleBackground, RendererLoadsFromTheSampleData) {
    CSaveFolder dir;
    std::filesystem::create_directory_symlink(SourcePath("data"), dir.Path() / "data");
    // The resource caches are created before the engine and destroyed only after its processes, so
    // the background renderer can load from the linked data. It gets one animation and nothing is
    // logged.
    CreateResourceCaches();
    {
        CEngine engine;
        engine.CreateProcessTable();
        engine.AddProcess("console", new CConsoleProcess);
        const CEntity* background = engine.FindProcess("console")->FindEntity("background");
        ASSERT_NE(background->GetRenderer(), nullptr);
        EXPECT_EQ(background->GetAnimationTable().size(), 1u);
        engine.DestroyProcesses();
    }
    DestroyResourceCaches();
    EXPECT_EQ(dir.Log(), "");
}
