// The village's spikes in the real program: a new game, S held walks the
// player south from the entry onto them, and while he stands there they
// spring and wound him; a quick save (F5) keeps less health than at the start.
#include "tests/e2e/program_fixture.h"
#include "tests/e2e/saved_level.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// A globals value of a saved globals.gs, read as a number.
std::optional<float> SavedNumber(const std::string& text, const std::string& name) {
    const std::optional<std::string> value = SavedGlobal(text, name);
    if (!value)
        return std::nullopt;
    return std::strtof(value->c_str(), nullptr);
}

// Where the spikes stand on the village level (the entry is 180 north).
// Their plate reaches 14 to either side and his body 6, so he stands on
// them while he is within 20 of their line; the walk aims for 12.
constexpr float kSpikesY = -1430.0f;
constexpr float kOnSpikes = 12.0f;

class VillageTrapsTest : public ProgramTest {
protected:
    // F5; then the saved globals and the saved village, once both are
    // written again.
    bool QuickSave(unsigned long window, std::string& globals, std::string& village) {
        const std::filesystem::path folder = dir_.Path() / "save/quicksave";
        if (!ProgramTest::QuickSave(window, [&] {
                return std::filesystem::exists(folder / "globals.gs") &&
                       std::filesystem::exists(folder / "village.ls");
            }))
            return false;
        globals = dir_.Read("save/quicksave/globals.gs");
        village = dir_.Read("save/quicksave/village.ls");
        return true;
    }
};

} // namespace

TEST_F(VillageTrapsTest, SpikesSouthOfTheEntryWoundThePlayerWhoStandsOnThem) {
    dir_.Write("save/config.ini",
               "DisplayResolution = 0\nDisplayMode = 0\n{\n vid_logo \"1\"\n vid_prologue \"1\"\n}\n");
    CKorvaProcess program;
    ASSERT_TRUE(program.Started());
    const std::optional<X11WindowInfo> window = WaitForWindowOfSize(program, 640, 480);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForOpenMainMenu(window->id)) << "the main menu did not open";
    ASSERT_TRUE(StartNewGame(window->id)) << "no game was started";

    std::string globals, village;
    ASSERT_TRUE(QuickSave(window->id, globals, village)) << "no quick save";
    const std::optional<float> health = SavedNumber(globals, "health_total");
    ASSERT_TRUE(health) << globals;

    // South until he stands on the spikes: held for some frames while they
    // are far (a frame follows one tick or, on a loaded machine, up to
    // four), then a tap at a time, which the game reads in one tick: a step
    // of 7.2, shorter than the spikes are wide.
    float y = 0.0f;
    for (int step = 0; step < 60; ++step) {
        const std::optional<std::string> saved = SavedEntityVariable(village, "player", "position_y");
        ASSERT_TRUE(saved) << village;
        y = std::strtof(saved->c_str(), nullptr);
        if (std::abs(y - kSpikesY) <= kOnSpikes)
            break;
        const char* const key = y > kSpikesY ? "s" : "w";
        const int frames = static_cast<int>((std::abs(y - kSpikesY) - kOnSpikes) / (4.0f * 7.2f));
        if (frames > 0)
            ASSERT_TRUE(HoldKey(window->id, key, frames));
        else
            ASSERT_TRUE(SendKeys(window->id, key));
        ASSERT_TRUE(QuickSave(window->id, globals, village));
    }
    ASSERT_LE(std::abs(y - kSpikesY), kOnSpikes) << "he never stood on the spikes (y " << y << ")";

    // The spikes stand up for one second in every three; he heals between
    // their blows, so look often: every few frames, for some game seconds.
    bool wounded = false;
    std::string seen;
    for (int look = 0; look < 60 && !wounded; ++look) {
        ASSERT_TRUE(WaitForFrames(8));
        ASSERT_TRUE(QuickSave(window->id, globals, village));
        const std::optional<float> left = SavedNumber(globals, "health_total");
        ASSERT_TRUE(left);
        wounded = *left < *health;
        seen += " " + std::to_string(*left) + "@" +
                SavedEntityVariable(village, "player", "position_y").value_or("?");
    }
    EXPECT_TRUE(wounded) << "health " << *health << ", then (health@y):" << seen;

    ASSERT_TRUE(SendCloseRequest(window->id));
    EXPECT_EQ(program.WaitForExit(kTimeoutMs), 0);
}
