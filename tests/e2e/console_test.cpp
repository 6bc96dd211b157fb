// The developer console in the real korva program: started with -qorp on a
// virtual display of its own, the grave-accent key opens the console, a
// typed line sets an engine variable, "quit" ends the program, and the
// variable and the console history are in save/config.ini afterwards.
// Skipped without a display.
#include "tests/e2e/program_fixture.h"

#include <optional>
#include <string>

namespace {

class ConsoleProgramTest : public ProgramTest {};

} // namespace

TEST_F(ConsoleProgramTest, TypedLineSetsAnEngineVariableThatIsSavedOnQuit) {
    dir_.Write("save/config.ini", "DisplayResolution = 0\nDisplayMode = 0\n");

    CKorvaProcess program({"-qorp"});
    ASSERT_TRUE(program.Started());
    const std::optional<X11WindowInfo> window = WaitForWindowOfSize(program, 640, 480);
    ASSERT_TRUE(window) << "no 640x480 window titled Korva appeared";

    // The main loop runs once the frames are black.
    ASSERT_TRUE(WaitShown([&] { return ReadX11Pixel(window->id, 320, 240) == 0; }));
    ASSERT_TRUE(OpenConsole(window->id)) << Log();
    ASSERT_TRUE(TypeLine(window->id, "engine.testvar 5")) << Log();
    // The console takes keys steadily now; "quit" goes again only if the
    // program is still running a while later.
    bool ended = false;
    for (int attempt = 0; attempt < 5 && !ended; ++attempt) {
        ASSERT_TRUE(SendText(window->id, "quit"));
        ASSERT_TRUE(SendKeys(window->id, "Return"));
        ended = WaitShown([&] { return !program.IsRunning(); }, 4 * kKeyRetryFrames);
        if (!ended) {
            ASSERT_TRUE(SendKeys(window->id, "--delay 5 BackSpace BackSpace BackSpace BackSpace BackSpace"));
        }
    }
    EXPECT_EQ(program.WaitForExit(kTimeoutMs), 0);

    const std::string config = dir_.Read("save/config.ini");
    EXPECT_NE(config.find(" testvar \"5\"\n"), std::string::npos) << config;
    EXPECT_NE(config.find(" consolebuffer0 \"quit\"\n"), std::string::npos) << config;
    EXPECT_NE(config.find(" consolebuffer1 \"engine.testvar 5\"\n"), std::string::npos) << config;
}
