// The window's events as engine and device calls, with the engine real and
// the devices recorded; the window settings a pass asks for; the developer
// switch; the worker threads' stop and wake-up.
#include "platform/events.h"
#include "platform/key_scancodes.h"
#include "platform/timer.h"
#include "runtime/engine.h"
#include "runtime/shell/shell.h"
#include "runtime/shell/shell_events.h"
#include "runtime/shell/shell_flags.h"
#include "runtime/shell/shell_pass.h"
#include "runtime/shell/worker_thread.h"
#include "tests/runtime/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

using platform::EditKey;
using platform::Event;
using platform::EventKind;

namespace {

// Counts each device-control call so the tests can check how often devices were suspended, resumed
// or had their media stopped; backBufferBits is what GetBackBufferBits reports, and the
// display-mode cases set it per case.
class CRecordedDevices : public CDeviceControl {
public:
    void ResumeDevices() override { ++resumes; }
    void SuspendDevices() override { ++suspends; }
    void StopMediaLocked() override { ++mediaStops; }
    int GetBackBufferBits() const override { return backBufferBits; }

    int resumes = 0;
    int suspends = 0;
    int mediaStops = 0;
    int backBufferBits = 32;
};

// The scan code defaults to 0; the Escape and grave-accent tests pass their own scan codes.
Event Key(EventKind kind, EditKey key, int scanCode = 0) {
    Event event{kind};
    event.key = key;
    event.scanCode = scanCode;
    return event;
}

Event Character(char c) {
    Event event{EventKind::Character};
    event.character = c;
    return event;
}

class ShellEvents : public ::testing::Test {
protected:
    // Each test starts with an active window, ready devices, windowed mode, no movie and no
    // pending input reset.
    ShellEvents() {
        g_moviePlaying = false;
        g_inputResetPending = false;
        g_windowActive = true;
        g_deviceReady = true;
        g_fullscreen = false;
    }
    // Leaves the shell globals with an input reset pending, the window inactive and the devices
    // not ready.
    ~ShellEvents() override {
        g_moviePlaying = false;
        g_inputResetPending = true;
        g_windowActive = false;
        g_deviceReady = false;
        g_fullscreen = false;
    }

    void Handle(const Event& event) { HandleWindowEvent(event, engine, devices); }

