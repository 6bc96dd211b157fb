// A saved game's level state may hold any freeze ("wait"), where a skill
// cast writes two or three seconds at most: a billion ticks in a slot's
// level block stood the level still for good, and every save wrote it back.
// The state is read with the freeze held to the longest a cast makes.
#include "tests/world/save_slot_fixture.h"

#include <string>

namespace {

class LevelFreezeStateTest : public SaveSlotTest {};

} // namespace

TEST_F(LevelFreezeStateTest, ASlotsHugeFreezeIsReadAsTheLongestACastMakes) {
    StartPlaying();
    ASSERT_TRUE(game->SaveGame("save1", "frozen"));
    std::string state = dir.Read("save/save1/forest.ls");
    const std::size_t block = state.find('}');
    ASSERT_NE(block, std::string::npos);
    dir.Write("save/save1/forest.ls", state.insert(block, " wait \"1000000000\"\n"));

    ASSERT_TRUE(game->LoadGame("save1"));
    EXPECT_EQ(LevelVariable("wait"), std::to_string(CLevel::kLongestCastFreeze));
    ASSERT_TRUE(game->SaveGame("save2", "saved again"));
    const std::string saved = dir.Read("save/save2/forest.ls");
    EXPECT_EQ(saved.find("1000000000"), std::string::npos);
    EXPECT_NE(saved.find(" wait \"" + std::to_string(CLevel::kLongestCastFreeze) + "\""), std::string::npos);
}
