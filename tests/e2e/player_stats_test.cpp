// The player's statistics in the real program on the sample data: a new
// game's quick save holds the sabre he starts with and a defence worked out
// from his equipment, and a little later (the sample's minutes are short)
// a second quick save shows him less rested.
#include "tests/e2e/program_fixture.h"
#include "tests/e2e/saved_level.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

class NewGameStatsTest : public ProgramTest {
protected:
    // F5, then waits until the quick save's globals are written again.
    bool QuickSave(unsigned long window) {
        return ProgramTest::QuickSave(
            window, [&] { return SavedGlobal(dir_.Read(kQuickSaveGlobals), "state_sleep").has_value(); });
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

    ASSERT_TRUE(QuickSave(window->id)) << "no quick save";
    const std::string first = dir_.Read(kQuickSaveGlobals);
    EXPECT_EQ(SavedGlobal(first, "prim_type"), "sabre");
    const std::optional<std::string> defence = SavedGlobal(first, "defense_total");
    ASSERT_TRUE(defence);
    EXPECT_GT(std::atoi(defence->c_str()), 0);
    const std::optional<std::string> rested = SavedGlobal(first, "state_sleep");
    ASSERT_TRUE(rested);

    // Two game minutes are 60 ticks of the sample clock: quick saves until
    // he shows it.
    std::optional<std::string> later;
    EXPECT_TRUE(WaitShown(
        [&] {
            later = QuickSave(window->id) ? SavedGlobal(dir_.Read(kQuickSaveGlobals), "state_sleep")
                                          : std::nullopt;
            return later && std::atoi(later->c_str()) <= std::atoi(rested->c_str()) - 2;
        },
        kLongFrames))
        << "rested " << *rested << ", later " << later.value_or("nothing");

    ASSERT_TRUE(SendCloseRequest(window->id));
    EXPECT_EQ(program.WaitForExit(kTimeoutMs), 0);
}
