// The player under the real program's keyboard: a new game, W held for a
// second walks him north from the village's entry, a quick load (F9) puts
// him back where the quick save (F5) found him, and Space takes him into his
// fight stance; quick saves keep all of it in save/quicksave. Verbose mode
// logs each level load.
//
// North of the entry he stays clear of the village's people, who might push
// him between the load and the next save.
#include "tests/e2e/program_fixture.h"
#include "tests/e2e/saved_level.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace {

constexpr const char* kStartLevel = "save/quicksave/village.ls";

struct Spot {
    float x = 0, y = 0;
};

std::ostream& operator<<(std::ostream& out, const Spot& spot) { return out << spot.x << ", " << spot.y; }

// The "position_x" and "position_y" the level state file keeps for the
// entity "player"; nothing when the file or a value is missing.
std::optional<Spot> SavedPlayerSpot(const std::string& text) {
    const std::optional<std::string> x = SavedEntityVariable(text, "player", "position_x");
    const std::optional<std::string> y = SavedEntityVariable(text, "player", "position_y");
    if (!x || !y)
        return std::nullopt;
    return Spot{std::strtof(x->c_str(), nullptr), std::strtof(y->c_str(), nullptr)};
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
                   SavedPlayerSpot(dir_.Read(kStartLevel)).has_value();
        });
    }
    // Where he stands once he has come to rest: quick saves until two in a
    // row find him at the same place (on a loaded machine the step of the
    // last tick the key was held can still be under way).
    std::optional<Spot> RestingSpot(unsigned long window) {
        std::optional<Spot> last;
        for (int save = 0; save < 20; ++save) {
            if (!QuickSave(window))
                return std::nullopt;
            const std::optional<Spot> spot = SavedPlayerSpot(dir_.Read(kStartLevel));
            if (spot && last && std::fabs(spot->x - last->x) < 0.01f && std::fabs(spot->y - last->y) < 0.01f)
                return spot;
            last = spot;
        }
        return std::nullopt;
    }
    // F9 until the game loads the level again (in verbose mode each load
    // says so in the session log; a save does not).
    bool QuickLoad(unsigned long window) {
        const std::size_t loads = CountInLog("Loading level:");
        return SendKeysUntil(window, "F9", [&] { return CountInLog("Loading level:") > loads; });
    }
    // The saved globals (kept for the failure's message) show him in his
    // fight stance.
    bool Fighting(unsigned long window) {
        if (!QuickSave(window))
            return false;
        savedGlobals = dir_.Read("save/quicksave/globals.gs");
        return SavedGlobal(savedGlobals, "state") == "fighting";
    }
    std::string savedGlobals;
};

} // namespace

TEST_F(PlayerControlTest, HoldingWWalksHimQuickLoadPutsHimBackAndSpaceTakesHimIntoTheFightStance) {
    dir_.Write("save/config.ini", "DisplayResolution = 0\nDisplayMode = 0\nVerboseMode = 1\n{\n vid_logo "
                                  "\"1\"\n vid_prologue \"1\"\n}\n");

    CKorvaProcess program;
    ASSERT_TRUE(program.Started());
    const std::optional<X11WindowInfo> window = WaitForWindowOfSize(program, 640, 480);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForOpenMainMenu(window->id)) << "the main menu did not open";
    ASSERT_TRUE(StartNewGame(window->id)) << "no game was started";

    ASSERT_TRUE(QuickSave(window->id)) << "no quick save";
    const std::optional<Spot> before = SavedPlayerSpot(dir_.Read(kStartLevel));
    ASSERT_TRUE(before);

    // W held for 30 frames (30 ticks or more), again while he has not come
    // far enough: a key pressed while the level starts is dropped.
    std::optional<Spot> after;
    for (int hold = 0; hold < 10 && !(after && after->y > before->y + 20.0f); ++hold) {
        ASSERT_TRUE(HoldKey(window->id, "w", 30));
        after = RestingSpot(window->id);
        ASSERT_TRUE(after) << "no second quick save, or he never came to rest";
    }
    EXPECT_GT(after->y, before->y + 20.0f) << "from " << *before;

    // Further north (a quick save shows how far), then the save that found
    // him at rest is put back in the slot and loaded: he stands where it had
    // him, not where he walked to nor at the level's entry.
    const std::filesystem::path slot = dir_.Path() / "save/quicksave";
    const std::filesystem::path kept = dir_.Path() / "save/kept";
    std::filesystem::copy(slot, kept, std::filesystem::copy_options::recursive);
    std::optional<Spot> walked;
    for (int hold = 0; hold < 10 && !(walked && walked->y > after->y + 150.0f); ++hold) {
        ASSERT_TRUE(HoldKey(window->id, "w", 30));
        walked = RestingSpot(window->id);
        ASSERT_TRUE(walked) << "no quick save further north";
    }
    std::filesystem::remove_all(slot);
    std::filesystem::copy(kept, slot, std::filesystem::copy_options::recursive);
    ASSERT_TRUE(QuickLoad(window->id)) << "no quick load";
    ASSERT_TRUE(QuickSave(window->id)) << "no quick save after the load";
    const std::optional<Spot> loaded = SavedPlayerSpot(dir_.Read(kStartLevel));
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(std::fabs(loaded->x - after->x) < 1.0f && std::fabs(loaded->y - after->y) < 1.0f)
        << "saved at " << *after << ", walked to " << *walked << ", loaded at " << *loaded;

    // Space once; again only when no quick save has shown the stance for a
    // long while (a second press would take him out of it).
    bool fighting = false;
    for (int press = 0; press < 3 && !fighting; ++press) {
        ASSERT_TRUE(SendKeys(window->id, "space"));
        fighting = WaitShown([&] { return Fighting(window->id); });
    }
    EXPECT_TRUE(fighting) << "state " << SavedGlobal(savedGlobals, "state").value_or("-") << ", detail "
                          << SavedGlobal(savedGlobals, "state_detail").value_or("-") << ", renderer set "
                          << SavedGlobal(savedGlobals, "renderer_index").value_or("-");

    ASSERT_TRUE(SendCloseRequest(window->id));
    EXPECT_EQ(program.WaitForExit(kTimeoutMs), 0);
}
