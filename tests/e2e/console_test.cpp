// The developer console in the real korva program: started with -qorp on a
// virtual display of its own, the grave-accent key opens the console, a
// typed line sets an engine variable, "quit" ends the program, and the
// variable and the console history are in save/config.ini afterwards.
// Skipped without a display.
#include "tests/e2e/korva_process.h"
#include "tests/e2e/x11_client.h"
#include "platform/tests/private_display.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <chrono>
#include <thread>

namespace {

constexpr int kTimeoutMs = 20000;

class ConsoleProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* shared = std::getenv("DISPLAY");
        if (!shared || !*shared)
            GTEST_SKIP() << "no DISPLAY";
        display_ = std::make_unique<CPrivateDisplay>();
        if (!display_->IsRunning())
            GTEST_SKIP() << "no Xvfb";
        std::filesystem::create_directory_symlink(SourcePath("data"), dir_.Path() / "data");
        setenv("KORVA_MSGBOX", "ok", 1);
        setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }

    // Runs xdotool once the window has the focus.
    static bool Xdotool(unsigned long window, const std::string& arguments) {
        if (!WaitUntil([&] { return GetFocusedX11Window() == window; }, kTimeoutMs))
            return false;
        return std::system(("xdotool " + arguments).c_str()) == 0;
    }

    CTempDir dir_;
    std::unique_ptr<CPrivateDisplay> display_;
};

TEST_F(ConsoleProgramTest, TypedLineSetsAnEngineVariableThatIsSavedOnQuit) {
    dir_.Write("save/config.ini", "DisplayResolution = 0\nDisplayMode = 0\n");

    CKorvaProcess program({"-qorp"});
    ASSERT_TRUE(program.Started());
    std::optional<X11WindowInfo> window;
    WaitUntil(
        [&] {
            const std::vector<X11WindowInfo> windows = FindX11Windows("Korva");
            if (windows.size() == 1 && windows[0].width == 640)
                window = windows[0];
            return window.has_value() || !program.IsRunning();
        },
        kTimeoutMs);
    ASSERT_TRUE(window) << "no 640x480 window titled Korva appeared";

    // The main loop runs once the frames are black; a key that arrives
    // while the input is being reset (focus, start-up) is dropped, so the
    // key is sent again until the console's first opening shows the
    // version banner.
    ASSERT_TRUE(WaitUntil([&] { return ReadX11Pixel(window->id, 320, 240) == 0; }, kTimeoutMs));
    const auto opened = [&] {
        return dir_.Read("save/session.log").find("Korva version") != std::string::npos;
    };
    for (int attempt = 0; attempt < 5 && !opened(); ++attempt) {
        ASSERT_TRUE(Xdotool(window->id, "key grave"));
        WaitUntil(opened, 2000);
    }
    ASSERT_TRUE(opened()) << dir_.Read("save/session.log");
    // Opening gives the input hold back, which resets the input until the
    // next tick's poll: characters typed in that moment are dropped.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(Xdotool(window->id, "type --delay 30 'engine.testvar 5'"));
    ASSERT_TRUE(Xdotool(window->id, "key Return"));
    ASSERT_TRUE(WaitUntil(
        [&] { return dir_.Read("save/session.log").find("]engine.testvar 5\n") != std::string::npos; },
        kTimeoutMs))
        << dir_.Read("save/session.log");
    ASSERT_TRUE(Xdotool(window->id, "type --delay 30 quit"));
    ASSERT_TRUE(Xdotool(window->id, "key Return"));
    EXPECT_EQ(program.WaitForExit(kTimeoutMs), 0);

    const std::string config = dir_.Read("save/config.ini");
    EXPECT_NE(config.find(" testvar \"5\"\n"), std::string::npos) << config;
    EXPECT_NE(config.find(" consolebuffer0 \"quit\"\n"), std::string::npos) << config;
    EXPECT_NE(config.find(" consolebuffer1 \"engine.testvar 5\"\n"), std::string::npos) << config;
}

} // namespace
