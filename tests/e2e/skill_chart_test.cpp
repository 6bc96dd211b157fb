// The skill chart in the real program: K opens it on a new game's brown
// proficiencies, a click on the first block's upgrade spends the brown
// point on it, Escape closes the chart, and a quick save (F5) keeps the
// raised level and the emptied pool.
#include "tests/e2e/program_fixture.h"
#include "tests/e2e/saved_level.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace {

class SkillChartProgram : public ProgramTest {
protected:
    std::string QuickSave(unsigned long window) {
        const std::filesystem::path globals = dir_.Path() / "save/quicksave/globals.gs";
        if (!ProgramTest::QuickSave(window, [&] { return std::filesystem::exists(globals); }))
            return "";
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return dir_.Read("save/quicksave/globals.gs");
    }
    // The game's pointer moves by the mouse's relative motion, one unit a
    // pixel at sensitivity 5: into the top left corner, then to the point of
    // the 1024 x 768 screen frame; a click there.
    static bool ClickAt(int x, int y) {
        for (int i = 0; i < 3; ++i)
            if (!Move(-400, -400))
                return false;
        if (!Move(x / 2, y / 2) || !Move(x - x / 2, y - y / 2))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return std::system("xdotool click 1") == 0;
    }
    static bool Move(int dx, int dy) {
        const std::string move =
            "xdotool mousemove_relative -- " + std::to_string(dx) + " " + std::to_string(dy);
        const bool moved = std::system(move.c_str()) == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return moved;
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
    std::this_thread::sleep_for(std::chrono::seconds(2));

    ASSERT_TRUE(SendKeys(window->id, "k"));
    // The brown disc at the root of the body figure (540, -664) fades in.
    ASSERT_TRUE(WaitUntil([&] { return ColourAt(window->id, 334, 415, 0) > 100; }, kTimeoutMs))
        << "the chart did not open";
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_TRUE(ClickAt(690, 130));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(SendKeys(window->id, "Escape"));
    std::this_thread::sleep_for(std::chrono::seconds(1));

    const std::string saved = QuickSave(window->id);
    ASSERT_FALSE(saved.empty()) << "no quick save";
    EXPECT_EQ(SavedGlobal(saved, "skill_level_brown0"), "2");
    EXPECT_EQ(SavedGlobal(saved, "skill_allocatable_brown"), "0");

    ASSERT_TRUE(SendCloseRequest(window->id));
    EXPECT_EQ(program.WaitForExit(kTimeoutMs), 0);
}
