// The player under the real program's keyboard: a new game, D held for a
// second walks him east, a quick load (F9) puts him back where the quick
// save (F5) found him, and Space takes him into his fight stance; quick saves
// keep all of it in save/quicksave.
#include "tests/e2e/program_fixture.h"
#include "tests/e2e/saved_level.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace {

constexpr const char* kStartLevel = "save/quicksave/village.ls";

// The "position_x" the level state file keeps for the entity "player";
// nothing when the file or the value is missing.
std::optional<float> SavedPlayerX(const std::string& text) {
    const std::optional<std::string> x = SavedEntityVariable(text, "player", "position_x");
    if (!x)
        return std::nullopt;
    return std::strtof(x->c_str(), nullptr);
}

class PlayerControlTest : public ProgramTest {
protected:
    // F5, then waits until the quick save's start level and globals are
    // written again.
    bool QuickSave(unsigned long window) {
        const std::filesystem::path level = dir_.Path() / kStartLevel;
        return ProgramTest::QuickSave(window, [&] {
            return std::filesystem::exists(level) &&
                   std::filesystem::exists(dir_.Path() / "save/quicksave/globals.gs") &&
                   SavedPlayerX(dir_.Read(kStartLevel)).has_value();
        });
    }
    // F9, then waits until the load has written the running game's globals
    // afresh and the level has had a moment to start.
    bool QuickLoad(unsigned long window) {
        const std::filesystem::path globals = dir_.Path() / "save/current/globals.gs";
        std::error_code error;
        const auto written = std::filesystem::last_write_time(globals, error);
        if (error || !SendKeys(window, "F9"))
            return false;
        const bool loaded = WaitUntil(
            [&] {
                std::error_code now;
                return std::filesystem::last_write_time(globals, now) != written && !now;
            },
            kTimeoutMs);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        return loaded;
    }
};

} // namespace

TEST_F(PlayerControlTest, HoldingDWalksHimQuickLoadPutsHimBackAndSpaceTakesHimIntoTheFightStance) {
    dir_.Write("save/config.ini",
               "DisplayResolution = 0\nDisplayMode = 0\n{\n vid_logo \"1\"\n vid_prologue \"1\"\n}\n");

    CKorvaProcess program;
    ASSERT_TRUE(program.Started());
    const std::optional<X11WindowInfo> window = WaitForWindowOfSize(program, 640, 480);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForOpenMainMenu(window->id)) << "the main menu did not open";
    ASSERT_TRUE(StartNewGame(window->id)) << "no game was started";
    // The level fades in; give it a moment to take keys.
    std::this_thread::sleep_for(std::chrono::seconds(2));

    ASSERT_TRUE(QuickSave(window->id)) << "no quick save";
    const std::optional<float> before = SavedPlayerX(dir_.Read(kStartLevel));
    ASSERT_TRUE(before);

    ASSERT_TRUE(HoldKey(window->id, "d", std::chrono::seconds(1)));
    ASSERT_TRUE(QuickSave(window->id)) << "no second quick save";
    const std::optional<float> after = SavedPlayerX(dir_.Read(kStartLevel));
    ASSERT_TRUE(after);
    EXPECT_GT(*after, *before + 20.0f);

    // Further east, then the quick load: he stands where he was saved, not
    // where he walked to nor at the level's entry.
    ASSERT_TRUE(HoldKey(window->id, "d", std::chrono::seconds(1)));
    ASSERT_TRUE(QuickLoad(window->id)) << "no quick load";
    ASSERT_TRUE(QuickSave(window->id)) << "no quick save after the load";
    const std::optional<float> loaded = SavedPlayerX(dir_.Read(kStartLevel));
    ASSERT_TRUE(loaded);
    EXPECT_LT(std::fabs(*loaded - *after), 1.0f) << "saved at " << *after;

    ASSERT_TRUE(SendKeys(window->id, "space"));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_TRUE(QuickSave(window->id)) << "no third quick save";
    const std::string globals = dir_.Read("save/quicksave/globals.gs");
    EXPECT_NE(globals.find(" state \"fighting\""), std::string::npos) << globals;

    ASSERT_TRUE(SendCloseRequest(window->id));
    EXPECT_EQ(program.WaitForExit(kTimeoutMs), 0);
}
