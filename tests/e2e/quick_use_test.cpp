// The number keys in the real program: a new game starts with food in the
// first bar slot, and key 1 eats one of it, as the quick save shows.
#include "tests/e2e/program_fixture.h"
#include "tests/e2e/saved_level.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace {

class QuickUseProgramTest : public ProgramTest {
protected:
    bool QuickSave(unsigned long window) {
        return ProgramTest::QuickSave(window, [&] {
            return SavedGlobal(dir_.Read(kQuickSaveGlobals), "inventory_count0").has_value();
        });
    }
};

} // namespace

TEST_F(QuickUseProgramTest, KeyOneEatsTheFoodInTheFirstBarSlot) {
    dir_.Write("save/config.ini",
               "DisplayResolution = 0\nDisplayMode = 0\n{\n vid_logo \"1\"\n vid_prologue \"1\"\n}\n");

    CKorvaProcess program;
    ASSERT_TRUE(program.Started());
    const std::optional<X11WindowInfo> window = WaitForWindowOfSize(program, 640, 480);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForOpenMainMenu(window->id)) << "the main menu did not open";
    ASSERT_TRUE(StartNewGame(window->id)) << "no game was started";

    ASSERT_TRUE(QuickSave(window->id)) << "no quick save";
    const std::string before = dir_.Read(kQuickSaveGlobals);
    const std::optional<std::string> food = SavedGlobal(before, "inventory_item0");
    ASSERT_TRUE(food);
    EXPECT_EQ(SavedGlobal(before, "item_type_" + *food), "food");
    const int count = std::atoi(SavedGlobal(before, "inventory_count0").value_or("0").c_str());
    ASSERT_GE(count, 1);

    // 1 again only when the quick saves have not shown it taken for a while
    // (the level fading in drops keys; a second 1 taken would eat again).
    std::string after;
    ASSERT_TRUE(SendKeysUntil(window->id, "1", [&] {
        if (!QuickSave(window->id))
            return false;
        after = dir_.Read(kQuickSaveGlobals);
        return SavedGlobal(after, "inventory_count0") != SavedGlobal(before, "inventory_count0");
    })) << "1 ate nothing";
    EXPECT_EQ(SavedGlobal(after, "inventory_item0"), food);
    EXPECT_EQ(std::atoi(SavedGlobal(after, "inventory_count0").value_or("").c_str()), count - 1);

    ASSERT_TRUE(SendCloseRequest(window->id));
    EXPECT_EQ(program.WaitForExit(kTimeoutMs), 0);
}
