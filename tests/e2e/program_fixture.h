// The korva program under test: a virtual display of the test's own (other
// tests' windows carry the same title), a fresh working folder that sees the
// repository's data/, and the waits and keys the tests drive it with.
// Skipped without a display.
//
// The tests keep the game's time, not the wall clock's: a wait lasts so many
// frames of the game's window (one after every pass of its loop that ran a
// tick), so a busy machine that plays fewer ticks a second gives a step as
// much of the game's time as an idle one. The wall clock is only the guard
// against a game that stopped showing frames altogether.
//
// The game drops the keys that arrive while it resets its input (at a screen
// change, a level start, the console handing the input back), and a loaded
// machine makes those moments long: a key is sent again until the game shows
// that it took it (a file it writes, a log line, pixels), never after a fixed
// wait.
#pragma once

#include "tests/e2e/korva_process.h"
#include "tests/e2e/x11_client.h"
#include "platform/tests/private_display.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_count.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Waits with no window to count frames by (the window to appear, the focus,
// the program to end), on the wall clock: generous, as guards against a hang.
inline constexpr int kTimeoutMs = 20000;
inline constexpr int kLongTimeoutMs = 60000;
// What the game may take to show a step, in frames of its window: 30 a
// second on an idle machine.
inline constexpr int kFrames = 600;
// Walking, a level change, a chain of keys.
inline constexpr int kLongFrames = 1800;
// A key whose effect has not shown by then is sent again. Long enough that
// a key taken by the game is not taken twice (a second F9 would load again,
// a second grave close the console).
inline constexpr int kKeyRetryFrames = 240;
// After a move of the pointer or a key, frames enough that a whole pass of
// the game's loop began after it: the frame that shows next may come from a
// pass that read its input before the move arrived, as may the one after it.
inline constexpr int kInputTakenFrames = 3;
// The guard against a hang only: a game that shows no frame for this long
// (a level loads in seconds) has stopped.
inline constexpr int kHangMs = 60000;
// The globals of the quick save (F5), under the test's folder.
inline constexpr const char* kQuickSaveGlobals = "save/quicksave/globals.gs";

// Character creation's seven points as spent on strength, agility,
// constitution and wisdom.
struct SCreationPoints {
    int strength = 7, agility = 0, constitution = 0, wisdom = 0;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* shared = std::getenv("DISPLAY");
        if (!shared || !*shared)
            GTEST_SKIP() << "no DISPLAY";
        // A display of our own: other tests' windows carry the same title.
        display_ = std::make_unique<CPrivateDisplay>();
        if (!display_->IsRunning())
            GTEST_SKIP() << "no Xvfb";
        std::filesystem::create_directory_symlink(SourcePath("data"), dir_.Path() / "data");
        setenv("KORVA_MSGBOX", "ok", 1);
        setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    // The program sends what it and its libraries print (a sanitizer's
    // report among them) into its session log: a failed test shows the
    // log's end, since the folder goes with the test.
    void TearDown() override {
        if (!HasFailure())
            return;
        const std::string log = dir_.Read("save/session.log");
        constexpr std::size_t kShown = 8000;
        std::fprintf(stderr, "--- the end of save/session.log:\n%s\n---\n",
                     log.substr(log.size() > kShown ? log.size() - kShown : 0).c_str());
    }

