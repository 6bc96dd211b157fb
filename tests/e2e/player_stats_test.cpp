// The player's statistics in the real program on the sample data: a new
// game's quick save holds the sabre he starts with and a defence worked out
// from his equipment, and a little later (the sample's minutes are short)
// a second quick save shows him less rested.
#include "tests/e2e/program_fixture.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace {

constexpr const char* kSavedGlobals = "save/quicksave/globals.gs";

// The text of a globals variable as a saved globals file holds it.
std::optional<std::string> SavedValue(const std::string& text, const std::string& name) {
    const std::string key = "\n " + name + " \"";
    const std::size_t at = text.find(key);
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t start = at + key.size();
    const std::size_t end = text.find('"', start);
    if (end == std::string::npos)
        return std::nullopt;
    return text.substr(start, end - start);
}

class NewGameStatsTest : public ProgramTest {
protected:
    // F5, then waits until the quick save's globals are written again.
    bool QuickSave(unsigned long window) {
        std::error_code error;
        std::filesystem::remove_all(dir_.Path() / "save/quicksave", error);
        if (!SendKeys(window, "F5"))
            return false;
        return WaitUntil([&] { return SavedValue(dir_.Read(kSavedGlobals), "state_sleep").has_value(); },
                         kTimeoutMs);
    }
};

} // namespace

TEST_F(NewGameStatsTest, ANewGameStartsWithTheSabreAndADefenceAndGrowsTired) {
    dir_.Write("save/config.ini",
               "DisplayResolution = 0\nDisplayMode = 0\n{\n vid_logo \"1\"\n vid_prologue \"1\"\n}\n");

    CKorvaProcess program;
    ASSERT_TRUE(program.Started());
    const std::optional<X11WindowInfo> window = WaitForWindowOfSize(program, 640, 480);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForOpenMainMenu(window->id)) << "the main menu did not open";
    ASSERT_TRUE(StartNewGame(window->id)) << "no game was started";
    std::this_thread::sleep_for(std::chrono::seconds(2));

    ASSERT_TRUE(QuickSave(window->id)) << "no quick save";
    const std::string first = dir_.Read(kSavedGlobals);
    EXPECT_EQ(SavedValue(first, "prim_type"), "sabre");
    const std::optional<std::string> defence = SavedValue(first, "defense_total");
    ASSERT_TRUE(defence);
    EXPECT_GT(std::atoi(defence->c_str()), 0);
    const std::optional<std::string> rested = SavedValue(first, "state_sleep");
    ASSERT_TRUE(rested);

    // Two game minutes are four ticks of the sample clock; a second is
    // plenty.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_TRUE(QuickSave(window->id)) << "no second quick save";
    const std::optional<std::string> later = SavedValue(dir_.Read(kSavedGlobals), "state_sleep");
    ASSERT_TRUE(later);
    EXPECT_LE(std::atoi(later->c_str()), std::atoi(rested->c_str()) - 2);

    ASSERT_TRUE(SendCloseRequest(window->id));
    EXPECT_EQ(program.WaitForExit(kTimeoutMs), 0);
}
