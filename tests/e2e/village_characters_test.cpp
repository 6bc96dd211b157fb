// The village's people in the real program: a new game, a quick save (F5),
// and the saved village holds every sample character with the variables
// that make it what it is, its health filled in on entering the level, and
// the walker off his starting spot.
#include "tests/e2e/program_fixture.h"
#include "tests/e2e/saved_level.h"

#include <filesystem>
#include <optional>
#include <string>

namespace {

constexpr const char* kSavedVillage = "save/quicksave/village.ls";

struct SavedValue {
    const char* entity;
    const char* variable;
    const char* value;
};

const SavedValue kCharacters[] = {
    {"npc_guard", "behavior", "melee_fight"},
    {"npc_guard", "side", "hostile"},
    {"npc_guard", "health_total", "24"},
    {"npc_archer", "behavior", "range_fight"},
    {"npc_archer", "attack_rs0", "data/specialfx/arrow.rs"},
    {"npc_archer", "health_total", "16"},
    {"npc_villager", "behavior", "idle"},
    {"npc_villager", "talk_message", "Welcome, stranger. Keep out of the guards' yard in the south-east."},
    {"npc_villager", "num_talk_random", "2"},
    {"npc_merchant", "is_merchant", "1"},
    {"npc_merchant", "container_item0", "apple"},
    {"npc_walker", "behavior", "walker"},
    {"npc_walker", "walk_num_points", "3"},
    {"npc_walker", "health_total", "12"},
};

class VillageCharactersTest : public ProgramTest {
protected:
    // F5, then waits until the quick save's village holds the walker.
    bool QuickSave(unsigned long window) {
        return ProgramTest::QuickSave(window, [&] {
            return std::filesystem::exists(dir_.Path() / kSavedVillage) &&
                   SavedEntityVariable(dir_.Read(kSavedVillage), "npc_walker", "position_x").has_value();
        });
    }
};

} // namespace

TEST_F(VillageCharactersTest, AQuickSaveKeepsEverySampleCharacterWithItsVariables) {
    dir_.Write("save/config.ini",
               "DisplayResolution = 0\nDisplayMode = 0\n{\n vid_logo \"1\"\n vid_prologue \"1\"\n}\n");

    CKorvaProcess program;
    ASSERT_TRUE(program.Started());
    const std::optional<X11WindowInfo> window = WaitForWindowOfSize(program, 640, 480);
    ASSERT_TRUE(window);
    ASSERT_TRUE(WaitForOpenMainMenu(window->id)) << "the main menu did not open";
    ASSERT_TRUE(StartNewGame(window->id)) << "no game was started";

    // The walker sets out on his rounds after a short wait (60 ticks): save
    // every two seconds of the game's time until he has.
    std::string saved;
    for (int attempt = 0; attempt < 10; ++attempt) {
        ASSERT_TRUE(WaitForFrames(60));
        ASSERT_TRUE(QuickSave(window->id)) << "no quick save";
        saved = dir_.Read(kSavedVillage);
        if (SavedEntityVariable(saved, "npc_walker", "position_x") != "600")
            break;
    }
    EXPECT_NE(SavedEntityVariable(saved, "npc_walker", "position_x"), "600") << "the walker never set out";
    for (const SavedValue& c : kCharacters)
        EXPECT_EQ(SavedEntityVariable(saved, c.entity, c.variable), c.value) << c.entity << "." << c.variable;

    ASSERT_TRUE(SendCloseRequest(window->id));
    EXPECT_EQ(program.WaitForExit(kTimeoutMs), 0);
}