    // ---- The game's time: frames of its window ----
    long Frames() const { return frames_ ? frames_->GetCount() : 0; }
    // True once the condition holds; false once the window has shown this
    // many frames without it, or none for a long while.
    template <class Condition> bool WaitShown(Condition condition, int frames = kFrames) const {
        const long start = Frames();
        long last = start;
        auto lastShown = std::chrono::steady_clock::now();
        for (;;) {
            if (condition())
                return true;
            const long now = Frames();
            if (now - start >= frames)
                return false;
            if (now != last) {
                last = now;
                lastShown = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - lastShown > std::chrono::milliseconds(kHangMs)) {
                if (!hung_)
                    ADD_FAILURE() << "the game showed no frame for " << kHangMs / 1000 << " s";
                hung_ = true;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // True once the window has shown that many more frames.
    bool WaitForFrames(int count) const {
        const long target = Frames() + count;
        return WaitShown([&] { return Frames() >= target; }, count + 1);
    }

    // The key down for so many frames (as many ticks at least), then up, as
    // a player holds it.
    bool HoldKey(unsigned long window, const std::string& key, int frames) const {
        if (!WaitUntil([&] { return GetFocusedX11Window() == window; }, kTimeoutMs))
            return false;
        if (std::system(("xdotool keydown " + key).c_str()) != 0)
            return false;
        const bool held = WaitForFrames(frames);
        return std::system(("xdotool keyup " + key).c_str()) == 0 && held;
    }

    // F5 with save/quicksave/ cleared first, again until `written` finds
    // there what the test reads. A save is built beside the slot and swapped
    // in whole: what is there is complete. The game shows no frame while it
    // writes, so an F5 that shows nothing for a few frames was dropped, and
    // a second save does no harm.
    template <class Written> bool QuickSave(unsigned long window, Written written) const {
        std::error_code error;
        std::filesystem::remove_all(dir_.Path() / "save/quicksave", error);
        return SendKeysUntil(window, "F5", written, kLongFrames, 30);
    }

    // Sends the keys, and again whenever the game has not shown within some
    // frames that it took them, until it has shown so many frames.
    template <class Taken>
    bool SendKeysUntil(unsigned long window, const std::string& keys, Taken taken, int frames = kLongFrames,
                       int retryFrames = kKeyRetryFrames) const {
        const long start = Frames();
        do {
            if (!SendKeys(window, keys))
                return false;
            if (WaitShown(taken, retryFrames))
                return true;
        } while (Frames() - start < frames && !hung_);
        return false;
    }
    // The keys one by one, each given to a pass of the game's loop of its
    // own (two pressed in one tick count as one).
    bool SendKeysOneByOne(unsigned long window, const std::string& keys) const {
        std::istringstream names(keys);
        for (std::string key; names >> key;)
            if (!SendKeys(window, key) || !WaitForFrames(kInputTakenFrames))
                return false;
        return true;
    }

    // Waits for exactly one window titled "Korva" that matches the test; the
    // frames it shows are counted from then on.
    template <class Match> std::optional<X11WindowInfo> WaitForWindow(CKorvaProcess& program, Match match) {
        std::optional<X11WindowInfo> found;
        WaitUntil(
            [&] {
                const std::vector<X11WindowInfo> windows = FindX11Windows("Korva");
                if (windows.size() == 1 && match(windows[0]))
                    found = windows[0];
                return found.has_value() || !program.IsRunning();
            },
            kLongTimeoutMs);
        frames_.reset();
        if (found) {
            frames_ = std::make_unique<CX11FrameCounter>(found->id);
            if (!frames_->IsCounting())
                ADD_FAILURE() << "the frames of the window cannot be counted (no DAMAGE extension)";
        }
        return found;
    }

    std::optional<X11WindowInfo> WaitForWindowOfSize(CKorvaProcess& program, int width, int height) {
        return WaitForWindow(program,
                             [&](const X11WindowInfo& w) { return w.width == width && w.height == height; });
    }

    // Types the keys through the server's test extension once the window
    // has the focus, as a player's keyboard would.
    static bool SendKeys(unsigned long window, const std::string& keys) {
        if (!WaitUntil([&] { return GetFocusedX11Window() == window; }, kTimeoutMs))
            return false;
        return std::system(("xdotool key " + keys).c_str()) == 0;
    }

    // Types the text the same way, one character a few milliseconds apart.
    static bool SendText(unsigned long window, const std::string& text) {
        if (!WaitUntil([&] { return GetFocusedX11Window() == window; }, kTimeoutMs))
            return false;
        return std::system(("xdotool type --delay 30 '" + text + "'").c_str()) == 0;
    }

    // The game's pointer moves by the mouse's relative motion, one unit a
    // pixel at "Sensitivity = 5" (config.ini): into the top left corner,
    // then to the point of the 1024 x 768 screen frame. True once the game
    // has read the moves, so that a click that follows lands there.
    bool MovePointerTo(int x, int y) const {
        const auto move = [this](int dx, int dy) {
            return std::system(
                       ("xdotool mousemove_relative -- " + std::to_string(dx) + " " + std::to_string(dy))
                           .c_str()) == 0 &&
                   WaitForFrames(1);
        };
        for (int i = 0; i < 3; ++i)
            if (!move(-400, -400))
                return false;
        return move(x / 2, y / 2) && move(x - x / 2, y - y / 2) && WaitForFrames(kInputTakenFrames);
    }
    // A mouse button pressed and let go where the pointer is (1 left, 3 right).
    static bool Click(int button = 1) {
        return std::system(("xdotool click " + std::to_string(button)).c_str()) == 0;
    }

    // One channel (0 red, 1 green, 2 blue) of a pixel of the window; -1
    // when it cannot be read.
    static int ColourAt(unsigned long window, int x, int y, int channel) {
        const long pixel = ReadX11Pixel(window, x, y);
        return pixel < 0 ? -1 : static_cast<int>((pixel >> (16 - 8 * channel)) & 0xff);
    }
    // The main menu of a 640 x 480 window takes keys once its doors are open
    // and the focused button's gold frame has faded in (its left edge stands
    // at (226, -400) of the menu).
    bool WaitForOpenMainMenu(unsigned long window) const {
        return WaitShown(
            [&] { return ColourAt(window, 141, 250, 0) > 180 && ColourAt(window, 141, 250, 2) < 150; });
    }

    // From the open main menu: new game, the seven points of character
    // creation (on strength unless spread otherwise), and Start. True once
    // the running game is written.
    bool StartNewGame(unsigned long window, SCreationPoints points = {}) {
        // The green of the figure in character creation's portrait.
        if (!SendKeysUntil(window, "Return", [&] {
                return ColourAt(window, 140, 300, 1) > ColourAt(window, 140, 300, 0) + 40;
            })) {
            ADD_FAILURE() << "character creation did not open";
            return false;
        }
        // The points row by row (the first four rows, strength to wisdom,
        // each a step down from the last), then down to Start: from the
        // first row five steps lead there, and a step down from Start stays
        // on it. Start takes no game while a point is left in the pool, so
        // when a dropped key left one, the points go again: eight steps up
        // lead back to the first row from anywhere in the column, and a point
        // given with the pool empty does nothing.
        std::string keys;
        for (const int row : {points.strength, points.agility, points.constitution, points.wisdom}) {
            for (int point = 0; point < row; ++point)
                keys += "Return ";
            keys += "Down ";
        }
        keys += "Down Down Down Down Down Down";
        const auto started = [&] { return std::filesystem::exists(dir_.Path() / "save/current/globals.gs"); };
        for (int attempt = 0; attempt < 4; ++attempt) {
            if (attempt > 0 && !SendKeysOneByOne(window, "Up Up Up Up Up Up Up Up"))
                return false;
            if (!SendKeysOneByOne(window, keys))
                return false;
            if (SendKeysUntil(window, "Return", started, 3 * kKeyRetryFrames))
                return true;
        }
        ADD_FAILURE() << "Start in character creation started no game\n" << dir_.Read("save/session.log");
        return false;
    }

    // ---- The developer console (the program started with -qorp) ----
    std::string Log() const { return dir_.Read("save/session.log"); }
    bool WaitForLog(const std::string& text, int frames = kFrames) const {
        return WaitShown([&] { return Log().find(text) != std::string::npos; }, frames);
    }
    std::size_t CountInLog(const std::string& text) const { return CountOf(Log(), text); }
    // The console's first opening prints the version banner. The key
    // toggles the console: it goes again only after a long wait.
    bool OpenConsole(unsigned long window) {
        return SendKeysUntil(
            window, "grave", [&] { return Log().find("Korva version") != std::string::npos; }, kLongFrames,
            2 * kKeyRetryFrames);
    }
    // Types the line and Return until the console echoes it. The console
    // hands the input back as it opens, and what is typed in that moment is
    // dropped: a line that lost keys runs as another command (unknown,
    // harmless), one that lost its Return stays on the line and is cleared.
    bool TypeLine(unsigned long window, const std::string& line) {
        const std::string echo = "]" + line + "\n";
        const std::size_t before = CountInLog(echo);
        std::string clear = "--delay 5";
        for (std::size_t i = 0; i < line.size() + 8; ++i)
            clear += " BackSpace";
        const long start = Frames();
        do {
            if (!SendText(window, line) || !SendKeys(window, "Return"))
                return false;
            if (WaitShown([&] { return CountInLog(echo) > before; }, kKeyRetryFrames))
                return true;
            if (!SendKeys(window, clear))
                return false;
        } while (Frames() - start < kLongFrames && !hung_);
        return false;
    }

    CTempDir dir_;
    std::unique_ptr<CPrivateDisplay> display_;
    // The frames of the window the test drives, and whether it stopped
    // showing any.
    std::unique_ptr<CX11FrameCounter> frames_;
    mutable bool hung_ = false;
};
