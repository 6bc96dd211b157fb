// A skill cast in the real program: a new game starts with FOCUS selected;
// E casts it, the world waits while its glow plays, and a quick save (F5)
// after the freeze keeps the focus in force and less green energy.
#include "tests/e2e/program_fixture.h"
#include "tests/e2e/saved_level.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace {

// A globals value of a saved globals.gs, read as an integer.
std::optional<int> SavedInt(const std::string& text, const std::string& name) {
    const std::optional<std::string> value = SavedGlobal(text, name);
    if (!value)
        return std::nullopt;
    return std::atoi(value->c_str());
}

class SkillCastTest : public ProgramTest {
protected:
    // F5, then the saved globals once they are written again.
    std::string QuickSave(unsigned long window) {
        const std::filesystem::path globals = dir_.Path() / "save/quicksave/globals.gs";
        if (!ProgramTest::QuickSave(window, [&] { return std::filesystem::exists(globals); }))
            return "";
        // Written whole before the next look.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return dir_.Read("save/quicksave/globals.gs");
    }
};

} // namespace

TEST_F(SkillCastTest, FocusCastWithEIsInForceAfterTheFreezeAndPaidInGreen) {
    dir_.Write("save/config.ini",
               "DisplayResolution = 0\nDisplayMode = 0\n{\n vid_logo \"1\"\n vid_prologue \"1\"\n}\n");
    CKorvaProcess program;
    ASSERT_TRUE(program.Started());
    const std::optional<X11WindowInfo> window = WaitForWindowOfSize(program, 640, 480);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForOpenMainMenu(window->id)) << "the main menu did not open";
    ASSERT_TRUE(StartNewGame(window->id)) << "no game was started";
    std::this_thread::sleep_for(std::chrono::seconds(2));

    const std::string before = QuickSave(window->id);
    ASSERT_FALSE(before.empty()) << "no quick save";
    const std::optional<int> energy = SavedInt(before, "chakra_green");
    ASSERT_TRUE(energy) << before;
    EXPECT_EQ(before.find("\n skill_number"), std::string::npos);

    ASSERT_TRUE(SendKeys(window->id, "e"));
    // The freeze lasts 80 ticks (under three seconds).
    std::this_thread::sleep_for(std::chrono::milliseconds(3500));
    const std::string after = QuickSave(window->id);
    ASSERT_FALSE(after.empty()) << "no quick save after the cast";
    const std::optional<int> focus = SavedInt(after, "state_focus");
    ASSERT_TRUE(focus) << after;
    EXPECT_GT(*focus, 0);
    const std::optional<int> left = SavedInt(after, "chakra_green");
    ASSERT_TRUE(left);
    EXPECT_LT(*left, *energy);

    ASSERT_TRUE(SendCloseRequest(window->id));
    EXPECT_EQ(program.WaitForExit(kTimeoutMs), 0);
}
