// The skill chart in the real program: K opens it on a new game's brown
// proficiencies, a click on the first block's upgrade spends the brown
// point on it, Escape closes the chart, and a quick save (F5) keeps the
// raised level and the emptied pool. Each step waits for what the window
// shows, and a key or click the game dropped goes again.
#include "tests/e2e/program_fixture.h"
#include "tests/e2e/saved_level.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

class SkillChartProgram : public ProgramTest {
protected:
    std::string QuickSave(unsigned long window) {
        const std::filesystem::path globals = dir_.Path() / "save/quicksave/globals.gs";
        if (!ProgramTest::QuickSave(window, [&] { return std::filesystem::exists(globals); }))
            return "";
        return dir_.Read("save/quicksave/globals.gs");
    }
    // The brown disc at the root of the body figure (540, -664 of the
    // screen frame) stands over the HUD while the chart is open.
    static bool ChartOpen(unsigned long window) { return ColourAt(window, 334, 415, 0) > 100; }
    static bool ChartClosed(unsigned long window) {
        const int red = ColourAt(window, 334, 415, 0);
        return red >= 0 && red < 90;
    }
    // The first block's upgrade arrow glows gold under the pointer while a
    // point can be spent on it; it is brown otherwise.
    static bool UpgradeGlows(unsigned long window) {
        return ColourAt(window, 435, 74, 0) > 180 && ColourAt(window, 435, 74, 2) < 120;
    }
    // The game's pointer moves by the mouse's relative motion, one unit a
    // pixel at sensitivity 5: into the top left corner, then to the point of
    // the 1024 x 768 screen frame.
    static bool PointAt(int x, int y) {
        for (int i = 0; i < 3; ++i)
            if (!Move(-400, -400))
                return false;
        return Move(x / 2, y / 2) && Move(x - x / 2, y - y / 2);
    }
    static bool Move(int dx, int dy) {
        const std::string move =
            "xdotool mousemove_relative -- " + std::to_string(dx) + " " + std::to_string(dy);
        return std::system(move.c_str()) == 0;
    }
    // Points again until the upgrade glows (motion that came while the game
    // reset its input was dropped), then clicks until the glow is gone: the
    // point is spent and the pool empty. A click more finds no point and
    // does nothing.
    bool SpendOnFirstUpgrade(unsigned long window) {
        const long start = Frames();
        do {
            if (!PointAt(690, 130))
                return false;
            if (!WaitShown([&] { return UpgradeGlows(window); }, kKeyRetryFrames))
                continue;
            if (std::system("xdotool click 1") != 0)
                return false;
            if (WaitShown([&] { return !UpgradeGlows(window); }, kKeyRetryFrames))
                return true;
        } while (Frames() - start < kLongFrames && !hung_);
        return false;
    }
};

} // namespace

TEST_F(SkillChartProgram, KOpensTheChartWhereAPointIsSpent) {
    dir_.Write("save/config.ini", "DisplayResolution = 0\nDisplayMode = 0\nSensitivity = 5\n{\n vid_logo "
                                  "\"1\"\n vid_prologue \"1\"\n}\n");
    CKorvaProcess program;
    ASSERT_TRUE(program.Started());
    const std::optional<X11WindowInfo> window = WaitForWindowOfSize(program, 640, 480);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForOpenMainMenu(window->id)) << "the main menu did not open";
    ASSERT_TRUE(StartNewGame(window->id)) << "no game was started";

    ASSERT_TRUE(SendKeysUntil(window->id, "k", [&] { return ChartOpen(window->id); }))
        << "the chart did not open";
    ASSERT_TRUE(SpendOnFirstUpgrade(window->id))
        << "the upgrade never glowed under the pointer, or kept glowing";
    ASSERT_TRUE(SendKeysUntil(window->id, "Escape", [&] { return ChartClosed(window->id); }))
        << "the chart did not close";

    const std::string saved = QuickSave(window->id);
    ASSERT_FALSE(saved.empty()) << "no quick save";
    EXPECT_EQ(SavedGlobal(saved, "skill_level_brown0"), "2");
    EXPECT_EQ(SavedGlobal(saved, "skill_allocatable_brown"), "0");

    ASSERT_TRUE(SendCloseRequest(window->id));
    EXPECT_EQ(program.WaitForExit(kTimeoutMs), 0);
}
