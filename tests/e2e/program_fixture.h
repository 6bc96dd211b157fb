// The korva program under test: a virtual display of the test's own (other
// tests' windows carry the same title), a fresh working folder that sees the
// repository's data/, and the waits and keys the tests drive it with.
// Skipped without a display.
#pragma once

#include "tests/e2e/korva_process.h"
#include "tests/e2e/x11_client.h"
#include "platform/tests/private_display.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

inline constexpr int kTimeoutMs = 20000;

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

    // The key down for a while, then up, as a player holds it.
    static bool HoldKey(unsigned long window, const std::string& key, std::chrono::milliseconds time) {
        if (!WaitUntil([&] { return GetFocusedX11Window() == window; }, kTimeoutMs))
            return false;
        if (std::system(("xdotool keydown " + key).c_str()) != 0)
            return false;
        std::this_thread::sleep_for(time);
        return std::system(("xdotool keyup " + key).c_str()) == 0;
    }

    // F5 with save/quicksave/ cleared first, then waits until `written`
    // finds there what the test reads.
    template <class Written> bool QuickSave(unsigned long window, Written written) {
        std::error_code error;
        std::filesystem::remove_all(dir_.Path() / "save/quicksave", error);
        return SendKeys(window, "F5") && WaitUntil(written, kTimeoutMs);
    }

    // Waits for exactly one window titled "Korva" that matches the test.
    template <class Match> std::optional<X11WindowInfo> WaitForWindow(CKorvaProcess& program, Match match) {
        std::optional<X11WindowInfo> found;
        WaitUntil(
            [&] {
                const std::vector<X11WindowInfo> windows = FindX11Windows("Korva");
                if (windows.size() == 1 && match(windows[0]))
                    found = windows[0];
                return found.has_value() || !program.IsRunning();
            },
            kTimeoutMs);
        return found;
    }

    std::optional<X11WindowInfo> WaitForWindowOfSize(CKorvaProcess& program, int width, int height) {
        return WaitForWindow(program,
                             [&](const X11WindowInfo& w) { return w.width == width && w.height == height; });
    }

    // Types the keys through the server's test extension once the window
    // has the focus, as a player's keyboard would.
    static bool SendKeys(unsigned long window, const char* keys) {
        if (!WaitUntil([&] { return GetFocusedX11Window() == window; }, kTimeoutMs))
            return false;
        const std::string command = std::string("xdotool key ") + keys;
        return std::system(command.c_str()) == 0;
    }

    // Types the text the same way, one character a few milliseconds apart.
    static bool SendText(unsigned long window, const std::string& text) {
        if (!WaitUntil([&] { return GetFocusedX11Window() == window; }, kTimeoutMs))
            return false;
        return std::system(("xdotool type --delay 30 '" + text + "'").c_str()) == 0;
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
    static bool WaitForOpenMainMenu(unsigned long window) {
        return WaitUntil(
            [&] { return ColourAt(window, 141, 250, 0) > 180 && ColourAt(window, 141, 250, 2) < 150; },
            kTimeoutMs);
    }

    // From the open main menu: new game, seven points on strength in
    // character creation, and Start. True once the running game is written.
    bool StartNewGame(unsigned long window) {
        if (!SendKeys(window, "Return"))
            return false;
        // The green of the figure in character creation's portrait.
        if (!WaitUntil([&] { return ColourAt(window, 140, 300, 1) > ColourAt(window, 140, 300, 0) + 40; },
                       kTimeoutMs))
            return false;
        if (!SendKeys(window, "--delay 150 Return Return Return Return Return Return Return "
                              "Down Down Down Down Down Down Return"))
            return false;
        return WaitUntil([&] { return std::filesystem::exists(dir_.Path() / "save/current/globals.gs"); },
                         kTimeoutMs);
    }

    CTempDir dir_;
    std::unique_ptr<CPrivateDisplay> display_;
};
