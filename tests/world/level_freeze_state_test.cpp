// A saved game's level state may hold any freeze ("wait"), where a skill
// cast writes two or three seconds at most: a billion ticks in a slot's
// level block stood the level still for good, and every save wrote it back.
// The state is read with the freeze held to the longest a cast makes.
//
// The state also says who holds the freeze and what scripts owe for it: a
// script's freeze read back as the game's own owed nothing, so a load let
// scripts hold the level still again at once. What a state says of it is
// held to what play can make of it.
#include "tests/world/save_slot_fixture.h"

#include "core/variables/variable.h"

#include <ostream>
#include <string>

namespace {

class LevelFreezeStateTest : public SaveSlotTest {
protected:
    // The slot's forest state with these lines added to its level block.
    void AddToSlotLevel(const std::string& slot, const std::string& lines) {
        const std::string path = "save/" + slot + "/forest.ls";
        std::string state = dir.Read(path);
        const std::size_t block = state.find('}');
        ASSERT_NE(block, std::string::npos);
        dir.Write(path, state.insert(block, lines));
    }
    void Tick() { engine->UpdateProcesses(); }
};

struct SFreezeStateCase {
    const char* name;
    const char* lines;     // added to the saved level's block, beside wait "85"
    const char* saved;     // what saving it again writes of the account
    const char* not_saved; // what it no longer holds
};

void PrintTo(const SFreezeStateCase& c, std::ostream* out) { *out << c.name; }

class FreezeStates : public LevelFreezeStateTest, public ::testing::WithParamInterface<SFreezeStateCase> {};

constexpr SFreezeStateCase kFreezeStates[] = {
    // Older saves: all of the freeze is the game's own, nothing owed.
    {"OlderSave", "", "", " wait_held "},
    {"ScriptsFreezeAndDebt", " wait_held \"0 340\"\n", " wait_held \"0 340\"", ""},
    {"HugeDebt", " wait_held \"0 1000000000\"\n", " wait_held \"0 680\"", "1000000000"},
    {"NegativeShares", " wait_held \"-5 -7\"\n", " wait_held \"0 0\"", "-5"},
    {"OwnBeyondTheFreeze", " wait_held \"1000 20\"\n", " wait_held \"85 20\"", "1000"},
    {"NotAnAccount", " wait_held \"lots\"\n", "", " wait_held "},
    {"WaitingCast", " wait_held \"0 8\"\n wait_cast0 \"target 2 0 0 npc1 npc1 SLEEP\"\n",
     " wait_cast0 \"target 2 0 0 npc1 npc1 SLEEP\"", ""},
    {"BrokenCasts", " wait_held \"0 8\"\n wait_cast0 \"spin 1 0 0 npc1 - FOCUS\"\n wait_cast1 \"self 1\"\n",
     " wait_held \"0 8\"", " wait_cast"},
    {"CastBeyondTheFour", " wait_held \"0 8\"\n wait_cast4 \"self 1 0 0 npc1 - FOCUS\"\n",
     " wait_held \"0 8\"", " wait_cast0"},
};

} // namespace

TEST_F(LevelFreezeStateTest, ASlotsHugeFreezeIsReadAsTheLongestACastMakes) {
    StartPlaying();
    ASSERT_TRUE(game->SaveGame("save1", "frozen"));
    AddToSlotLevel("save1", " wait \"1000000000\"\n");

    ASSERT_TRUE(game->LoadGame("save1"));
    EXPECT_EQ(LevelVariable("wait"), std::to_string(CLevel::kLongestCastFreeze));
    ASSERT_TRUE(game->SaveGame("save2", "saved again"));
    const std::string saved = dir.Read("save/save2/forest.ls");
    EXPECT_EQ(saved.find("1000000000"), std::string::npos);
    EXPECT_NE(saved.find(" wait \"" + std::to_string(CLevel::kLongestCastFreeze) + "\""), std::string::npos);
}

TEST_P(FreezeStates, WhatAStateSaysOfTheFreezeIsHeldToWhatPlayMakes) {
    const SFreezeStateCase& c = GetParam();
    StartPlaying();
    ASSERT_TRUE(game->SaveGame("save1", "frozen"));
    AddToSlotLevel("save1", std::string(" wait \"85\"\n") + c.lines);
    ASSERT_TRUE(game->LoadGame("save1"));
    ASSERT_TRUE(game->SaveGame("save2", "saved again"));
    const std::string saved = dir.Read("save/save2/forest.ls");
    if (*c.saved) {
        EXPECT_NE(saved.find(c.saved), std::string::npos) << saved;
    }
    if (*c.not_saved) {
        EXPECT_EQ(saved.find(c.not_saved), std::string::npos) << saved;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FreezeStates, ::testing::ValuesIn(kFreezeStates),
                         [](const ::testing::TestParamInfo<SFreezeStateCase>& info) {
                             return info.param.name;
                         });

// A script holds the level still, the game is saved a tick later and loaded:
// the rest of the freeze is still the scripts', and once it has run out
// they owe for all of it, so a script's write of "wait" is taken back.
TEST_F(LevelFreezeStateTest, ASavedScriptsFreezeIsLoadedAsTheScripts) {
    StartPlaying();
    engine->EndLoadingScreen();
    ASSERT_TRUE(Level()->RunScriptText("freezer", "engine.game.wait = 85;"));
    Tick();
    ASSERT_EQ(LevelVariable("wait"), "84");
    ASSERT_TRUE(game->SaveGame("save1", "frozen by a script"));
    ASSERT_TRUE(game->LoadGame("save1"));
    engine->EndLoadingScreen();
    for (int tick = 0; tick < 200 && VariableInt(*Level(), "wait") > 0; ++tick)
        Tick();
    ASSERT_EQ(LevelVariable("wait"), "0");
    ASSERT_TRUE(Level()->RunScriptText("freezer", "engine.game.wait = 85;"));
    Tick();
    EXPECT_EQ(LevelVariable("wait"), "0");
}