    CSaveFolder dir;
    CEngine engine;
    CRecordedDevices devices;
};

// Trace from "abc" with the cursor at 3: Left moves it to 2, Backspace removes 'b' (giving "ac",
// cursor 1), and Delete removes the 'c' under the cursor, leaving "a". After that, End puts the
// cursor at the line's length, 1.
TEST_F(ShellEvents, KeyDownEditsTheLineAndPressesTheMenuKeys) {
    char line[16] = "abc";
    engine.GetInput().SetInputLine(line, sizeof line, 3);
    Handle(Key(EventKind::KeyDown, EditKey::Left));
    Handle(Key(EventKind::KeyDown, EditKey::Backspace));
    EXPECT_STREQ(line, "ac");
    Handle(Key(EventKind::KeyDown, EditKey::Delete));
    EXPECT_STREQ(line, "a");
    Handle(Key(EventKind::KeyDown, EditKey::Home));
    EXPECT_EQ(engine.GetInput().GetInputCursor(), 0);
    Handle(Key(EventKind::KeyDown, EditKey::End));
    EXPECT_EQ(engine.GetInput().GetInputCursor(), 1);
    Handle(Key(EventKind::KeyDown, EditKey::Right)); // already at the end
    EXPECT_EQ(engine.GetInput().GetInputCursor(), 1);

    // Pairs each menu key with the CEngineInput member that takes it; the loop calls each through
    // its member pointer.
    const struct {
        EditKey key;
        bool (CEngineInput::*take)();
    } menuKeys[] = {
        {EditKey::Up, &CEngineInput::TakeUpKey},         {EditKey::Down, &CEngineInput::TakeDownKey},
        {EditKey::PageUp, &CEngineInput::TakePageUpKey}, {EditKey::PageDown, &CEngineInput::TakePageDownKey},
        {EditKey::Tab, &CEngineInput::TakeTabKey},       {EditKey::Enter, &CEngineInput::TakeEnterKey},
    };
    for (const auto& entry : menuKeys) {
        Handle(Key(EventKind::KeyDown, entry.key));
        // The key's value is streamed so that a failure names the key.
        EXPECT_TRUE((engine.GetInput().*entry.take)()) << static_cast<int>(entry.key);
    }
    // Escape acts on its release, not on its press.
    Handle(Key(EventKind::KeyDown, EditKey::Escape, platform::scan::kEscape));
    EXPECT_FALSE(engine.GetInput().TakeEscapeKey());
}

TEST_F(ShellEvents, TypedCharactersGoIntoTheLineButNeverTheGraveAccent) {
    char line[16] = "";
    engine.GetInput().SetInputLine(line, sizeof line, 0);
    // Of these, 'a', ' ', '~' and 'Z' are kept; the grave accent, the tab and '\x7f' are dropped,
    // giving "a ~Z".
    for (const char c : {'a', ' ', '~', '`', '\t', '\x7f', 'Z'})
        Handle(Character(c));
    EXPECT_STREQ(line, "a ~Z");
}

TEST_F(ShellEvents, MovieOrPendingInputResetSilencesTypingAndKeyDowns) {
    // The two passes set exactly one of the two flags each, so each flag on its own must silence
    // the typed character and the Enter key.
    for (const bool movie : {true, false}) {
        g_moviePlaying = movie;
        g_inputResetPending = !movie;
        char line[16] = "";
        engine.GetInput().SetInputLine(line, sizeof line, 0);
        Handle(Character('a'));
        Handle(Key(EventKind::KeyDown, EditKey::Enter));
        EXPECT_STREQ(line, "") << "movie " << movie;
        EXPECT_FALSE(engine.GetInput().TakeEnterKey()) << "movie " << movie;
    }
}

TEST_F(ShellEvents, EscapeReleaseStopsAMovieInsteadOfReachingTheGame) {
    const Event escape = Key(EventKind::KeyUp, EditKey::Escape, platform::scan::kEscape);
    Handle(escape);
    EXPECT_TRUE(engine.GetInput().TakeEscapeKey());
    EXPECT_EQ(devices.mediaStops, 0);

    // While a movie plays, the Escape release stops the media (counted once) and is not handed to
    // the game, even with an input reset pending.
    g_moviePlaying = true;
    g_inputResetPending = true; // a movie's Escape counts even then
    Handle(escape);
    EXPECT_FALSE(engine.GetInput().TakeEscapeKey());
    EXPECT_EQ(devices.mediaStops, 1);

    // The reset flag set above is still on, so without a movie this release does not reach the
    // game either.
    g_moviePlaying = false;
    Handle(escape);
    EXPECT_FALSE(engine.GetInput().TakeEscapeKey());
}

TEST_F(ShellEvents, ConsoleKeyReleaseOutsideMovies) {
    const Event grave = Key(EventKind::KeyUp, EditKey::None, platform::scan::kGrave);
    // Pressing the grave-accent key does nothing; only its release raises the console key, and not
    // while a movie plays.
    Handle(Key(EventKind::KeyDown, EditKey::None, platform::scan::kGrave));
    EXPECT_FALSE(engine.GetInput().TakeConsoleKey());
    Handle(grave);
    EXPECT_TRUE(engine.GetInput().TakeConsoleKey());
    g_moviePlaying = true;
    Handle(grave);
    EXPECT_FALSE(engine.GetInput().TakeConsoleKey());
}

TEST_F(ShellEvents, AltEnterSwitchesTheDisplayModeAndRestartsKeepingTheGame) {
    const struct {
        bool fullscreen;
        int backBufferBits;
        int expectedMode;
    } cases[] = {{false, 16, 1}, {false, 32, 2}, {true, 32, 0}, {true, 16, 0}};
    for (const auto& c : cases) {
        // Each case uses a fresh save folder and engine, because the toggle leaves the engine
        // quitting and restarting.
        CSaveFolder folder;
        CEngine fresh;
        fresh.GetSettings().SetDisplaySettings(3, c.fullscreen ? 2 : 0, 2, 0, 3, 1);
        g_fullscreen = c.fullscreen;
        devices.backBufferBits = c.backBufferBits;
        const int stopsBefore = devices.mediaStops;
        HandleWindowEvent(Event{EventKind::ToggleFullscreen}, fresh, devices);
        EXPECT_EQ(fresh.GetSettings().GetDisplayMode(), c.expectedMode);
        // Only the display mode changes; the other five settings keep the values set at the start
        // of the case.
        EXPECT_EQ(fresh.GetSettings().GetDisplayResolution(), 3);
        EXPECT_EQ(fresh.GetSettings().GetTextureMode(), 2);
        EXPECT_EQ(fresh.GetSettings().GetTextureQuality(), 0);
        EXPECT_EQ(fresh.GetSettings().GetTextureFilter(), 3);
        EXPECT_EQ(fresh.GetSettings().GetDisplayMethod(), 1);
        EXPECT_TRUE(fresh.IsRestarting());
        EXPECT_TRUE(fresh.IsQuitting());
        // The restart keeps the current game by setting noerase_currentgame.
        EXPECT_TRUE(fresh.FindVariable("noerase_currentgame")->IsTrue());
        EXPECT_EQ(devices.mediaStops, stopsBefore + 1);
    }
}

TEST_F(ShellEvents, MaximisingAWindowGoesFullscreenOnlyFromWindowed) {
    // Windowed mode (0) with a 16-bit back buffer: maximising switches to mode 1 and restarts.
    engine.GetSettings().SetDisplaySettings(1, 0, 1, 1, 2, 0);
    devices.backBufferBits = 16;
    Handle(Event{EventKind::Maximize});
    EXPECT_EQ(engine.GetSettings().GetDisplayMode(), 1);
    EXPECT_TRUE(engine.IsRestarting());

    CSaveFolder folder;
    CEngine fullscreen;
    // Already fullscreen in mode 2: maximising leaves the mode alone and does not quit.
    fullscreen.GetSettings().SetDisplaySettings(1, 2, 1, 1, 2, 0);
    g_fullscreen = true;
    HandleWindowEvent(Event{EventKind::Maximize}, fullscreen, devices);
    EXPECT_EQ(fullscreen.GetSettings().GetDisplayMode(), 2);
    EXPECT_FALSE(fullscreen.IsQuitting());
}

TEST_F(ShellEvents, CloseAndAltF4StopTheMediaAndQuitWithoutRestart) {
    // The engine quits without a restart, and the media are stopped once.
    Handle(Event{EventKind::Quit});
    EXPECT_TRUE(engine.IsQuitting());
    EXPECT_FALSE(engine.IsRestarting());
    EXPECT_EQ(devices.mediaStops, 1);
}

TEST_F(ShellEvents, FocusChangesSuspendAndResumeTheDevicesOnce) {
    // The second event of each kind changes nothing, so each device call happens only on a real
    // change of focus.
    Handle(Event{EventKind::FocusLost});
    Handle(Event{EventKind::FocusLost});
    EXPECT_FALSE(g_windowActive);
    EXPECT_EQ(devices.suspends, 1);
    Handle(Event{EventKind::FocusGained});
    Handle(Event{EventKind::FocusGained});
    EXPECT_TRUE(g_windowActive);
    EXPECT_EQ(devices.resumes, 1);

    // Before the devices are up only the flag follows.
    g_deviceReady = false;
    Handle(Event{EventKind::FocusLost});
    EXPECT_FALSE(g_windowActive);
    EXPECT_EQ(devices.suspends, 1);
}

// Each resolution index gives a window size. Mode 0 is windowed with 32 bits, mode 1 is fullscreen
// with 16 bits, and mode 2 is fullscreen with 32 bits.
TEST_F(ShellEvents, WindowFollowsTheDisplaySettings) {
    const struct {
        int resolution, mode;
        int width, height;
        bool fullscreen;
        int colorBits;
    } cases[] = {
        {0, 0, 640, 480, false, 32},
        {1, 1, 800, 600, true, 16},
        {2, 2, 1024, 768, true, 32},
    };
    for (const auto& c : cases) {
        engine.GetSettings().SetDisplaySettings(c.resolution, c.mode, 1, 1, 2, 0);
        const platform::WindowSettings settings = MakeWindowSettings(engine);
        EXPECT_EQ(settings.title, "Korva");
        EXPECT_EQ(settings.width, c.width);
        EXPECT_EQ(settings.height, c.height);
        EXPECT_EQ(settings.fullscreen, c.fullscreen);
        EXPECT_EQ(settings.colorBits, c.colorBits);
    }
}

TEST(DeveloperSwitch, FoundAnywhereInTheCommandLine) {
    // The switch is matched as a case-sensitive substring, so "x-qorpy" counts, while "-QORP" and
    // "-qor p" do not.
    EXPECT_TRUE(HasDeveloperSwitch("-qorp"));
    EXPECT_TRUE(HasDeveloperSwitch("-window -qorp"));
    EXPECT_TRUE(HasDeveloperSwitch("x-qorpy"));
    EXPECT_FALSE(HasDeveloperSwitch(""));
    EXPECT_FALSE(HasDeveloperSwitch("-QORP"));
    EXPECT_FALSE(HasDeveloperSwitch("-qor p"));
}

// The worker body checks this flag every millisecond and returns once the test sets it.
std::atomic<bool> g_testWorkerMayEnd{false};

void TestWorkerBody() {
    while (!g_testWorkerMayEnd)
        platform::SleepMs(1);
}

bool HasWakeUp(const std::vector<Event>& reports) {
    return std::any_of(reports.begin(), reports.end(),
                       [](const Event& report) { return report.kind == EventKind::WakeUp; });
}

TEST(WorkerThread, ClearsItsFlagAndWakesTheEventPumpWhenItsBodyEnds) {
    platform::EventPump pump;
    std::atomic<bool> running{true};
    g_testWorkerMayEnd = false;
    // The program's window, left open by an earlier test, keeps the queue
    // alive with what it and the workers of earlier tests posted: that is
    // not this worker's, and the window may report at any time.
    std::vector<Event> reports;
    // Empties the queue of anything posted before this worker exists.
    pump.Poll(reports);
    {
        CWorkerThread worker(running, TestWorkerBody);
        bool wokenEarly = false;
        // For 20 ms, while the body is still looping, no WakeUp may arrive and the running flag
        // must stay set.
        const auto quiet = platform::GetTickCountMs() + 20;
        while (platform::GetTickCountMs() < quiet) {
            pump.Wait(reports, 5);
            wokenEarly = wokenEarly || HasWakeUp(reports);
        }
        EXPECT_FALSE(wokenEarly);
        EXPECT_TRUE(running);

        // Lets the body return, then waits up to five seconds in 100 ms slices for the WakeUp that
        // the ending worker posts and for its running flag to be cleared.
        g_testWorkerMayEnd = true;
        bool woken = false;
        const auto deadline = platform::GetTickCountMs() + 5000;
        while (!woken && platform::GetTickCountMs() < deadline) {
            pump.Wait(reports, 100);
            woken = HasWakeUp(reports);
        }
        EXPECT_TRUE(woken);
        EXPECT_FALSE(running);
    }
}

} // namespace
